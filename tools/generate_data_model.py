#!/usr/bin/env python3
"""Writes the C++ of the entity data model from the declarations in data_model/declarations.

    generate_data_model.py --declarations DIR --output DIR     write (only files that changed)
    generate_data_model.py --declarations DIR --list-outputs   print the files it would write
    generate_data_model.py --declarations DIR --summary        print every context's index table

For each context it writes the components lookup, the context marker, the entity type with
every typed accessor and its shared flag instances, the context with its unique-component
accessors, and the matcher class; once for all contexts the component records, the listener
interfaces, the per-component entity interfaces of shared records and the Contexts root.
The output goes below <output>/data_model/generated/ and is included as
"data_model/generated/...". Python 3 standard library only.
"""

from __future__ import annotations

import argparse
import re
import sys
from dataclasses import dataclass
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from data_model_declarations import (  # noqa: E402
    Component, Context, DeclarationError, Event, Field, cleanup_components, load, shared_components)

GENERATED = "data_model/generated"
NAMESPACE = "DataModel"


# ---- types ----------------------------------------------------------------------------------


@dataclass
class CppType:
    text: str
    includes: tuple[str, ...] = ()
    by_value: bool = False
    json: bool = True  # has a JSON form


SIMPLE_TYPES = {
    "int": CppType("int", (), True),
    "long": CppType("std::int64_t", ("<cstdint>",), True),
    "float": CppType("float", (), True),
    "double": CppType("double", (), True),
    "bool": CppType("bool", (), True),
    "string": CppType("std::string", ("<string>",)),
    "string?": CppType("std::optional<std::string>", ("<optional>", "<string>")),
    "Vector2": CppType("Engine::Vector2", ("engine/math/Vector2.h",), True),
    "Vector3": CppType("Engine::Vector3", ("engine/math/Vector3.h",), True),
    "Vector2Int": CppType("Engine::Vector2Int", ("engine/math/Vector2Int.h",), True),
    "Vector3Int": CppType("Engine::Vector3Int", ("engine/math/Vector3Int.h",), True),
    "DateTime": CppType("Engine::DateTime", ("engine/records/Json.h",)),
    "Bounds": CppType("Bounds", ("data_model/types/Bounds.h",)),
    # The framework's float range has no JSON form; camera bounds are never stored.
    "MinMax": CppType("Tolv::Framework::Utils::MinMax", ("framework/geometry/MinMax.h",), True, False),
    "EaseType": CppType("EaseType", ("data_model/types/EaseType.h",), True),
    "StatAttribute": CppType("StatAttribute", ("data_model/types/StatAttribute.h",), True),
    # A reference to another entity of the component's own context; it can tell when that one is gone.
    "entity": CppType("Engine::Ecs::EntityHandle<$Entity>", ("engine/ecs/EntityHandle.h",), True, False),
    "script": CppType("ScriptFunction", ("data_model/types/ScriptFunction.h",), json=False),
    "PlayerMetricsData": CppType("PlayerMetricsData", ("data_model/types/PlayerMetricsData.h",)),
    "TimerData": CppType("TimerData", ("data_model/types/TimerData.h",)),
    "UnitStatData": CppType("UnitStatData", ("data_model/types/UnitStatData.h",)),
    "ContextUIData": CppType("ContextUIData", ("data_model/types/ContextUIData.h",)),
    "PlayerLevelConfigData": CppType("PlayerLevelConfigData", ("data_model/types/PlayerLevelConfigData.h",)),
    "QuestsConfigData": CppType("QuestsConfigData", ("data_model/types/QuestsConfigData.h",)),
}


def _split_arguments(text: str) -> list[str]:
    parts, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif ch == "," and depth == 0:
            parts.append(text[start:i])
            start = i + 1
    parts.append(text[start:])
    return [p.strip() for p in parts]


def cpp_type(decl: str, aliases: dict[str, str] | None = None) -> CppType:
    """The C++ type of a declaration type; `aliases` maps a record's nested names to types."""
    aliases = aliases or {}
    if decl in aliases:
        inner = cpp_type(aliases[decl])
        return CppType(decl, inner.includes, inner.by_value, inner.json)
    if decl in SIMPLE_TYPES:
        return SIMPLE_TYPES[decl]
    nullable = decl.endswith("?")
    core = decl[:-1] if nullable else decl
    m = re.fullmatch(r"(\w+)<(.*)>", core)
    if not m:
        raise DeclarationError(f"unknown field type '{decl}'")
    kind, args = m.group(1), _split_arguments(m.group(2))
    if kind == "ref" and len(args) == 1:
        result = CppType(args[0] + "*", ("data_model/types/SceneReferences.h",), True, False)
    elif kind == "listeners" and len(args) == 1:
        result = CppType(f"ListenerList<{args[0]}>",
                         ("data_model/events/ListenerList.h", f"{GENERATED}/listeners/{args[0]}.h"), False, False)
    elif kind == "list" and len(args) == 1:
        inner = cpp_type(args[0], aliases)
        result = CppType(f"std::vector<{inner.text}>", ("<vector>",) + inner.includes, False, inner.json)
    elif kind == "map" and len(args) == 2:
        key, value = cpp_type(args[0], aliases), cpp_type(args[1], aliases)
        result = CppType(f"Engine::OrderedMap<{key.text}, {value.text}>",
                         ("engine/records/OrderedMap.h",) + key.includes + value.includes, False,
                         key.json and value.json)
    else:
        raise DeclarationError(f"unknown field type '{decl}'")
    if nullable:
        result = CppType(f"std::optional<{result.text}>", ("<optional>",) + result.includes, False, result.json)
    return result


def field_type(component: Component, f: Field) -> CppType:
    t = cpp_type(f.type, dict(component.aliases))
    if "$Entity" in t.text:
        t = CppType(t.text.replace("$Entity", component.context + "Entity"), t.includes, t.by_value, t.json)
    return t


def entity_forward_declarations(component: Component) -> list[str]:
    if any(f.type == "entity" for f in component.fields):
        return [f"class {component.context}Entity;", ""]
    return []


def parameter(component: Component, f: Field) -> str:
    t = field_type(component, f)
    name = "new" + f.name[0].upper() + f.name[1:]
    return f"{t.text} {name}" if t.by_value else f"const {t.text}& {name}"


