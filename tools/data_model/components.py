"""Component records: one struct per component class, with its field table for JSON and saves."""

from __future__ import annotations

import re
from string import Template

from .cpp import absolute, cpp_type, field_type
from .declarations import Component, Context
from .output import Output, fill, join

RECORD = Template("""\
$forward

struct $type final : Engine::Ecs::IComponent {
$aliases

$fields

$after_read

$text

    TOLV_FIELDS($table)
};
""")

FORWARD = Template("class ${context}Entity;")

ALIAS = Template("    using $alias = $target;")

FIELD = Template("    $type $name{};$note")

AFTER_READ = Template("""\
    // Runs right after the record has been read from JSON (hand-written).
    void $method();
    void OnAfterRead() { $method(); }
""")

TEXT = Template("""\
    std::string ToString(std::string_view) const override {
        return $expression;
    }
""")

NOTES = {"json-only": "  // read from JSON only; the conversion turns it into the derived fields",
         "derived": "  // filled by the conversion after reading"}


def table_entry(component: Component, f) -> str:
    if f.access == "json-only":
        return f"TOLV_FIELD_JSON_ONLY({f.name})"
    if f.access == "derived":
        return f"TOLV_FIELD_DERIVED({f.name})"
    if field_type(component, f).json:
        return f"TOLV_FIELD({f.name})"
    # Scene references, entity references, listener lists: listed, but with no JSON form.
    return f'TOLV_FIELD_EX({f.name}, "{f.name}", ::Engine::FieldFlags::None)'


def text_expression(component: Component) -> str:
    pieces = []
    for literal, ref in re.findall(r"([^{]*)(?:\{(\w+)\})?", component.text or ""):
        if literal:
            pieces.append(f'std::string("{literal}")' if not pieces else f'"{literal}"')
        if ref:
            pieces.append(f"ComponentText::Of({ref})")
    return " + ".join(pieces) if pieces else "std::string()"


def summary(component: Component, where: str) -> str:
    if component.is_listener:
        e = component.listener_of
        kind = "added or replaced" if e.kind == "added" else "removed"
        target = "this entity" if e.target == "self" else "any entity of the context"
        return f"Subscribers to {e.name.removesuffix('Removed')} {kind} on {target} (index {where})."
    if component.is_flag:
        return f"Flag component (index {where}): its presence is the information; it holds no data."
    return f"Component record (index {where})."


def write(out: Output, component: Component, uses: list[tuple[Context, Component]]) -> None:
    includes = {"engine/ecs/IComponent.h", "engine/records/FieldTable.h"}
    for f in component.fields:
        includes.update(field_type(component, f).includes)
    if component.text:
        includes.update({"<string>", "<string_view>", "data_model/text/ComponentText.h"})
    where = ", ".join(f"{ctx.name} {c.index}" for ctx, c in uses)
    sources = ", ".join(f"data_model/declarations/{ctx.path.name}" for ctx, _ in uses)
    references_entities = any(f.type == "entity" for f in component.fields)
    body = fill(
        RECORD, type=component.type_name,
        forward=fill(FORWARD, context=component.context) if references_entities else "",
        aliases=join(fill(ALIAS, alias=alias, target=absolute(cpp_type(target).text))
                     for alias, target in component.aliases),
        fields=join(fill(FIELD, type=field_type(component, f).text, name=f.name, note=NOTES.get(f.access, ""))
                    for f in component.fields),
        after_read=fill(AFTER_READ, method=component.after_read) if component.after_read else "",
        text=fill(TEXT, expression=text_expression(component)) if component.text else "",
        table=",\n        ".join([component.type_name] + [table_entry(component, f) for f in component.fields]))
    out.header(f"components/{component.type_name}.h", sources, body, includes, summary(component, where))
