"""Per context: the components lookup (index constants, names and record types in index order)
and the context marker."""

from __future__ import annotations

from string import Template

from .cpp import source_of
from .declarations import Context
from .output import GENERATED, Output, fill, join

LOOKUP = Template("""\
struct $lookup {
$constants

    static constexpr int TotalComponents = $total;

    // Entry i names, and describes the record type of, the kind with index i. Made once: the
    // context description, the matchers and the save format all read these arrays themselves.
    static const std::array<std::string, TotalComponents> componentNames;
    static const std::array<Engine::Ecs::ComponentType, TotalComponents> componentTypes;

    // Makes the record types known to the save format (once; the context does it).
    static void RegisterComponentRecords();
};
""")

CONSTANT = Template("    static constexpr int $name = $index;")

LOOKUP_SOURCE = Template("""\
const std::array<std::string, $lookup::TotalComponents> $lookup::componentNames = {
$names
};

const std::array<Engine::Ecs::ComponentType, $lookup::TotalComponents> $lookup::componentTypes = {
$types
};

void $lookup::RegisterComponentRecords() {
    static const bool registered = [] {
        Tolv::EntityUtilities::ComponentRecords::RegisterAll<$records>();
        return true;
    }();
    (void)registered;
}
""")

NAME = Template('    "$name",')

TYPE = Template('    Engine::Ecs::ComponentType::Of<$type>("$type"),')

ATTRIBUTE = Template("""\
struct ${context}Attribute {
    static constexpr const char* name = "$context";
};
""")


def write(out: Output, ctx: Context) -> None:
    n = ctx.name
    lookup = f"{n}ComponentsLookup"
    header = fill(LOOKUP, lookup=lookup, total=len(ctx.components),
                  constants=join(fill(CONSTANT, name=c.name, index=c.index) for c in ctx.components))
    out.header(f"{n}/{lookup}.h", source_of(ctx), header,
               {"<array>", "<string>", "engine/ecs/IComponent.h"},
               f"Index of every component kind of the {n} context: the full record type names\n"
               "compared without regard to case. The names and types serve the save format,\n"
               "the configuration data and printing; typed code uses the constants.")
    source = fill(LOOKUP_SOURCE, lookup=lookup,
                  names=join(fill(NAME, name=c.name) for c in ctx.components),
                  types=join(fill(TYPE, type=c.type_name) for c in ctx.components),
                  records=", ".join(c.type_name for c in ctx.components))
    out.source(f"{n}/{lookup}.cpp", source_of(ctx), source,
               {"framework/serialization/ComponentRecords.h"}
               | {f"{GENERATED}/components/{c.type_name}.h" for c in ctx.components})
    out.header(f"{n}/{n}Attribute.h", source_of(ctx), fill(ATTRIBUTE, context=n), (),
               f"Marks membership of the {n} context; nothing reads it at run time.")
