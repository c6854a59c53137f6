"""C++ spellings of the declaration types, parameters and names."""

from __future__ import annotations

import re
from dataclasses import dataclass

from .declarations import Component, DeclarationError, Field
from .output import GENERATED, NAMESPACE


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


def absolute(text: str) -> str:
    """A type name as written from anywhere: the data model's own types get its namespace."""
    if text.startswith(("Engine::", "Tolv::", "std::")):
        return "::" + text
    return f"::{NAMESPACE}::{text}"


def declaration(type_text: str, by_value: bool, name: str) -> str:
    """A parameter or local of a type: by value for small types, else by const reference."""
    return f"{type_text} {name}" if by_value else f"const {type_text}& {name}"


def parameter_name(f: Field) -> str:
    return "new" + upper_first(f.name)


def qualified_type(component: Component, f: Field) -> str:
    """The field's type as written outside the record (nested aliases need the record name)."""
    text = field_type(component, f).text
    for alias, _ in component.aliases:
        text = re.sub(rf"\b{alias}\b", f"{component.type_name}::{alias}", text)
    return text


def qualified_parameter(component: Component, f: Field, name: str | None = None) -> str:
    """An Add/Replace parameter (or, given `name`, another of the field's type)."""
    return declaration(qualified_type(component, f), field_type(component, f).by_value,
                       name or parameter_name(f))


def parameters(component: Component) -> str:
    """The Add/Replace parameter list of a component."""
    return ", ".join(qualified_parameter(component, f) for f in component.parameters)


def arguments(component: Component) -> str:
    return ", ".join(parameter_name(f) for f in component.parameters)


def lower_first(name: str) -> str:
    return name[0].lower() + name[1:]


def upper_first(name: str) -> str:
    return name[0].upper() + name[1:]


def source_of(context) -> str:
    """The declaration file a context's outputs come from."""
    return f"data_model/declarations/{context.path.name}"
