"""Once for all contexts: the Contexts root that owns the five contexts and registers the entity
indices, and ContextsExtensions, the lookups of entities by key through those indices."""

from __future__ import annotations

from string import Template

from .cpp import absolute, cpp_type, declaration, field_type, lower_first
from .declarations import Component, Context, Index
from .output import GENERATED, Output, fill, join

SOURCE = "data_model/declarations"

CONTEXT_ORDER = ["Config", "Game", "Input", "Meta", "Quest"]

# Indices of one name in several contexts (UniqueId) are registered in the order in which the
# shared record names its contexts.
INDEX_CONTEXT_ORDER = ["Game", "Config", "Meta", "Quest"]

CONTEXTS = Template("""\
class Contexts final : public Engine::Ecs::IContexts {
public:
    // Entity index names.
$index_names

    // The shared instance, made on first use. It is stored only once its constructor has
    // finished, so the entity indices are registered before anyone sees it.
    static Contexts& sharedInstance();
    // Replaces the shared instance (nothing in the game does; tests may).
    static void sharedInstance(std::unique_ptr<Contexts> instance);

    Contexts();
    ~Contexts() override;

    Contexts(const Contexts&) = delete;
    Contexts& operator=(const Contexts&) = delete;

$accessors

    // A new list of the contexts in the order $order.
    std::vector<Engine::Ecs::IContext*> allContexts() const override;
    // Resets every context of allContexts, in that order.
    void Reset();
    // Registers the entity indices; run once by the constructor.
    void InitializeEntityIndices();

private:
$members
};
""")

INDEX_NAME = Template('    static constexpr const char* $name = "$name";')

ACCESSOR = Template("    ${context}Context& $accessor() const { return *$member; }")

MEMBER = Template("    std::unique_ptr<${context}Context> $member;")

CONTEXTS_SOURCE = Template("""\
namespace {

std::unique_ptr<Contexts>& storedInstance() {
    static std::unique_ptr<Contexts> instance;
    return instance;
}

} // namespace

Contexts& Contexts::sharedInstance() {
    std::unique_ptr<Contexts>& instance = storedInstance();
    if (!instance) {
        auto made = std::make_unique<Contexts>();
        instance = std::move(made);
    }
    return *instance;
}

void Contexts::sharedInstance(std::unique_ptr<Contexts> instance) {
    storedInstance() = std::move(instance);
}

Contexts::Contexts()
    : $initializers {
    // The data model's namespaces, so that the log names no class for a free function in them.
    Tolv::Framework::Utils::Dbg::RegisterNamespace("DataModel");
    Tolv::Framework::Utils::Dbg::RegisterNamespace("ComponentText");
    InitializeEntityIndices();
}

Contexts::~Contexts() = default;

std::vector<Engine::Ecs::IContext*> Contexts::allContexts() const {
    return {$all};
}

void Contexts::Reset() {
    for (Engine::Ecs::IContext* context : allContexts()) {
        context->Reset();
    }
}

void Contexts::InitializeEntityIndices() {
    // Generated indices file the entity under the key field of the component handed over.
$registrations
}
""")

INITIALIZER = Template("$member(std::make_unique<${context}Context>())")

CUSTOM_REGISTRATION = Template("    $member->AddEntityIndex(std::make_unique<$index>(*$member));")

KEY_REGISTRATION = Template("""\
    $member->AddEntityIndex(std::make_unique<$index>(
        $name, $member->GetGroup(${context}Matcher::$component()),
        $function([](const $entity&, Engine::Ecs::IComponent* component) -> $returned {
            return static_cast<const $type*>(component)->$field;
        })));
""")

EXTENSIONS = Template("""\
class ContextsExtensions {
public:
    ContextsExtensions() = delete;

$lookups
};
""")

CUSTOM_LOOKUP = Template("""\
    static decltype(auto) $lookup($parameters) {
        return context.GetEntityIndex<$index>(Contexts::$index).$lookup($arguments);
    }
""")

PRIMARY_LOOKUP = Template("""\
    static ${context}Entity* GetEntityWith$name(${context}Context& context, $parameter) {
        return context.GetEntityIndex<$index>(Contexts::$name).GetEntity($key);
    }
""")

MANY_LOOKUP = Template("""\
    static const Engine::Ecs::EntitySet<${context}Entity>& GetEntitiesWith$name(${context}Context& context, $parameter) {
        return context.GetEntityIndex<$index>(Contexts::$name).GetEntities($key);
    }
""")


def index_names(contexts: list[Context]) -> list[str]:
    names = {ix.name for ctx in contexts for c in ctx.components for ix in c.indices}
    return sorted(names, key=str.lower)


def registered_indices(contexts: list[Context]) -> list[tuple[Context, Component, Index]]:
    """Every entity index, in registration order: by name, then by context."""
    rows = [(ctx, c, ix) for ctx in contexts for c in ctx.components for ix in c.indices]
    rank = {name: i for i, name in enumerate(INDEX_CONTEXT_ORDER)}
    return sorted(rows, key=lambda r: (r[2].name.lower(), rank.get(r[0].name, len(rank))))


def key_field(c: Component, ix: Index):
    return next(f for f in c.fields if f.name == ix.key)


