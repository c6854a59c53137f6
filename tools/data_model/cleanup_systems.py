"""Per context: the cleanup systems, which at the end of every pass remove a component from, or
destroy, every entity that has it, and the feature that runs them in order."""

from __future__ import annotations

from string import Template

from . import features
from .cpp import lower_first, source_of
from .declarations import Component, Context, cleanup_components
from .output import GENERATED, Output, fill, join

SYSTEM = Template("""\
class Contexts;

class $system final : public Engine::Ecs::ICleanupSystem {
public:
    explicit $system(Contexts& contexts);
    void Cleanup() override;

private:
    std::vector<$entity*> buffer;
    Engine::Ecs::Group<$entity>& group;
};
""")

SYSTEM_SOURCE = Template("""\
$system::$system(Contexts& contexts)
    : group(contexts.$context().GetGroup($matcher::$component())) {
}

void $system::Cleanup() {
    // A copy, since each step takes the entity out of the group.
    group.GetEntities(buffer);
    for ($entity* entity : buffer) {
        $step
    }
}
""")


def system_name(ctx: Context, c: Component) -> str:
    return f"{'Remove' if c.cleanup == 'remove' else 'Destroy'}{c.name}{ctx.name}System"


def step(c: Component) -> str:
    if c.cleanup == "destroy":
        return "entity->Destroy();"
    if c.is_flag:
        return f"entity->is{c.name}(false);"
    return f"entity->Remove{c.name}();"


def system(out: Output, ctx: Context, c: Component) -> str:
    """Writes the system's header; returns its definitions."""
    n = ctx.name
    entity = f"{n}Entity"
    name = system_name(ctx, c)
    what = (f"removes {c.name} from every entity that has it" if c.cleanup == "remove"
            else f"destroys every entity that has {c.name}")
    out.header(f"{n}/systems/{name}.h", source_of(ctx), fill(SYSTEM, system=name, entity=entity),
               {"<vector>", "engine/ecs/Group.h", "engine/ecs/ISystem.h", f"{GENERATED}/{n}/{entity}.h"},
               f"At the end of every pass, {what}.")
    return fill(SYSTEM_SOURCE, system=name, entity=entity, context=lower_first(n), matcher=f"{n}Matcher",
                component=c.name, step=step(c))


def write(out: Output, ctx: Context) -> None:
    rows = cleanup_components(ctx)
    if not rows:
        return
    n = ctx.name
    bodies = join((system(out, ctx, c) for c in rows), "\n\n")
    features.write(out, ctx, f"{n}CleanupSystems", f"The cleanup systems of the {n} context, in the order they run.",
                   {f"{GENERATED}/{n}/systems/{system_name(ctx, c)}.h" for c in rows},
                   [system_name(ctx, c) for c in rows], bodies, {f"{GENERATED}/Contexts.h"})
