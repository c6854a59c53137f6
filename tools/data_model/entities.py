"""Entity types: the framework's entity with a typed accessor set per component kind, and the
interfaces that carry the accessors of a component class shared by several contexts."""

from __future__ import annotations

from string import Template

from .cpp import lower_first, parameter_name, parameters, source_of
from .declarations import Component, Context
from .output import GENERATED, Output, fill, join

ENTITY = Template("""\
class $entity final : $bases {
public:
$flags

$accessors
};
""")

FLAG_INSTANCES = Template("""\
    // One instance of every flag kind, attached when a flag is set and its pool is empty.
$instances
""")

FLAG_INSTANCE = Template("    static $type* const ${member}Component;")

ACCESSORS = Template("""\
    // $name ($index)
$declarations
""")

FLAG_DECLARATIONS = Template("""\
    ${virtual}bool is$name() const$suffix;
    ${virtual}void is$name(bool value)$suffix;
""")

DATA_DECLARATIONS = Template("""\
    ${virtual}$type& $accessor() const$suffix;
    ${virtual}bool has$name() const$suffix;
    ${virtual}void Add$name($parameters)$suffix;
    ${virtual}void Replace$name($parameters)$suffix;
    ${virtual}void Remove$name()$suffix;
""")

SUBSCRIBER_DECLARATIONS = Template("""\
    ${virtual}void Add$name($listener* value)$suffix;
    ${virtual}void Remove$name($listener* value, bool removeComponentWhenEmpty = true)$suffix;
""")

ENTITY_SOURCE = Template("""\
$flags

$accessors
""")

FLAG_DEFINITIONS = Template("""\
// Made in this order, before first use, and never replaced or freed.
$definitions
""")

FLAG_DEFINITION = Template("$type* const $entity::${member}Component = new $type();")

FLAG_ACCESSORS = Template("""\
bool $entity::is$name() const { return HasComponent($index); }
void $entity::is$name(bool value) { DataModel::SetFlag(*this, $index, value, ${member}Component); }
""")

DATA_ACCESSORS = Template("""\
$type& $entity::$accessor() const { return GetComponent<$type>($index); }
bool $entity::has$name() const { return HasComponent($index); }

void $entity::Add$name($parameters) {
    auto* component = CreateComponent<$type>($index);
$assignments
    AddComponent($index, component);
}

void $entity::Replace$name($parameters) {
    auto* component = CreateComponent<$type>($index);
$assignments
    ReplaceComponent($index, component);
}

void $entity::Remove$name() { RemoveComponent($index); }
""")

ASSIGNMENT = Template("    component->$field = $parameter;")

SUBSCRIBER_ACCESSORS = Template("""\
void $entity::Add$name($listener* value) {
    DataModel::Subscribe<$type>(*this, $index, value);
}

void $entity::Remove$name($listener* value, bool removeComponentWhenEmpty) {
    DataModel::Unsubscribe<$type>(*this, $index, value, removeComponentWhenEmpty);
}
""")

INTERFACE = Template("""\
class $name {
public:
    virtual ~$name() = default;

$declarations
};
""")


def declarations(component: Component, virtual: bool, suffix: str) -> str:
    """The accessor set of one component, as declarations."""
    values = dict(virtual="virtual " if virtual else "", suffix=suffix, name=component.name)
    if component.is_flag:
        return fill(FLAG_DECLARATIONS, **values)
    text = fill(DATA_DECLARATIONS, type=component.type_name, accessor=component.accessor,
                parameters=parameters(component), **values)
    if component.is_listener:
        text += fill(SUBSCRIBER_DECLARATIONS, listener=f"I{component.listener_of.name}Listener", **values)
    return text


def interface_names(ctx: Context) -> list[str]:
    return [f"I{c.name}Entity" for c in ctx.components if c.shared]


def definitions(ctx: Context, c: Component) -> str:
    entity = f"{ctx.name}Entity"
    index = f"{ctx.name}ComponentsLookup::{c.name}"
    if c.is_flag:
        return fill(FLAG_ACCESSORS, entity=entity, name=c.name, index=index, member=lower_first(c.name))
    text = fill(DATA_ACCESSORS, entity=entity, name=c.name, index=index, type=c.type_name,
                accessor=c.accessor, parameters=parameters(c),
                assignments=join(fill(ASSIGNMENT, field=f.name, parameter=parameter_name(f)) for f in c.parameters))
    if c.is_listener:
        text += "\n" + fill(SUBSCRIBER_ACCESSORS, entity=entity, name=c.name, index=index, type=c.type_name,
                            listener=f"I{c.listener_of.name}Listener")
    return text


def write(out: Output, ctx: Context) -> None:
    n = ctx.name
    entity = f"{n}Entity"
    lookup = f"{n}ComponentsLookup"
    includes = {"engine/ecs/Entity.h", f"{GENERATED}/{n}/{lookup}.h"}
    includes.update(f"{GENERATED}/components/{c.type_name}.h" for c in ctx.components)
    includes.update(f"{GENERATED}/interfaces/{i}.h" for i in interface_names(ctx))
    bases = ",\n    ".join(["public Engine::Ecs::Entity"] + [f"public {i}" for i in interface_names(ctx)])
    flags = ctx.flags
    header = fill(
        ENTITY, entity=entity, bases=bases,
        flags=fill(FLAG_INSTANCES, instances=join(
            fill(FLAG_INSTANCE, type=c.type_name, member=lower_first(c.name)) for c in flags)) if flags else "",
        accessors=join((fill(ACCESSORS, name=c.name, index=c.index,
                             declarations=declarations(c, False, " override" if c.shared else ""))
                        for c in ctx.components), "\n\n"))
    out.header(f"{n}/{entity}.h", source_of(ctx), header, includes,
               f"The entity type of the {n} context: the framework's entity with a typed accessor set for\n"
               "every component kind (data: read, has, Add, Replace, Remove; flag: is; listener list: also\n"
               "subscribe and unsubscribe). Entities are made by the context, never directly.")
    source = fill(
        ENTITY_SOURCE,
        flags=fill(FLAG_DEFINITIONS, definitions=join(
            fill(FLAG_DEFINITION, type=c.type_name, entity=entity, member=lower_first(c.name))
            for c in flags)) if flags else "",
        accessors=join((definitions(ctx, c) for c in ctx.components), "\n\n"))
    out.source(f"{n}/{entity}.cpp", source_of(ctx), source, {"data_model/accessors/EntityAccess.h"})


def write_interface(out: Output, component: Component, contexts: list[Context]) -> None:
    name = f"I{component.name}Entity"
    body = fill(INTERFACE, name=name, declarations=declarations(component, True, " = 0"))
    out.header(f"interfaces/{name}.h", "the shared component declarations", body,
               {f"{GENERATED}/components/{component.type_name}.h"},
               f"The {component.name} accessors of every entity type whose context holds the shared "
               f"{component.type_name}\n({', '.join(c.name + 'Entity' for c in contexts)}).")
