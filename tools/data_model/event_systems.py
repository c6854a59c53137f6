"""Per context: the entity and any-entity event systems, which call the subscribers of a
component's listener lists once per pass, and the feature that runs them in order."""

from __future__ import annotations

from string import Template

from . import features
from .cpp import field_type, lower_first, qualified_type, source_of
from .declarations import Component, Context, Event
from .listeners import interface_name, operation
from .output import GENERATED, Output, fill, join

SYSTEM = Template("""\
class Contexts;

class $system final : public Engine::Ecs::ReactiveSystem<$entity> {
public:
    explicit $system(Contexts& contexts);

protected:
    bool Filter($entity& entity) override;
    void React(std::vector<$entity*>& entities) override;

private:
$members
    std::vector<$listener*> listenerBuffer;
};
""")

ANY_MEMBERS = Template("""\
    Engine::Ecs::Group<$entity>& listeners;
    std::vector<$entity*> entityBuffer;
""")

SYSTEM_SOURCE = Template("""\
$system::$system(Contexts& contexts)
    : ReactiveSystem(contexts.$context(), {$matcher::$component().$trigger()})$listeners_group {
}

bool $system::Filter($entity& entity) { return $filter; }

void $system::React(std::vector<$entity*>& entities) {
    for ($entity* entity : entities) {
        // An earlier subscriber may have changed this entity since the filter ran.
        if (!Filter(*entity)) {
            continue;
        }
$reads
$calls
    }
}
""")

LISTENERS_GROUP = Template("\n    , listeners(contexts.$context().GetGroup($matcher::$list()))")

READ_COMPONENT = Template("        const $type& component = entity->$accessor();")

READ_FIELD = Template("        const $type$reference $field = component.$field;")

SELF_CALLS = Template("""\
        DataModel::CopyListeners(entity->$list().value, listenerBuffer);
        for ($listener* listener : listenerBuffer) {
            listener->$call;
        }
""")

ANY_CALLS = Template("""\
        listeners.GetEntities(entityBuffer);
        for ($entity* listenerEntity : entityBuffer) {
            // One destroyed or unsubscribed by an earlier subscriber hears no more.
            if (!listenerEntity->has$list_name()) {
                continue;
            }
            DataModel::CopyListeners(listenerEntity->$list().value, listenerBuffer);
            for ($listener* listener : listenerBuffer) {
                listener->$call;
            }
        }
""")

KIND_ORDER = {("self", "added"): 0, ("self", "removed"): 1, ("any", "added"): 2, ("any", "removed"): 3}


def members(ctx: Context) -> list[tuple[Component, Event]]:
    """The members of a context's event feature: by priority, component name without regard to
    case, then self added, self removed, any added, any removed."""
    rows = [(c, e) for c in ctx.components for e in c.events]
    return sorted(rows, key=lambda r: (r[1].priority, r[0].name.lower(), KIND_ORDER[(r[1].target, r[1].kind)]))


def presence(c: Component, entity: str) -> str:
    return f"{entity}.is{c.name}()" if c.is_flag else f"{entity}.has{c.name}()"


def event_filter(c: Component, e: Event, entity: str) -> str:
    present = presence(c, entity) if e.kind == "added" else "!" + presence(c, entity)
    if e.target == "any":
        return present
    return f"{present} && {entity}.has{e.listener.name}()"


def system_name(e: Event) -> str:
    return f"{e.name}EventSystem"


def system(out: Output, ctx: Context, c: Component, e: Event) -> str:
    """Writes the system's header; returns its definitions."""
    n = ctx.name
    entity = f"{n}Entity"
    name = system_name(e)
    listener = interface_name(e)
    kind = "added or replaced" if e.kind == "added" else "removed"
    if e.target == "self":
        summary = (f"Calls, once per pass, the subscribers that an entity holds in its {e.listener.name} list\n"
                   f"when {c.name} was {kind} on that entity since the last pass.")
    else:
        summary = (f"Calls, once per pass, the subscribers of every {e.listener.name} list in the context for\n"
                   f"each entity on which {c.name} was {kind} since the last pass.")
    header = fill(SYSTEM, system=name, entity=entity, listener=listener,
                  members=fill(ANY_MEMBERS, entity=entity) if e.target == "any" else "")
    out.header(f"{n}/systems/{name}.h", source_of(ctx), header,
               {"<vector>", "engine/ecs/ReactiveSystem.h", f"{GENERATED}/{n}/{entity}.h"}, summary)

    values: list[str] = []
    reads: list[str] = []
    if e.kind == "added" and not c.is_flag:
        reads.append(fill(READ_COMPONENT, type=c.type_name, accessor=c.accessor))
        for f in c.parameters:
            reads.append(fill(READ_FIELD, field=f.name, type=qualified_type(c, f),
                              reference="" if field_type(c, f).by_value else "&"))
            values.append(f.name)
    call = f"{operation(ctx, c, e)}({', '.join(['*entity'] + values)})"
    calls_template = SELF_CALLS if e.target == "self" else ANY_CALLS
    calls = fill(calls_template, list=e.listener.accessor, list_name=e.listener.name, listener=listener,
                 entity=entity, call=call)
    context = lower_first(n)
    return fill(SYSTEM_SOURCE, system=name, entity=entity, context=context, matcher=f"{n}Matcher",
                component=c.name, trigger="Added" if e.kind == "added" else "Removed",
                listeners_group=fill(LISTENERS_GROUP, context=context, matcher=f"{n}Matcher",
                                     list=e.listener.name) if e.target == "any" else "",
                filter=event_filter(c, e, "entity"), reads=join(reads), calls=calls)


def write(out: Output, ctx: Context) -> None:
    rows = members(ctx)
    if not rows:
        return
    n = ctx.name
    bodies = join((system(out, ctx, c, e) for c, e in rows), "\n\n")
    features.write(
        out, ctx, f"{n}EventSystems",
        f"The event systems of the {n} context, in the order they run: events of priority 0 before those\n"
        "of priority 1, then by component name without regard to case, then self added, self removed,\n"
        "any added, any removed.",
        {f"{GENERATED}/{n}/systems/{system_name(e)}.h" for _, e in rows}, [system_name(e) for _, e in rows],
        bodies, {"data_model/accessors/EntityAccess.h", f"{GENERATED}/Contexts.h"})
