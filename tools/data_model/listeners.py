"""Subscriber interfaces of the entity and any-entity events."""

from __future__ import annotations

from string import Template

from .cpp import field_type, qualified_parameter, source_of
from .declarations import Component, Context, Event
from .output import GENERATED, Output, fill

INTERFACE = Template("""\
class ${context}Entity;

class $name {
public:
    virtual ~$name() = default;
    virtual void $operation($parameters) = 0;
};
""")


def interface_name(e: Event) -> str:
    return f"I{e.name}Listener"


def operation(ctx: Context, owner: Component, e: Event) -> str:
    """Subscriber operation name: a shared record's event keeps its plain name without the context."""
    if owner.shared:
        return "On" + e.name.removeprefix(ctx.name)
    return "On" + e.name


def parameters(ctx: Context, owner: Component, e: Event) -> str:
    params = [f"{ctx.name}Entity& entity"]
    if e.kind == "added":
        params += [qualified_parameter(owner, f, f.name) for f in owner.parameters]
    return ", ".join(params)


def write(out: Output, ctx: Context, owner: Component, e: Event) -> None:
    includes: set[str] = set()
    if e.kind == "added":
        for f in owner.parameters:
            includes.update(field_type(owner, f).includes)
        if owner.aliases:
            includes.add(f"{GENERATED}/components/{owner.type_name}.h")
    name = interface_name(e)
    kind = "added or replaced" if e.kind == "added" else "removed"
    target = "a subscribed entity" if e.target == "self" else "any entity of the context"
    body = fill(INTERFACE, context=ctx.name, name=name, operation=operation(ctx, owner, e),
                parameters=parameters(ctx, owner, e))
    out.header(f"listeners/{name}.h", source_of(ctx), body, includes,
               f"Subscriber of the {e.name} event: {owner.name} {kind} on {target}.")