def parameter_name(f: Field) -> str:
    return "new" + f.name[0].upper() + f.name[1:]


def qualified_type(component: Component, f: Field) -> str:
    """The field's type as written outside the record (nested aliases need the record name)."""
    text = field_type(component, f).text
    for alias, _ in component.aliases:
        text = re.sub(rf"\b{alias}\b", f"{component.type_name}::{alias}", text)
    return text


def qualified_parameter(component: Component, f: Field) -> str:
    t = field_type(component, f)
    q = qualified_type(component, f)
    return f"{q} {parameter_name(f)}" if t.by_value else f"const {q}& {parameter_name(f)}"


# ---- output helpers -------------------------------------------------------------------------


class Output:
    """Collects the generated files: relative path -> text."""

    def __init__(self) -> None:
        self.files: dict[str, str] = {}

    def add(self, path: str, lines: list[str]) -> None:
        self.files[f"{GENERATED}/{path}"] = "\n".join(in_namespace(lines)).rstrip() + "\n"


def in_namespace(lines: list[str]) -> list[str]:
    """Puts everything after the file's head (pragma, comments, includes) in the data model's namespace."""
    head = 0
    for i, line in enumerate(lines):
        if line.startswith(("#", "//")) or not line.strip():
            head = i + 1
        else:
            break
    while head > 0 and not lines[head - 1].strip():
        head -= 1
    body = lines[head:]
    while body and not body[0].strip():
        body.pop(0)
    while body and not body[-1].strip():
        body.pop()
    return lines[:head] + ["", f"namespace {NAMESPACE} {{", ""] + body + ["", f"}} // namespace {NAMESPACE}"]


def absolute(text: str) -> str:
    """A type name as written from anywhere: the data model's own types get its namespace."""
    if text.startswith(("Engine::", "Tolv::", "std::")):
        return "::" + text
    return f"::{NAMESPACE}::{text}"


def banner(source: str) -> list[str]:
    return [f"// Generated by tools/generate_data_model.py from {source}.",
            "// Do not edit: change the declarations and rebuild."]


def include_lines(includes) -> list[str]:
    system = sorted({i for i in includes if i.startswith("<")})
    local = sorted({i for i in includes if not i.startswith("<")})
    lines = [f"#include {i}" for i in system]
    if system and local:
        lines.append("")
    lines += [f'#include "{i}"' for i in local]
    return lines


def lower_first(name: str) -> str:
    return name[0].lower() + name[1:]


def upper_first(name: str) -> str:
    return name[0].upper() + name[1:]


# ---- component records ----------------------------------------------------------------------


def field_table_entry(component: Component, f: Field) -> str:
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
    return " + ".join(pieces) if pieces else 'std::string()'


def write_component(out: Output, component: Component, uses: list[tuple[Context, Component]]) -> None:
    includes = {"engine/ecs/IComponent.h", "engine/records/FieldTable.h"}
    for f in component.fields:
        includes.update(field_type(component, f).includes)
    if component.text:
        includes.update({"<string>", "<string_view>", "data_model/text/ComponentText.h"})
    where = ", ".join(f"{ctx.name} {c.index}" for ctx, c in uses)
    sources = ", ".join(f"data_model/declarations/{ctx.path.name}" for ctx, _ in uses)
    lines = ["#pragma once"] + banner(sources)
    if component.is_listener:
        e = component.listener_of
        kind = ("added or replaced" if e.kind == "added" else "removed")
        target = "this entity" if e.target == "self" else "any entity of the context"
        lines.append(f"// Subscribers to {e.name.removesuffix('Removed')} {kind} on {target} (index {where}).")
    elif component.is_flag:
        lines.append(f"// Flag component (index {where}): its presence is the information; it holds no data.")
    else:
        lines.append(f"// Component record (index {where}).")
    lines += ["", *include_lines(includes), ""] + entity_forward_declarations(component)
    lines.append(f"struct {component.type_name} final : Engine::Ecs::IComponent {{")
    for alias, target in component.aliases:
        lines.append(f"    using {alias} = {absolute(cpp_type(target).text)};")
    if component.aliases:
        lines.append("")
    for f in component.fields:
        note = {"json-only": "  // read from JSON only; the conversion turns it into the derived fields",
                "derived": "  // filled by the conversion after reading"}.get(f.access, "")
        lines.append(f"    {field_type(component, f).text} {f.name}{{}};{note}")
    if component.fields:
        lines.append("")
    if component.after_read:
        lines += [f"    // Runs right after the record has been read from JSON (hand-written).",
                  f"    void {component.after_read}();",
                  f"    void OnAfterRead() {{ {component.after_read}(); }}", ""]
    if component.text:
        lines += ["    std::string ToString(std::string_view) const override",
                  "    {",
                  f"        return {text_expression(component)};",
                  "    }", ""]
    entries = [field_table_entry(component, f) for f in component.fields]
    if entries:
        lines.append(f"    TOLV_FIELDS({component.type_name},")
        lines += [f"        {e}," for e in entries[:-1]] + [f"        {entries[-1]})"]
    else:
        lines.append(f"    TOLV_FIELDS({component.type_name})")
    lines.append("};")
    out.add(f"components/{component.type_name}.h", lines)


# ---- listener interfaces --------------------------------------------------------------------


def listener_operation(ctx: Context, owner: Component, e: Event) -> str:
    """Subscriber operation name: UnitStats keeps its plain name without the context."""
    if owner.shared:
        return "On" + e.name.removeprefix(ctx.name)
    return "On" + e.name


def listener_parameters(ctx: Context, owner: Component, e: Event) -> list[str]:
    params = [f"{ctx.name}Entity& entity"]
    if e.kind == "added":
        for f in owner.parameters:
            t = field_type(owner, f)
            q = qualified_type(owner, f)
            params.append(f"{q} {f.name}" if t.by_value else f"const {q}& {f.name}")
    return params


