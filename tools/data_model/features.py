"""A context's system group (its event or cleanup systems): the header names its members in
order, the source holds the members' bodies and the constructor that adds them."""

from __future__ import annotations

from string import Template

from .cpp import source_of
from .declarations import Context
from .output import Output, fill, join

FEATURE = Template("""\
class Contexts;

class $feature final : public Feature {
public:
    static constexpr std::array<std::string_view, $count> MEMBERS = {
$members
    };

    explicit $feature(Contexts& contexts);
};
""")

MEMBER = Template('        "$name",')

FEATURE_SOURCE = Template("""\
$bodies

$feature::$feature(Contexts& contexts) {
$emplaces
}
""")

EMPLACE = Template("    Emplace<$name>(contexts);")


def write(out: Output, ctx: Context, feature: str, comment_text: str, includes: set[str],
          names: list[str], bodies: str, source_includes: set[str]) -> None:
    """The feature of `names`, whose bodies (and their includes) go into the feature's source."""
    header = fill(FEATURE, feature=feature, count=len(names),
                  members=join(fill(MEMBER, name=name) for name in names))
    out.header(f"{ctx.name}/{feature}.h", source_of(ctx), header,
               includes | {"<array>", "<string_view>", "data_model/systems/Feature.h"}, comment_text)
    source = fill(FEATURE_SOURCE, bodies=bodies, feature=feature,
                  emplaces=join(fill(EMPLACE, name=name) for name in names))
    out.source(f"{ctx.name}/{feature}.cpp", source_of(ctx), source, source_includes)
