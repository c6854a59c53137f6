"""Per context: the matcher class, one cached all-of matcher per component kind and the builders
of compound matchers, all printed with the component names."""

from __future__ import annotations

from string import Template

from .cpp import source_of
from .declarations import Context
from .output import GENERATED, Output, fill, join

MATCHER = Template("""\
class $entity;

class $matcher {
public:
    using Matcher = Engine::Ecs::Matcher;

    static Matcher AllOf(std::initializer_list<int> indices);
    static Matcher AllOf(std::initializer_list<Matcher> matchers);
    static Matcher AnyOf(std::initializer_list<int> indices);
    static Matcher AnyOf(std::initializer_list<Matcher> matchers);

$components

private:
    $matcher() = default;
};
""")

COMPONENT = Template("    static const Matcher& $name();")

MATCHER_SOURCE = Template("""\
namespace {

$matcher::Matcher Named($matcher::Matcher matcher) {
    matcher.SetComponentNames($lookup::componentNames);
    return matcher;
}

} // namespace

$matcher::Matcher $matcher::AllOf(std::initializer_list<int> indices) { return Named(Matcher::AllOf(indices)); }
$matcher::Matcher $matcher::AllOf(std::initializer_list<Matcher> matchers) { return Named(Matcher::AllOf(matchers)); }
$matcher::Matcher $matcher::AnyOf(std::initializer_list<int> indices) { return Named(Matcher::AnyOf(indices)); }
$matcher::Matcher $matcher::AnyOf(std::initializer_list<Matcher> matchers) { return Named(Matcher::AnyOf(matchers)); }

$components
""")

COMPONENT_SOURCE = Template("""\
const $matcher::Matcher& $matcher::$name() {
    static const Matcher matcher = AllOf({$lookup::$name});
    return matcher;
}
""")


def write(out: Output, ctx: Context) -> None:
    n = ctx.name
    matcher, lookup = f"{n}Matcher", f"{n}ComponentsLookup"
    header = fill(MATCHER, entity=f"{n}Entity", matcher=matcher,
                  components=join(fill(COMPONENT, name=c.name) for c in ctx.components))
    out.header(f"{n}/{matcher}.h", source_of(ctx), header, {"<initializer_list>", "engine/ecs/Matcher.h"},
               f"One cached all-of matcher per component kind of the {n} context, made on first use and\n"
               "printed with the component names, and the builders of compound matchers.")
    source = fill(MATCHER_SOURCE, matcher=matcher, lookup=lookup, components=join(
        (fill(COMPONENT_SOURCE, matcher=matcher, lookup=lookup, name=c.name) for c in ctx.components), "\n\n"))
    out.source(f"{n}/{matcher}.cpp", source_of(ctx), source, {f"{GENERATED}/{n}/{lookup}.h"})
