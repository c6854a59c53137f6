"""Reads the component declaration files of data_model/declarations into a model.

The model is what the C++ writer needs: per context its components in index order, with
fields, events, cleanup, indices and the listener-list components that the events bring.
Only the Python standard library is used.
"""

from __future__ import annotations

import re
from dataclasses import dataclass, field
from pathlib import Path


class DeclarationError(Exception):
    """A declaration file is malformed or inconsistent."""


@dataclass
class Field:
    name: str
    type: str  # declaration type text, e.g. "map<string,TimerData>"
    access: str = "public"  # "public", "json-only" or "derived"

    @property
    def is_parameter(self) -> bool:
        """JSON-only texts are not passed to Add/Replace; the conversion reads them."""
        return self.access != "json-only"


@dataclass
class Event:
    target: str  # "self" or "any"
    kind: str  # "added" or "removed"
    priority: int = 0
    name: str = ""  # filled in once the owning context is known
    listener: "Component | None" = None


@dataclass
class Index:
    kind: str  # "primary", "many" or "custom"
    name: str
    key: str | None = None
    # custom indices: the lookup of ContextsExtensions that asks them, and its parameters
    lookup: str | None = None
    lookup_parameters: list[tuple[str, str]] = field(default_factory=list)  # (name, type)


@dataclass
class Component:
    name: str
    fields: list[Field] = field(default_factory=list)
    unique: bool = False
    shared: bool = False
    events: list[Event] = field(default_factory=list)
    cleanup: str | None = None  # "remove" or "destroy"
    indices: list[Index] = field(default_factory=list)
    after_read: str | None = None
    text: str | None = None
    aliases: list[tuple[str, str]] = field(default_factory=list)  # nested names: (Name, Type)
    saved: bool = False
    listener_of: Event | None = None  # set on generated listener-list components
    context: str = ""  # the declaring context (the first one for shared records)
    index: int = -1
    line: int = 0

    @property
    def type_name(self) -> str:
        return self.name + "Component"

    @property
    def is_flag(self) -> bool:
        return not self.fields

    @property
    def is_listener(self) -> bool:
        return self.listener_of is not None

    @property
    def accessor(self) -> str:
        """Lower camel case read accessor: only the first letter is lowered."""
        return self.name[0].lower() + self.name[1:]

    @property
    def parameters(self) -> list[Field]:
        return [f for f in self.fields if f.is_parameter]

    def record_signature(self) -> tuple:
        """What must agree between the declarations of one shared record."""
        return (tuple((f.name, f.type, f.access) for f in self.fields), self.after_read, self.text,
                tuple(self.aliases))


@dataclass
class Context:
    name: str
    expected: int
    path: Path
    components: list[Component] = field(default_factory=list)
    cleanup_order: list[str] = field(default_factory=list)  # names; empty: declaration order

    def component(self, name: str) -> Component:
        for c in self.components:
            if c.name == name:
                return c
        raise KeyError(name)

    @property
    def events(self) -> list[Event]:
        return [e for c in self.components for e in c.events]

    @property
    def flags(self) -> list[Component]:
        return [c for c in self.components if c.is_flag]


def sort_key(name: str) -> str:
    """Index order: the full record type name compared without regard to case."""
    return (name + "Component").lower()


_IDENT = re.compile(r"^[A-Za-z][A-Za-z0-9]*$")


def _ident(text: str, where: str) -> str:
    if not _IDENT.match(text):
        raise DeclarationError(f"{where}: '{text}' is not a name")
    return text


