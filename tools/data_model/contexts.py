"""Per context: the context class, the framework's context of the entity type with the
accessors of its unique components."""

from __future__ import annotations

from string import Template

from .cpp import arguments, parameters, source_of
from .declarations import Component, Context
from .output import GENERATED, Output, fill, join

CONTEXT = Template("""\
class $context final : public Engine::Ecs::Context<$entity> {
public:
    $context();

$uniques
};
""")

UNIQUE_FLAG = Template("""\
    // $name (unique, flag)
    $entity* ${accessor}Entity();
    bool is$name();
    void is$name(bool value);
""")

UNIQUE_DATA = Template("""\
    // $name (unique)
    $entity* ${accessor}Entity();
    // The $name component of ${accessor}Entity, or null when there is none.
    $type* $accessor();
    bool has$name();
    // Throws when the context already has a ${accessor}Entity.
    $entity* Set$name($parameters);
    void Replace$name($parameters);
    // Destroys ${accessor}Entity itself (nothing happens when there is none).
    void Remove$name();
""")

CONTEXT_SOURCE = Template("""\
$context::$context()
    : Engine::Ecs::Context<$entity>($lookup::TotalComponents, 0,
          Engine::Ecs::ContextInfo{"$name", $lookup::componentNames, $lookup::componentTypes}) {
    $lookup::RegisterComponentRecords();
}

$uniques
""")

UNIQUE_FLAG_SOURCE = Template("""\
$entity* $context::${accessor}Entity() { return GetGroup($matcher::$name()).GetSingleEntity(); }

bool $context::is$name() { return ${accessor}Entity() != nullptr; }

void $context::is$name(bool value) {
    $entity* entity = ${accessor}Entity();
    if (value == (entity != nullptr)) {
        return;
    }
    if (value) {
        CreateEntity()->is$name(true);
    } else {
        entity->Destroy();
    }
}
""")

UNIQUE_DATA_SOURCE = Template("""\
$entity* $context::${accessor}Entity() { return GetGroup($matcher::$name()).GetSingleEntity(); }

$type* $context::$accessor() {
    $entity* entity = ${accessor}Entity();
    return entity ? &entity->$accessor() : nullptr;
}

bool $context::has$name() { return ${accessor}Entity() != nullptr; }

$entity* $context::Set$name($parameters) {
    if (has$name()) {
        throw Engine::Ecs::EcsException(
            "Could not set $name!\\n" + ToString() + " already has an entity with $type!",
            "You should check if the context already has a ${accessor}Entity before setting it or use context.Replace$name().");
    }
    $entity* entity = CreateEntity();
    entity->Add$name($arguments);
    return entity;
}

void $context::Replace$name($parameters) {
    if ($entity* entity = ${accessor}Entity()) {
        entity->Replace$name($arguments);
    } else {
        Set$name($arguments);
    }
}

void $context::Remove$name() {
    if ($entity* entity = ${accessor}Entity()) {
        entity->Destroy();
    }
}
""")


def unique_values(ctx: Context, c: Component) -> dict[str, object]:
    return dict(context=f"{ctx.name}Context", entity=f"{ctx.name}Entity", matcher=f"{ctx.name}Matcher",
                name=c.name, accessor=c.accessor, type=c.type_name, parameters=parameters(c),
                arguments=arguments(c))


def write(out: Output, ctx: Context) -> None:
    n = ctx.name
    entity, context, matcher = f"{n}Entity", f"{n}Context", f"{n}Matcher"
    uniques = [c for c in ctx.components if c.unique]
    header = fill(CONTEXT, context=context, entity=entity, uniques=join(
        (fill(UNIQUE_FLAG if c.is_flag else UNIQUE_DATA, **unique_values(ctx, c)) for c in uniques), "\n\n"))
    out.header(f"{n}/{context}.h", source_of(ctx), header,
               {"engine/ecs/Context.h", f"{GENERATED}/{n}/{entity}.h", f"{GENERATED}/{n}/{matcher}.h"},
               f'The {n} context: the framework\'s context of {entity}, named "{n}", with '
               f"{len(ctx.components)} component kinds,\n"
               + ("and the accessors of its unique components." if uniques else "It has no unique component."))
    source = fill(CONTEXT_SOURCE, context=context, entity=entity, lookup=f"{n}ComponentsLookup", name=n,
                  uniques=join((fill(UNIQUE_FLAG_SOURCE if c.is_flag else UNIQUE_DATA_SOURCE,
                                     **unique_values(ctx, c)) for c in uniques), "\n\n"))
    out.source(f"{n}/{context}.cpp", source_of(ctx), source,
               {"engine/ecs/EcsException.h", f"{GENERATED}/{n}/{matcher}.h"})