def write_listener(out: Output, ctx: Context, owner: Component, e: Event) -> None:
    includes: set[str] = set()
    if e.kind == "added":
        for f in owner.parameters:
            includes.update(field_type(owner, f).includes)
        if owner.aliases:
            includes.add(f"{GENERATED}/components/{owner.type_name}.h")
    name = f"I{e.name}Listener"
    kind = "added or replaced" if e.kind == "added" else "removed"
    target = "a subscribed entity" if e.target == "self" else "any entity of the context"
    lines = ["#pragma once"] + banner(f"data_model/declarations/{ctx.path.name}")
    lines.append(f"// Subscriber of the {e.name} event: {owner.name} {kind} on {target}.")
    lines += ["", *include_lines(includes)] if includes else []
    lines += ["", f"class {ctx.name}Entity;", "", f"class {name} {{", "public:",
              f"    virtual ~{name}() = default;",
              f"    virtual void {listener_operation(ctx, owner, e)}({', '.join(listener_parameters(ctx, owner, e))}) = 0;",
              "};"]
    out.add(f"listeners/{name}.h", lines)


# ---- per-component entity interfaces ---------------------------------------------------------


def accessor_declarations(component: Component, virtual: bool, suffix: str) -> list[str]:
    """The accessor set of one component, as declarations."""
    v = "virtual " if virtual else ""
    n, t = component.name, component.type_name
    if component.is_flag:
        return [f"    {v}bool is{n}() const{suffix};",
                f"    {v}void is{n}(bool value){suffix};"]
    params = ", ".join(qualified_parameter(component, f) for f in component.parameters)
    lines = [f"    {v}{t}& {component.accessor}() const{suffix};",
             f"    {v}bool has{n}() const{suffix};",
             f"    {v}void Add{n}({params}){suffix};",
             f"    {v}void Replace{n}({params}){suffix};",
             f"    {v}void Remove{n}(){suffix};"]
    if component.is_listener:
        listener = f"I{component.listener_of.name}Listener"
        lines += [f"    {v}void Add{n}({listener}* value){suffix};",
                  f"    {v}void Remove{n}({listener}* value, bool removeComponentWhenEmpty = true){suffix};"]
    return lines


def write_entity_interface(out: Output, component: Component, contexts: list[Context]) -> None:
    name = f"I{component.name}Entity"
    lines = ["#pragma once"] + banner("the shared component declarations")
    lines.append(f"// The {component.name} accessors of every entity type whose context holds the shared "
                 f"{component.type_name}")
    lines.append(f"// ({', '.join(c.name + 'Entity' for c in contexts)}).")
    lines += ["", f'#include "{GENERATED}/components/{component.type_name}.h"', ""]
    lines += [f"class {name} {{", "public:", f"    virtual ~{name}() = default;", ""]
    lines += [line.replace("virtual ", "virtual ", 1) for line in accessor_declarations(component, True, " = 0")]
    lines.append("};")
    out.add(f"interfaces/{name}.h", lines)


# ---- per context ----------------------------------------------------------------------------


def write_lookup(out: Output, ctx: Context) -> None:
    n = ctx.name
    lines = ["#pragma once"] + banner(f"data_model/declarations/{ctx.path.name}")
    lines += [f"// Index of every component kind of the {n} context: the full record type names",
              "// compared without regard to case. The names and types serve the save format,",
              "// the configuration data and printing; typed code uses the constants.", "",
              "#include <string>", "#include <vector>", "", '#include "engine/ecs/IComponent.h"', "",
              f"struct {n}ComponentsLookup {{"]
    width = max(len(c.name) for c in ctx.components)
    for c in ctx.components:
        lines.append(f"    static constexpr int {c.name.ljust(width)} = {c.index};")
    lines += ["", f"    static constexpr int TotalComponents = {len(ctx.components)};", "",
              "    // Entry i names, and describes the record type of, the kind with index i.",
              "    static const std::vector<std::string> componentNames;",
              "    static const std::vector<Engine::Ecs::ComponentType> componentTypes;", "",
              "    // Makes the record types known to the save format (once; the context does it).",
              "    static void RegisterComponentRecords();", "};"]
    out.add(f"{n}/{n}ComponentsLookup.h", lines)

    cpp = banner(f"data_model/declarations/{ctx.path.name}") + [
        "", f'#include "{GENERATED}/{n}/{n}ComponentsLookup.h"', "",
        '#include "framework/serialization/ComponentRecords.h"']
    cpp += [f'#include "{GENERATED}/components/{c.type_name}.h"' for c in ctx.components]
    cpp += ["", f"const std::vector<std::string> {n}ComponentsLookup::componentNames = {{"]
    cpp += [f'    "{c.name}",' for c in ctx.components]
    cpp += ["};", "", f"const std::vector<Engine::Ecs::ComponentType> {n}ComponentsLookup::componentTypes = {{"]
    cpp += [f'    Engine::Ecs::ComponentType::Of<{c.type_name}>("{c.type_name}"),' for c in ctx.components]
    cpp += ["};", "", f"void {n}ComponentsLookup::RegisterComponentRecords()", "{",
            "    static const bool registered = [] {",
            "        Tolv::EntityUtilities::ComponentRecords::RegisterAll<"]
    cpp += [f"            {c.type_name}," for c in ctx.components[:-1]] + [f"            {ctx.components[-1].type_name}>();"]
    cpp += ["        return true;", "    }();", "    (void)registered;", "}"]
    out.add(f"{n}/{n}ComponentsLookup.cpp", cpp)

    attr = ["#pragma once"] + banner(f"data_model/declarations/{ctx.path.name}") + [
        f"// Marks membership of the {n} context; nothing reads it at run time.", "",
        f"struct {n}Attribute {{", f'    static constexpr const char* name = "{n}";', "};"]
    out.add(f"{n}/{n}Attribute.h", attr)


def entity_interfaces(ctx: Context) -> list[str]:
    return [f"I{c.name}Entity" for c in ctx.components if c.shared]