def parse_file(path: Path) -> Context:
    context: Context | None = None
    current: Component | None = None
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        line = raw.split("#", 1)[0].rstrip() if not raw.lstrip().startswith("text") else raw.rstrip()
        if not line.strip():
            continue
        where = f"{path.name}:{number}"
        indented = line[0].isspace()
        words = line.split()
        keyword = words[0]
        if not indented:
            if keyword == "context":
                if context is not None or len(words) != 3 or not words[2].startswith("components="):
                    raise DeclarationError(f"{where}: expected 'context <Name> components=<n>' once")
                context = Context(_ident(words[1], where), int(words[2].split("=", 1)[1]), path)
            elif keyword == "cleanup-order":
                if context is None or context.cleanup_order:
                    raise DeclarationError(f"{where}: one 'cleanup-order' after 'context'")
                context.cleanup_order = [_ident(w, where) for w in words[1:]]
            elif keyword == "component":
                if context is None:
                    raise DeclarationError(f"{where}: 'component' before 'context'")
                current = Component(_ident(words[1], where), line=number)
                for mark in words[2:]:
                    if mark == "unique":
                        current.unique = True
                    elif mark == "shared":
                        current.shared = True
                    else:
                        raise DeclarationError(f"{where}: unknown mark '{mark}'")
                if any(c.name == current.name for c in context.components):
                    raise DeclarationError(f"{where}: '{current.name}' declared twice")
                context.components.append(current)
            else:
                raise DeclarationError(f"{where}: unknown keyword '{keyword}'")
            continue
        if current is None:
            raise DeclarationError(f"{where}: attribute outside a component")
        _parse_attribute(current, keyword, words[1:], line.strip(), where)
    if context is None:
        raise DeclarationError(f"{path.name}: no 'context' line")
    return context


def _parse_attribute(c: Component, keyword: str, args: list[str], line: str, where: str) -> None:
    if keyword == "field":
        if len(args) not in (2, 3):
            raise DeclarationError(f"{where}: expected 'field <name> <type> [json-only|derived]'")
        access = args[2] if len(args) == 3 else "public"
        if access not in ("public", "json-only", "derived"):
            raise DeclarationError(f"{where}: unknown field access '{access}'")
        if any(f.name == args[0] for f in c.fields):
            raise DeclarationError(f"{where}: field '{args[0]}' declared twice")
        c.fields.append(Field(_ident(args[0], where), args[1], access))
    elif keyword == "event":
        if len(args) not in (2, 3) or args[0] not in ("self", "any") or args[1] not in ("added", "removed"):
            raise DeclarationError(f"{where}: expected 'event self|any added|removed [priority=1]'")
        priority = 0
        if len(args) == 3:
            if not args[2].startswith("priority="):
                raise DeclarationError(f"{where}: expected 'priority=<n>'")
            priority = int(args[2].split("=", 1)[1])
        if any(e.target == args[0] and e.kind == args[1] for e in c.events):
            raise DeclarationError(f"{where}: event declared twice")
        c.events.append(Event(args[0], args[1], priority))
    elif keyword == "cleanup":
        if len(args) != 1 or args[0] not in ("remove", "destroy") or c.cleanup:
            raise DeclarationError(f"{where}: expected one 'cleanup remove|destroy'")
        c.cleanup = args[0]
    elif keyword == "index":
        if len(args) == 3 and args[0] in ("primary", "many") and args[2].startswith("key="):
            c.indices.append(Index(args[0], _ident(args[1], where), args[2].split("=", 1)[1]))
        elif len(args) == 3 and args[0] == "custom":
            m = re.fullmatch(r"lookup=(\w+)\(([\w:,<>]*)\)", args[2])
            if not m:
                raise DeclarationError(f"{where}: expected 'lookup=<Function>(<name>:<type>,...)'")
            params = []
            for part in filter(None, m.group(2).split(",")):
                name, _, type_ = part.partition(":")
                if not type_:
                    raise DeclarationError(f"{where}: lookup parameter '{part}' needs a type")
                params.append((_ident(name, where), type_))
            c.indices.append(Index("custom", _ident(args[1], where), lookup=m.group(1), lookup_parameters=params))
        else:
            raise DeclarationError(f"{where}: expected 'index primary|many <Name> key=<field>' or "
                                   "'index custom <Name> lookup=<Function>(<parameters>)'")
    elif keyword == "after-read":
        if len(args) != 1:
            raise DeclarationError(f"{where}: expected 'after-read <Function>'")
        c.after_read = _ident(args[0], where)
    elif keyword == "text":
        m = re.match(r'^text\s+"(.*)"$', line)
        if not m:
            raise DeclarationError(f'{where}: expected text "<format>"')
        c.text = m.group(1)
    elif keyword == "alias":
        if len(args) != 2:
            raise DeclarationError(f"{where}: expected 'alias <Name> <Type>'")
        c.aliases.append((_ident(args[0], where), _ident(args[1], where)))
    elif keyword == "saved":
        c.saved = True
    else:
        raise DeclarationError(f"{where}: unknown attribute '{keyword}'")