def index_key(c: Component, ix: Index) -> str:
    """The key type an index files under. A primary index on a text field keeps a view of the
    component's own text rather than a copy of it (the index unfiles a component before it goes)."""
    key = field_type(c, key_field(c, ix)).text
    return "std::string_view" if ix.kind == "primary" and key == "std::string" else key


def files_by_view(c: Component, ix: Index) -> bool:
    """A many-per-key index on a text field keeps copies of its keys, but files and unfiles each
    entity by a view of the component's own text, copying it only for a key it did not hold."""
    return ix.kind == "many" and field_type(c, key_field(c, ix)).text == "std::string"


def index_type(ctx: Context, c: Component, ix: Index) -> str:
    kind = "PrimaryEntityIndex" if ix.kind == "primary" else "EntityIndex"
    return f"Engine::Ecs::{kind}<{ctx.name}Entity, {index_key(c, ix)}>"


def context_member(ctx: Context) -> str:
    """The Contexts member that owns a context (the accessor has the context's plain name)."""
    return f"{lower_first(ctx.name)}Context"


def registration(ctx: Context, c: Component, ix: Index) -> str:
    member = context_member(ctx)
    if ix.kind == "custom":
        return fill(CUSTOM_REGISTRATION, member=member, index=absolute(ix.name))
    entity = f"{ctx.name}Entity"
    if files_by_view(c, ix):
        function, returned = f"Engine::Ecs::KeyViewFunction<{entity}>", "std::string_view"
    else:
        function, returned = f"Engine::Ecs::KeyFunction<{entity}, {index_key(c, ix)}>", index_key(c, ix)
    return fill(KEY_REGISTRATION, member=member, index=index_type(ctx, c, ix), name=ix.name, context=ctx.name,
                component=c.name, entity=entity, function=function, returned=returned,
                type=c.type_name, field=ix.key)


def write_contexts(out: Output, contexts: list[Context]) -> None:
    by_name = {c.name: c for c in contexts}
    ordered = [by_name[n] for n in CONTEXT_ORDER if n in by_name] + [c for c in contexts if c.name not in CONTEXT_ORDER]
    header = fill(
        CONTEXTS, order=", ".join(lower_first(c.name) for c in ordered),
        index_names=join(fill(INDEX_NAME, name=name) for name in index_names(contexts)),
        accessors=join(fill(ACCESSOR, context=c.name, accessor=lower_first(c.name), member=context_member(c))
                       for c in ordered),
        members=join(fill(MEMBER, context=c.name, member=context_member(c)) for c in ordered))
    out.header("Contexts.h", SOURCE, header,
               {"<memory>", "<vector>", "engine/ecs/IContext.h"}
               | {f"{GENERATED}/{c.name}/{c.name}Context.h" for c in ordered},
               "The root of the entity data model: the five contexts, made once, and the names of the entity\n"
               "indices. Game code reaches it through the shared instance.")
    rows = registered_indices(contexts)
    source = fill(
        CONTEXTS_SOURCE,
        initializers="\n    , ".join(fill(INITIALIZER, member=context_member(c), context=c.name) for c in ordered),
        all=", ".join(f"{context_member(c)}.get()" for c in ordered),
        registrations=join(registration(*row) for row in rows))
    out.source("Contexts.cpp", SOURCE, source,
               {"<string_view>", "<utility>", "engine/ecs/EntityIndex.h", "engine/ecs/PrimaryEntityIndex.h",
                "framework/debug/Dbg.h"}
               | {f"data_model/indices/{ix.name}.h" for _, _, ix in rows if ix.kind == "custom"})


def lookup(ctx: Context, c: Component, ix: Index, includes: set[str]) -> str:
    if ix.kind == "custom":
        includes.add(f"data_model/indices/{ix.name}.h")
        params = [f"{ctx.name}Context& context"]
        for name, type_text in ix.lookup_parameters:
            t = cpp_type(type_text)
            includes.update(t.includes)
            params.append(declaration(t.text, t.by_value, name))
        return fill(CUSTOM_LOOKUP, lookup=ix.lookup, parameters=", ".join(params), index=ix.name,
                    arguments=", ".join(name for name, _ in ix.lookup_parameters))
    f = key_field(c, ix)
    t = field_type(c, f)
    return fill(PRIMARY_LOOKUP if ix.kind == "primary" else MANY_LOOKUP, context=ctx.name, name=ix.name,
                parameter=declaration(t.text, t.by_value, f.name), index=index_type(ctx, c, ix), key=f.name)


def write_extensions(out: Output, contexts: list[Context]) -> None:
    includes = {"<string>", "<string_view>", "engine/ecs/EntityIndex.h", "engine/ecs/PrimaryEntityIndex.h", f"{GENERATED}/Contexts.h"}
    lookups = join((lookup(*row, includes) for row in registered_indices(contexts)), "\n\n")
    out.header("ContextsExtensions.h", SOURCE, fill(EXTENSIONS, lookups=lookups), includes,
               "Lookups of entities by key, through the entity indices that Contexts registers. A many-per-key\n"
               "lookup returns the index's own live set for the key (an empty one, kept, on a miss): read it,\n"
               "never change it, and walk a copy when the walk changes its members.")


def write(out: Output, contexts: list[Context]) -> None:
    write_contexts(out, contexts)
    write_extensions(out, contexts)