def write_entity(out: Output, ctx: Context) -> None:
    n = ctx.name
    e_type = f"{n}Entity"
    lookup = f"{n}ComponentsLookup"
    src = f"data_model/declarations/{ctx.path.name}"
    bases = ["public Engine::Ecs::Entity"] + [f"public {i}" for i in entity_interfaces(ctx)]
    includes = {"engine/ecs/Entity.h", f"{GENERATED}/{n}/{lookup}.h"}
    includes.update(f"{GENERATED}/components/{c.type_name}.h" for c in ctx.components)
    includes.update(f"{GENERATED}/interfaces/{i}.h" for i in entity_interfaces(ctx))
    h = ["#pragma once"] + banner(src)
    h += [f"// The entity type of the {n} context: the framework's entity with a typed accessor set for",
          "// every component kind (data: read, has, Add, Replace, Remove; flag: is; listener list: also",
          "// subscribe and unsubscribe). Entities are made by the context, never directly.", ""]
    h += include_lines(includes) + [""]
    h += [f"class {e_type} final : " + (",\n    ".join(bases)) + " {", "public:"]
    flags = ctx.flags
    if flags:
        h.append("    // One instance of every flag kind, attached when a flag is set and its pool is empty.")
        for c in flags:
            h.append(f"    static {c.type_name}* const {lower_first(c.name)}Component;")
        h.append("")
    for c in ctx.components:
        h += ["", f"    // {c.name} ({c.index})"] if c.index else [f"    // {c.name} ({c.index})"]
        h += accessor_declarations(c, False, " override" if c.shared else "")
    h.append("};")
    out.add(f"{n}/{e_type}.h", h)

    cpp = banner(src) + ["", f'#include "{GENERATED}/{n}/{e_type}.h"', "",
                         '#include "data_model/accessors/EntityAccess.h"', ""]
    if flags:
        cpp.append("// Made in this order, before first use, and never replaced or freed.")
        for c in flags:
            cpp.append(f"{c.type_name}* const {e_type}::{lower_first(c.name)}Component = new {c.type_name}();")
        cpp.append("")
    for c in ctx.components:
        i = f"{lookup}::{c.name}"
        if c.is_flag:
            cpp += [f"bool {e_type}::is{c.name}() const {{ return HasComponent({i}); }}",
                    f"void {e_type}::is{c.name}(bool value) {{ DataModel::SetFlag(*this, {i}, value, {lower_first(c.name)}Component); }}",
                    ""]
            continue
        params = ", ".join(qualified_parameter(c, f) for f in c.parameters)
        assign = [f"    component->{f.name} = {parameter_name(f)};" for f in c.parameters]
        cpp += [f"{c.type_name}& {e_type}::{c.accessor}() const {{ return GetComponent<{c.type_name}>({i}); }}",
                f"bool {e_type}::has{c.name}() const {{ return HasComponent({i}); }}", ""]
        for op, call in (("Add", "AddComponent"), ("Replace", "ReplaceComponent")):
            cpp += [f"void {e_type}::{op}{c.name}({params})", "{",
                    f"    auto* component = CreateComponent<{c.type_name}>({i});", *assign,
                    f"    {call}({i}, component);", "}", ""]
        cpp += [f"void {e_type}::Remove{c.name}() {{ RemoveComponent({i}); }}", ""]
        if c.is_listener:
            listener = f"I{c.listener_of.name}Listener"
            cpp += [f"void {e_type}::Add{c.name}({listener}* value)", "{",
                    f"    DataModel::Subscribe<{c.type_name}>(*this, {i}, value);", "}", "",
                    f"void {e_type}::Remove{c.name}({listener}* value, bool removeComponentWhenEmpty)", "{",
                    f"    DataModel::Unsubscribe<{c.type_name}>(*this, {i}, value, removeComponentWhenEmpty);",
                    "}", ""]
    out.add(f"{n}/{e_type}.cpp", cpp)


def unique_message(ctx: Context, c: Component) -> tuple[str, str]:
    message = f'"Could not set {c.name}!\\n" + ToString() + " already has an entity with {c.type_name}!"'
    hint = (f'"You should check if the context already has a {c.accessor}Entity before setting it '
            f'or use context.Replace{c.name}()."')
    return message, hint


def write_context(out: Output, ctx: Context) -> None:
    n = ctx.name
    e_type, c_type, m_type = f"{n}Entity", f"{n}Context", f"{n}Matcher"
    src = f"data_model/declarations/{ctx.path.name}"
    uniques = [c for c in ctx.components if c.unique]
    h = ["#pragma once"] + banner(src)
    h += [f'// The {n} context: the framework\'s context of {e_type}, named "{n}", with {len(ctx.components)} '
          "component kinds,", "// and the accessors of its unique components."
          if uniques else "// It has no unique component.", ""]
    h += include_lines({"engine/ecs/Context.h", f"{GENERATED}/{n}/{e_type}.h", f"{GENERATED}/{n}/{m_type}.h"}) + [""]
    h += [f"class {c_type} final : public Engine::Ecs::Context<{e_type}> {{", "public:", f"    {c_type}();"]
    for c in uniques:
        x, X = c.accessor, c.name
        h += ["", f"    // {X} (unique{', flag' if c.is_flag else ''})",
              f"    {e_type}* {x}Entity();"]
        if c.is_flag:
            h += [f"    bool is{X}();", f"    void is{X}(bool value);"]
        else:
            params = ", ".join(qualified_parameter(c, f) for f in c.parameters)
            h += [f"    // The {X} component of {x}Entity, or null when there is none.",
                  f"    {c.type_name}* {x}();",
                  f"    bool has{X}();",
                  f"    // Throws when the context already has a {x}Entity.",
                  f"    {e_type}* Set{X}({params});",
                  f"    void Replace{X}({params});",
                  f"    // Destroys {x}Entity itself (nothing happens when there is none).",
                  f"    void Remove{X}();"]
    h.append("};")
    out.add(f"{n}/{c_type}.h", h)

    cpp = banner(src) + ["", f'#include "{GENERATED}/{n}/{c_type}.h"', ""]
    cpp += include_lines({"engine/ecs/EcsException.h", f"{GENERATED}/{n}/{m_type}.h"}) + [""]
    cpp += [f"{c_type}::{c_type}()",
            f"    : Engine::Ecs::Context<{e_type}>({n}ComponentsLookup::TotalComponents, 0,",
            f'          Engine::Ecs::ContextInfo{{"{n}", {n}ComponentsLookup::componentNames, {n}ComponentsLookup::componentTypes}})',
            "{", f"    {n}ComponentsLookup::RegisterComponentRecords();", "}"]
    for c in uniques:
        x, X = c.accessor, c.name
        cpp += ["", f"{e_type}* {c_type}::{x}Entity() {{ return GetGroup({m_type}::{X}()).GetSingleEntity(); }}"]
        if c.is_flag:
            cpp += ["", f"bool {c_type}::is{X}() {{ return {x}Entity() != nullptr; }}", "",
                    f"void {c_type}::is{X}(bool value)", "{",
                    f"    {e_type}* entity = {x}Entity();",
                    "    if (value == (entity != nullptr))", "        return;",
                    "    if (value)", f"        CreateEntity()->is{X}(true);", "    else",
                    "        entity->Destroy();", "}"]
            continue
        params = ", ".join(qualified_parameter(c, f) for f in c.parameters)
        args = ", ".join(parameter_name(f) for f in c.parameters)
        message, hint = unique_message(ctx, c)
        cpp += ["",
                f"{c.type_name}* {c_type}::{x}()",
                "{",
                f"    {e_type}* entity = {x}Entity();",
                f"    return entity ? &entity->{x}() : nullptr;",
                "}", "",
                f"bool {c_type}::has{X}() {{ return {x}Entity() != nullptr; }}", "",
                f"{e_type}* {c_type}::Set{X}({params})",
                "{",
                f"    if (has{X}()) {{",
                f"        throw Engine::Ecs::EcsException({message},",
                f"            {hint});",
                "    }",
                f"    {e_type}* entity = CreateEntity();",
                f"    entity->Add{X}({args});",
                "    return entity;",
                "}", "",
                f"void {c_type}::Replace{X}({params})",
                "{",
                f"    if ({e_type}* entity = {x}Entity())",
                f"        entity->Replace{X}({args});",
                "    else",
                f"        Set{X}({args});",
                "}", "",
                f"void {c_type}::Remove{X}()",
                "{",
                f"    if ({e_type}* entity = {x}Entity())",
                "        entity->Destroy();",
                "}"]
    out.add(f"{n}/{c_type}.cpp", cpp)