def event_name(context: Context, component: Component, event: Event) -> str:
    """Context name for shared components, "Any" for any-events, the component, "Removed"."""
    prefix = context.name if component.shared else ""
    anyword = "Any" if event.target == "any" else ""
    removed = "Removed" if event.kind == "removed" else ""
    return f"{prefix}{anyword}{component.name}{removed}"


def cleanup_components(context: Context) -> list[Component]:
    """The components with a cleanup mark, in the order their systems run."""
    marked = [c for c in context.components if c.cleanup]
    if not context.cleanup_order:
        return sorted(marked, key=lambda c: c.line)
    by_name = {c.name: c for c in marked}
    return [by_name[name] for name in context.cleanup_order]


def _check_context(context: Context) -> None:
    if context.cleanup_order:
        marked = {c.name for c in context.components if c.cleanup}
        if sorted(context.cleanup_order) != sorted(marked):
            raise DeclarationError(f"{context.path.name}: cleanup-order must name each component with a cleanup "
                                   f"mark once: {', '.join(sorted(marked))}")
    for c in context.components:
        names = {f.name for f in c.fields}
        for ix in c.indices:
            if ix.key is not None and ix.key not in names:
                raise DeclarationError(f"{context.path.name}:{c.line}: index key '{ix.key}' is no field of {c.name}")
        if c.text:
            for ref in re.findall(r"\{(\w+)\}", c.text):
                if ref not in names:
                    raise DeclarationError(f"{context.path.name}:{c.line}: text names unknown field '{ref}'")
        if c.unique and c.is_flag and c.events:
            pass  # allowed; nothing special
    if len(context.components) != context.expected:
        raise DeclarationError(
            f"{context.path.name}: {len(context.components)} component kinds, "
            f"but the context declares components={context.expected}")


def load(directory: Path) -> list[Context]:
    """All contexts of a declarations folder, in name order, fully resolved and checked."""
    contexts = [parse_file(p) for p in sorted(directory.glob("*.components"))]
    if not contexts:
        raise DeclarationError(f"{directory}: no *.components files")
    for ctx in contexts:
        for c in ctx.components:
            c.context = ctx.name
        for c in list(ctx.components):
            for e in c.events:
                e.name = event_name(ctx, c, e)
                listener = Component(e.name + "Listener", [Field("value", f"listeners<I{e.name}Listener>")])
                listener.listener_of = e
                listener.context = ctx.name
                e.listener = listener
                if any(x.name == listener.name for x in ctx.components):
                    raise DeclarationError(f"{ctx.path.name}: listener '{listener.name}' clashes with a component")
                ctx.components.append(listener)
        ctx.components.sort(key=lambda comp: sort_key(comp.name))
        for i, c in enumerate(ctx.components):
            c.index = i
        _check_context(ctx)
    _check_shared(contexts)
    return contexts


def _check_shared(contexts: list[Context]) -> None:
    seen: dict[str, list[tuple[Context, Component]]] = {}
    for ctx in contexts:
        for c in ctx.components:
            seen.setdefault(c.name, []).append((ctx, c))
    for name, uses in seen.items():
        marks = {c.shared for _, c in uses}
        if len(uses) > 1 and marks != {True}:
            where = ", ".join(ctx.name for ctx, _ in uses)
            raise DeclarationError(f"{name} is declared in {where}: every declaration must be marked shared")
        if len(uses) == 1 and uses[0][1].shared:
            raise DeclarationError(f"{name} is marked shared but only {uses[0][0].name} declares it")
        signatures = {c.record_signature() for _, c in uses}
        if len(signatures) > 1:
            raise DeclarationError(f"the shared record {name} is declared differently in "
                                   + ", ".join(ctx.name for ctx, _ in uses))


def shared_components(contexts: list[Context]) -> dict[str, list[Context]]:
    """Component name -> the contexts holding it, for records used by several contexts."""
    result: dict[str, list[Context]] = {}
    for ctx in contexts:
        for c in ctx.components:
            if c.shared:
                result.setdefault(c.name, []).append(ctx)
    return dict(sorted(result.items()))
