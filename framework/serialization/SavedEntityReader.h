#pragma once

#include "engine/ecs/Context.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/IContext.h"
#include "framework/serialization/ComponentMap.h"

#include <string_view>
#include <vector>

namespace Tolv::EntityUtilities {

/// Reads saved entities so that one bad entity costs that entity only, never the rest of the
/// save: an entity with a component that cannot be read (a value of the wrong kind) or that
/// cannot join its context (its unique id is held by an entity read before it) is left out with
/// an error line naming it, and nothing of it stays in the context. Only the component kinds
/// that the save writes for the list are read; members of other kinds are skipped, so a saved
/// list can never add, say, a second copy of a unique component.
class SavedEntityReader {
public:
    /// The new entity, or null when it was left out. `what` names it in the error line
    /// ("meta_data castle").
    static Engine::Ecs::Entity* Read(Engine::Ecs::IContext& context, const ComponentMap& map,
                                     const ComponentTypeList& kinds, std::string_view what);

    /// The entities that could be read, in list order; `what` names the list, and each error
    /// line adds the entity's position in it ("board_data units[3]").
    static std::vector<Engine::Ecs::Entity*> ReadList(Engine::Ecs::IContext& context,
                                                      const ComponentMapList& list,
                                                      const ComponentTypeList& kinds,
                                                      std::string_view what);

    template <class TEntity>
    static TEntity* Read(Engine::Ecs::Context<TEntity>& context, const ComponentMap& map,
                         const ComponentTypeList& kinds, std::string_view what) {
        return static_cast<TEntity*>(
            Read(static_cast<Engine::Ecs::IContext&>(context), map, kinds, what));
    }
    template <class TEntity>
    static std::vector<TEntity*> ReadList(Engine::Ecs::Context<TEntity>& context,
                                          const ComponentMapList& list,
                                          const ComponentTypeList& kinds, std::string_view what) {
        std::vector<TEntity*> entities;
        for (Engine::Ecs::Entity* entity :
             ReadList(static_cast<Engine::Ecs::IContext&>(context), list, kinds, what)) {
            entities.push_back(static_cast<TEntity*>(entity));
        }
        return entities;
    }
};

} // namespace Tolv::EntityUtilities