def write_matcher(out: Output, ctx: Context) -> None:
    n = ctx.name
    e_type, m_type = f"{n}Entity", f"{n}Matcher"
    src = f"data_model/declarations/{ctx.path.name}"
    h = ["#pragma once"] + banner(src)
    h += [f"// One cached all-of matcher per component kind of the {n} context, made on first use and",
          "// printed with the component names, and the builders of compound matchers.", ""]
    h += include_lines({"<initializer_list>", "engine/ecs/Matcher.h"}) + [""]
    h += [f"class {e_type};", "", f"class {m_type} {{", "public:",
          "    using Matcher = Engine::Ecs::Matcher;", "",
          "    static Matcher AllOf(std::initializer_list<int> indices);",
          "    static Matcher AllOf(std::initializer_list<Matcher> matchers);",
          "    static Matcher AnyOf(std::initializer_list<int> indices);",
          "    static Matcher AnyOf(std::initializer_list<Matcher> matchers);", ""]
    h += [f"    static const Matcher& {c.name}();" for c in ctx.components]
    h += ["", "private:", f"    {m_type}() = default;", "};"]
    out.add(f"{n}/{m_type}.h", h)

    lookup = f"{n}ComponentsLookup"
    cpp = banner(src) + ["", f'#include "{GENERATED}/{n}/{m_type}.h"', "",
                         f'#include "{GENERATED}/{n}/{lookup}.h"', "",
                         "namespace {", "",
                         f"{m_type}::Matcher Named({m_type}::Matcher matcher)", "{",
                         f"    matcher.SetComponentNames({lookup}::componentNames);",
                         "    return matcher;", "}", "",
                         "} // namespace", "",
                         f"{m_type}::Matcher {m_type}::AllOf(std::initializer_list<int> indices) {{ return Named(Matcher::AllOf(indices)); }}",
                         f"{m_type}::Matcher {m_type}::AllOf(std::initializer_list<Matcher> matchers) {{ return Named(Matcher::AllOf(matchers)); }}",
                         f"{m_type}::Matcher {m_type}::AnyOf(std::initializer_list<int> indices) {{ return Named(Matcher::AnyOf(indices)); }}",
                         f"{m_type}::Matcher {m_type}::AnyOf(std::initializer_list<Matcher> matchers) {{ return Named(Matcher::AnyOf(matchers)); }}",
                         ""]
    for c in ctx.components:
        cpp.append(f"const {m_type}::Matcher& {m_type}::{c.name}()")
        cpp += ["{", f"    static const Matcher matcher = AllOf({{{lookup}::{c.name}}});", "    return matcher;", "}", ""]
    out.add(f"{n}/{m_type}.cpp", cpp)


# ---- event systems --------------------------------------------------------------------------

KIND_ORDER = {("self", "added"): 0, ("self", "removed"): 1, ("any", "added"): 2, ("any", "removed"): 3}


def event_members(ctx: Context) -> list[tuple[Component, Event]]:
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


