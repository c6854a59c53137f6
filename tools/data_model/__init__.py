"""Writes the C++ of the entity data model from the declarations in data_model/declarations.

One module per kind of output, each filling in the C++ templates it holds:

    components       the component records
    listeners        the subscriber interfaces of the events
    entities         the entity types and the interfaces of components shared by contexts
    lookups          the components lookups and the context markers
    contexts         the context classes with their unique-component accessors
    matchers         the matcher classes
    event_systems    the event systems and their feature
    cleanup_systems  the cleanup systems and their feature
    root             Contexts and ContextsExtensions

declarations reads the declaration files, cpp spells their types in C++, output wraps every file
in the data model's namespace and formats it with clang-format. Python 3 standard library only.
"""

from __future__ import annotations

from . import (cleanup_systems, components, contexts, entities, event_systems, listeners, lookups,
               matchers, root)
from .declarations import Component, Context, shared_components
from .output import Output


def generate(all_contexts: list[Context]) -> Output:
    out = Output()
    uses: dict[str, list[tuple[Context, Component]]] = {}
    for ctx in all_contexts:
        for c in ctx.components:
            uses.setdefault(c.name, []).append((ctx, c))
    for _, used in sorted(uses.items()):
        components.write(out, used[0][1], used)
    for ctx in all_contexts:
        for c in ctx.components:
            for e in c.events:
                listeners.write(out, ctx, c, e)
    for name, holders in shared_components(all_contexts).items():
        entities.write_interface(out, holders[0].component(name), holders)
    for ctx in all_contexts:
        lookups.write(out, ctx)
        entities.write(out, ctx)
        contexts.write(out, ctx)
        matchers.write(out, ctx)
        event_systems.write(out, ctx)
        cleanup_systems.write(out, ctx)
    root.write(out, all_contexts)
    return out