def write_event_system(ctx: Context, c: Component, e: Event) -> tuple[list[str], list[str]]:
    """Header and definitions of one event system."""
    n = ctx.name
    e_type = f"{n}Entity"
    system = f"{e.name}EventSystem"
    listener = f"I{e.name}Listener"
    kind = "added or replaced" if e.kind == "added" else "removed"
    src = f"data_model/declarations/{ctx.path.name}"
    h = ["#pragma once"] + banner(src)
    if e.target == "self":
        h += [f"// Calls, once per pass, the subscribers that an entity holds in its {e.listener.name} list",
              f"// when {c.name} was {kind} on that entity since the last pass."]
    else:
        h += [f"// Calls, once per pass, the subscribers of every {e.listener.name} list in the context for",
              f"// each entity on which {c.name} was {kind} since the last pass."]
    h += ["", *include_lines({"<vector>", "engine/ecs/ReactiveSystem.h", f"{GENERATED}/{n}/{e_type}.h"}), "",
          "class Contexts;", "", f"class {system} final : public Engine::Ecs::ReactiveSystem<{e_type}> {{",
          "public:", f"    explicit {system}(Contexts& contexts);", "", "protected:",
          f"    bool Filter({e_type}& entity) override;",
          f"    void React(std::vector<{e_type}*>& entities) override;", "", "private:"]
    if e.target == "any":
        h += [f"    Engine::Ecs::Group<{e_type}>& listeners;", f"    std::vector<{e_type}*> entityBuffer;"]
    h += [f"    std::vector<{listener}*> listenerBuffer;", "};"]

    trigger = "Added" if e.kind == "added" else "Removed"
    init = f"    : ReactiveSystem(contexts.{lower_first(n)}(), {{{n}Matcher::{c.name}().{trigger}()}})"
    if e.target == "any":
        init += f"\n    , listeners(contexts.{lower_first(n)}().GetGroup({n}Matcher::{e.listener.name}()))"
    values: list[str] = []
    reads: list[str] = []
    if e.kind == "added" and not c.is_flag:
        reads.append(f"        const {c.type_name}& component = entity->{c.accessor}();")
        for f in c.parameters:
            ft = field_type(c, f)
            q = qualified_type(c, f)
            reads.append(f"        const {q}{'' if ft.by_value else '&'} {f.name} = component.{f.name};")
            values.append(f.name)
    call = f"{listener_operation(ctx, c, e)}({', '.join(['*entity'] + values)})"
    cpp = [f"{system}::{system}(Contexts& contexts)", init, "{", "}", "",
           f"bool {system}::Filter({e_type}& entity) {{ return {event_filter(c, e, 'entity')}; }}", "",
           f"void {system}::React(std::vector<{e_type}*>& entities)", "{",
           f"    for ({e_type}* entity : entities) {{",
           "        // An earlier subscriber may have changed this entity since the filter ran.",
           "        if (!Filter(*entity))", "            continue;", *reads]
    if e.target == "self":
        cpp += [f"        DataModel::CopyListeners(entity->{e.listener.accessor}().value, listenerBuffer);",
                f"        for ({listener}* listener : listenerBuffer)",
                f"            listener->{call};"]
    else:
        cpp += ["        listeners.GetEntities(entityBuffer);",
                f"        for ({e_type}* listenerEntity : entityBuffer) {{",
                "            // One destroyed or unsubscribed by an earlier subscriber hears no more.",
                f"            if (!listenerEntity->has{e.listener.name}())",
                "                continue;",
                f"            DataModel::CopyListeners(listenerEntity->{e.listener.accessor}().value, listenerBuffer);",
                f"            for ({listener}* listener : listenerBuffer)",
                f"                listener->{call};",
                "        }"]
    cpp += ["    }", "}", ""]
    return h, cpp


def write_event_features(out: Output, ctx: Context) -> None:
    members = event_members(ctx)
    if not members:
        return
    n = ctx.name
    feature = f"{n}EventSystems"
    src = f"data_model/declarations/{ctx.path.name}"
    cpp = banner(src) + ["", f'#include "{GENERATED}/{n}/{feature}.h"', "",
                         '#include "data_model/accessors/EntityAccess.h"', f'#include "{GENERATED}/Contexts.h"', ""]
    includes: set[str] = set()
    for c, e in members:
        h, body = write_event_system(ctx, c, e)
        out.add(f"{n}/systems/{e.name}EventSystem.h", h)
        includes.add(f"{GENERATED}/{n}/systems/{e.name}EventSystem.h")
        cpp += body
    write_feature(out, ctx, feature, [
        f"// The event systems of the {n} context, in the order they run: events of priority 0 before those",
        "// of priority 1, then by component name without regard to case, then self added, self removed,",
        "// any added, any removed."], includes, [f"{e.name}EventSystem" for _, e in members], cpp)


def write_feature(out: Output, ctx: Context, feature: str, comment: list[str], includes: set[str],
                  names: list[str], cpp: list[str]) -> None:
    """A feature's header (its members' names in order) and the end of its .cpp (the constructor)."""
    h = ["#pragma once"] + banner(f"data_model/declarations/{ctx.path.name}") + comment
    h += ["", *include_lines(includes | {"<array>", "<string_view>", "data_model/systems/Feature.h"}), "",
          "class Contexts;", "", f"class {feature} final : public Feature {{", "public:",
          f"    static constexpr std::array<std::string_view, {len(names)}> MEMBERS = {{"]
    h += [f'        "{name}",' for name in names] + ["    };", "", f"    explicit {feature}(Contexts& contexts);", "};"]
    out.add(f"{ctx.name}/{feature}.h", h)
    cpp += [f"{feature}::{feature}(Contexts& contexts)", "{"]
    cpp += [f"    Emplace<{name}>(contexts);" for name in names] + ["}"]
    out.add(f"{ctx.name}/{feature}.cpp", cpp)


# ---- cleanup systems ------------------------------------------------------------------------


def cleanup_system_name(ctx: Context, c: Component) -> str:
    return f"{'Remove' if c.cleanup == 'remove' else 'Destroy'}{c.name}{ctx.name}System"


def write_cleanup_features(out: Output, ctx: Context) -> None:
    members = cleanup_components(ctx)
    if not members:
        return
    n = ctx.name
    e_type = f"{n}Entity"
    feature = f"{n}CleanupSystems"
    src = f"data_model/declarations/{ctx.path.name}"
    cpp = banner(src) + ["", f'#include "{GENERATED}/{n}/{feature}.h"', "", f'#include "{GENERATED}/Contexts.h"', ""]
    includes: set[str] = set()
    for c in members:
        system = cleanup_system_name(ctx, c)
        what = ("removes " + c.name + " from every entity that has it") if c.cleanup == "remove" \
            else ("destroys every entity that has " + c.name)
        h = ["#pragma once"] + banner(src)
        h += [f"// At the end of every pass, {what}.", "",
              *include_lines({"<vector>", "engine/ecs/Group.h", "engine/ecs/ISystem.h", f"{GENERATED}/{n}/{e_type}.h"}),
              "", "class Contexts;", "", f"class {system} final : public Engine::Ecs::ICleanupSystem {{", "public:",
              f"    explicit {system}(Contexts& contexts);", "    void Cleanup() override;", "", "private:",
              f"    std::vector<{e_type}*> buffer;", f"    Engine::Ecs::Group<{e_type}>& group;", "};"]
        out.add(f"{n}/systems/{system}.h", h)
        includes.add(f"{GENERATED}/{n}/systems/{system}.h")
        if c.cleanup == "destroy":
            step = "entity->Destroy();"
        elif c.is_flag:
            step = f"entity->is{c.name}(false);"
        else:
            step = f"entity->Remove{c.name}();"
        cpp += [f"{system}::{system}(Contexts& contexts)",
                f"    : group(contexts.{lower_first(n)}().GetGroup({n}Matcher::{c.name}()))", "{", "}", "",
                f"void {system}::Cleanup()", "{",
                "    // A copy, since each step takes the entity out of the group.",
                "    group.GetEntities(buffer);",
                f"    for ({e_type}* entity : buffer)", f"        {step}", "}", ""]
    write_feature(out, ctx, feature, [f"// The cleanup systems of the {n} context, in the order they run."],
                  includes, [cleanup_system_name(ctx, c) for c in members], cpp)


# ---- Contexts -------------------------------------------------------------------------------

CONTEXT_ORDER = ["Config", "Game", "Input", "Meta", "Quest"]


def index_names(contexts: list[Context]) -> list[str]:
    names = {ix.name for ctx in contexts for c in ctx.components for ix in c.indices}
    return sorted(names, key=str.lower)


# Indices of one name in several contexts (UniqueId) are registered in the order in which the
# shared record names its contexts.
INDEX_CONTEXT_ORDER = ["Game", "Config", "Meta", "Quest"]


def registered_indices(contexts: list[Context]) -> list[tuple[Context, Component, "Index"]]:
    """Every entity index, in registration order: by name, then by context."""
    rows = [(ctx, c, ix) for ctx in contexts for c in ctx.components for ix in c.indices]
    rank = {name: i for i, name in enumerate(INDEX_CONTEXT_ORDER)}
    return sorted(rows, key=lambda r: (r[2].name.lower(), rank.get(r[0].name, len(rank))))


def index_type(ctx: Context, c: Component, ix) -> str:
    key = field_type(c, next(f for f in c.fields if f.name == ix.key)).text
    kind = "PrimaryEntityIndex" if ix.kind == "primary" else "EntityIndex"
    return f"Engine::Ecs::{kind}<{ctx.name}Entity, {key}>"


def write_contexts_extensions(out: Output, contexts: list[Context]) -> None:
    rows = registered_indices(contexts)
    includes = {"<string>", "engine/ecs/EntityIndex.h", "engine/ecs/PrimaryEntityIndex.h", f"{GENERATED}/Contexts.h"}
    h = ["#pragma once"] + banner("data_model/declarations")
    h += ["// Lookups of entities by key, through the entity indices that Contexts registers. A many-per-key",
          "// lookup returns the index's own live set for the key (an empty one, kept, on a miss): read it,",
          "// never change it, and walk a copy when the walk changes its members.", ""]
    body = []
    for ctx, c, ix in rows:
        context = f"{ctx.name}Context& context"
        if ix.kind == "custom":
            includes.add(f"data_model/indices/{ix.name}.h")
            params = [context]
            args = []
            for name, type_ in ix.lookup_parameters:
                t_ = cpp_type(type_)
                includes.update(t_.includes)
                params.append(f"{t_.text} {name}" if t_.by_value else f"const {t_.text}& {name}")
                args.append(name)
            body += [f"    static decltype(auto) {ix.lookup}({', '.join(params)})", "    {",
                     f"        return context.GetEntityIndex<{ix.name}>(Contexts::{ix.name}).{ix.lookup}({', '.join(args)});",
                     "    }", ""]
            continue
        f = next(f for f in c.fields if f.name == ix.key)
        ft = field_type(c, f)
        param = f"{ft.text} {f.name}" if ft.by_value else f"const {ft.text}& {f.name}"
        if ix.kind == "primary":
            body += [f"    static {ctx.name}Entity* GetEntityWith{ix.name}({context}, {param})", "    {",
                     f"        return context.GetEntityIndex<{index_type(ctx, c, ix)}>(Contexts::{ix.name}).GetEntity({f.name});",
                     "    }", ""]
        else:
            body += [f"    static const Engine::Ecs::EntitySet<{ctx.name}Entity>& GetEntitiesWith{ix.name}({context}, {param})",
                     "    {",
                     f"        return context.GetEntityIndex<{index_type(ctx, c, ix)}>(Contexts::{ix.name}).GetEntities({f.name});",
                     "    }", ""]
    h += include_lines(includes) + ["", "class ContextsExtensions {", "public:", "    ContextsExtensions() = delete;", ""]
    h += body[:-1] + ["};"]
    out.add("ContextsExtensions.h", h)


def index_registration(ctx: Context, c: Component, ix) -> list[str]:
    member = context_member(ctx)
    if ix.kind == "custom":
        return [f"    {member}->AddEntityIndex(std::make_unique<{absolute(ix.name)}>(*{member}));"]
    e_type = f"{ctx.name}Entity"
    key = field_type(c, next(f for f in c.fields if f.name == ix.key)).text
    return [f"    {member}->AddEntityIndex(std::make_unique<{index_type(ctx, c, ix)}>(",
            f"        {ix.name}, {member}->GetGroup({ctx.name}Matcher::{c.name}()),",
            f"        Engine::Ecs::KeyFunction<{e_type}, {key}>([](const {e_type}&, Engine::Ecs::IComponent* component) {{",
            f"            return static_cast<const {c.type_name}*>(component)->{ix.key};",
            "        })));"]


def context_member(ctx: Context) -> str:
    """The Contexts member that owns a context (the accessor has the context's plain name)."""
    return f"{lower_first(ctx.name)}Context"


def write_contexts(out: Output, contexts: list[Context]) -> None:
    by_name = {c.name: c for c in contexts}
    ordered = [by_name[n] for n in CONTEXT_ORDER if n in by_name] + [c for c in contexts if c.name not in CONTEXT_ORDER]
    h = ["#pragma once"] + banner("data_model/declarations")
    h += ["// The root of the entity data model: the five contexts, made once, and the names of the entity",
          "// indices. Game code reaches it through the shared instance.", ""]
    h += include_lines({"<memory>", "<vector>", "engine/ecs/IContext.h"}
                       | {f"{GENERATED}/{c.name}/{c.name}Context.h" for c in ordered}) + [""]
    h += ["class Contexts final : public Engine::Ecs::IContexts {", "public:"]
    h.append("    // Entity index names.")
    for name in index_names(contexts):
        h.append(f'    static constexpr const char* {name} = "{name}";')
    h += ["",
          "    // The shared instance, made on first use. It is stored only once its constructor has",
          "    // finished, so the entity indices are registered before anyone sees it.",
          "    static Contexts& sharedInstance();",
          "    // Replaces the shared instance (nothing in the game does; tests may).",
          "    static void sharedInstance(std::unique_ptr<Contexts> instance);", "",
          "    Contexts();", "    ~Contexts() override;", "",
          "    Contexts(const Contexts&) = delete;", "    Contexts& operator=(const Contexts&) = delete;", ""]
    for c in ordered:
        h.append(f"    {c.name}Context& {lower_first(c.name)}() const {{ return *{context_member(c)}; }}")
    h += ["",
          f"    // A new list of the contexts in the order {', '.join(lower_first(c.name) for c in ordered)}.",
          "    std::vector<Engine::Ecs::IContext*> allContexts() const override;",
          "    // Resets every context of allContexts, in that order.",
          "    void Reset();",
          "    // Registers the entity indices; run once by the constructor.",
          "    void InitializeEntityIndices();", "", "private:"]
    for c in ordered:
        h.append(f"    std::unique_ptr<{c.name}Context> {context_member(c)};")
    h.append("};")
    out.add("Contexts.h", h)

    cpp = banner("data_model/declarations") + ["", f'#include "{GENERATED}/Contexts.h"', "",
                                               "#include <utility>", "", "namespace {", "",
                                               "std::unique_ptr<Contexts>& storedInstance()", "{",
                                               "    static std::unique_ptr<Contexts> instance;",
                                               "    return instance;", "}", "", "} // namespace", "",
                                               "Contexts& Contexts::sharedInstance()", "{",
                                               "    std::unique_ptr<Contexts>& instance = storedInstance();",
                                               "    if (!instance) {",
                                               "        auto made = std::make_unique<Contexts>();",
                                               "        instance = std::move(made);",
                                               "    }", "    return *instance;", "}", "",
                                               "void Contexts::sharedInstance(std::unique_ptr<Contexts> instance)", "{",
                                               "    storedInstance() = std::move(instance);", "}", "",
                                               "Contexts::Contexts()"]
    inits = [f"{context_member(c)}(std::make_unique<{c.name}Context>())" for c in ordered]
    cpp += ["    : " + inits[0]] + [f"    , {i}" for i in inits[1:]]
    cpp += ["{", "    // The data model's namespaces, so that the log names no class for a free function in them.",
            '    Tolv::Framework::Utils::Dbg::RegisterNamespace("DataModel");',
            '    Tolv::Framework::Utils::Dbg::RegisterNamespace("ComponentText");',
            "    InitializeEntityIndices();", "}", "", "Contexts::~Contexts() = default;", "",
            "std::vector<Engine::Ecs::IContext*> Contexts::allContexts() const", "{",
            "    return {" + ", ".join(f"{context_member(c)}.get()" for c in ordered) + "};", "}", "",
            "void Contexts::Reset()", "{", "    for (Engine::Ecs::IContext* context : allContexts())",
            "        context->Reset();", "}", "",
            "void Contexts::InitializeEntityIndices()", "{",
            "    // Generated indices file the entity under the key field of the component handed over."]
    for row in registered_indices(contexts):
        cpp += index_registration(*row)
    cpp += ["}"]
    includes = {"engine/ecs/EntityIndex.h", "engine/ecs/PrimaryEntityIndex.h", "framework/debug/Dbg.h"}
    includes.update(f"data_model/indices/{ix.name}.h" for _, _, ix in registered_indices(contexts) if ix.kind == "custom")
    at = cpp.index("#include <utility>")
    cpp[at:at + 1] = ["#include <utility>", ""] + include_lines(includes)
    out.add("Contexts.cpp", cpp)


# ---- driver ---------------------------------------------------------------------------------


def generate(contexts: list[Context]) -> Output:
    out = Output()
    uses: dict[str, list[tuple[Context, Component]]] = {}
    for ctx in contexts:
        for c in ctx.components:
            uses.setdefault(c.name, []).append((ctx, c))
    for name, used in sorted(uses.items()):
        write_component(out, used[0][1], used)
    for ctx in contexts:
        for c in ctx.components:
            for e in c.events:
                write_listener(out, ctx, c, e)
    for name, ctxs in shared_components(contexts).items():
        component = next(c for c in ctxs[0].components if c.name == name)
        write_entity_interface(out, component, ctxs)
    for ctx in contexts:
        write_lookup(out, ctx)
        write_entity(out, ctx)
        write_context(out, ctx)
        write_matcher(out, ctx)
        write_event_features(out, ctx)
        write_cleanup_features(out, ctx)
    write_contexts(out, contexts)
    write_contexts_extensions(out, contexts)
    return out



def write_files(out: Output, root: Path) -> int:
    changed = 0
    for rel, text in out.files.items():
        path = root / rel
        if path.exists() and path.read_text(encoding="utf-8") == text:
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
        changed += 1
    wanted = {root / rel for rel in out.files}
    for stale in (root / GENERATED).rglob("*"):
        if stale.is_file() and stale not in wanted:
            stale.unlink()
    return changed


def summary(contexts: list[Context]) -> str:
    lines = []
    for ctx in contexts:
        lines.append(f"{ctx.name}: {len(ctx.components)} components, {len(ctx.flags)} flags, "
                     f"{sum(c.is_listener for c in ctx.components)} listener lists, {len(ctx.events)} events")
        for c in ctx.components:
            lines.append(f"  {c.index:3} {c.name}")
    return "\n".join(lines)


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--declarations", type=Path, required=True)
    parser.add_argument("--output", type=Path)
    parser.add_argument("--list-outputs", action="store_true")
    parser.add_argument("--summary", action="store_true")
    args = parser.parse_args(argv)
    try:
        contexts = load(args.declarations)
        out = generate(contexts)
    except DeclarationError as error:
        print(f"generate_data_model: {error}", file=sys.stderr)
        return 1
    if args.summary:
        print(summary(contexts))
    if args.list_outputs:
        print(";".join(sorted(out.files)))
    if args.output:
        write_files(out, args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
