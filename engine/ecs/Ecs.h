#pragma once
// The entity-component framework in one include.
//
// How a typed context is built on it (the generated data layer does this for every context):
//
//   struct PositionComponent : Engine::Ecs::IComponent { Vector3 value; };
//   struct UnitComponent : Engine::Ecs::IComponent {};                 // a flag: no fields
//
//   namespace GameComponentsLookup {
//       constexpr int Position = 0, Unit = 1, TotalComponents = 2;
//       // Static arrays, made once; the context description and the matchers borrow them.
//       const std::array<std::string, TotalComponents>& componentNames();    // {"Position", "Unit"}
//       const std::array<Engine::Ecs::ComponentType, TotalComponents>& componentTypes();
//           // {ComponentType::Of<PositionComponent>("PositionComponent"), ...}
//   }
//
//   class GameEntity : public Engine::Ecs::Entity {
//   public:
//       PositionComponent& position() const { return GetComponent<PositionComponent>(GameComponentsLookup::Position); }
//       bool hasPosition() const { return HasComponent(GameComponentsLookup::Position); }
//       void AddPosition(Vector3 newValue) {
//           auto* c = CreateComponent<PositionComponent>(GameComponentsLookup::Position);
//           c->value = newValue;                     // a pooled instance: overwrite every field
//           AddComponent(GameComponentsLookup::Position, c);
//       }
//       void ReplacePosition(Vector3 newValue) { /* same, then */ /* ReplaceComponent(index, c) */ }
//       void RemovePosition() { RemoveComponent(GameComponentsLookup::Position); }
//       bool isUnit() const { return HasComponent(GameComponentsLookup::Unit); }
//       void setIsUnit(bool value) {                 // flags: pool first, else one shared instance
//           if (value == isUnit()) return;
//           if (!value) { RemoveComponent(GameComponentsLookup::Unit); return; }
//           Engine::Ecs::IComponent* c = GetComponentPool(GameComponentsLookup::Unit).Pop();
//           AddComponent(GameComponentsLookup::Unit, c != nullptr ? c : &unitComponent);
//       }
//       static inline UnitComponent unitComponent;
//   };
//
//   class GameContext : public Engine::Ecs::Context<GameEntity> {
//   public:
//       GameContext()
//           : Context(GameComponentsLookup::TotalComponents, 0,
//                     Engine::Ecs::ContextInfo{"Game", GameComponentsLookup::componentNames(),
//                                              GameComponentsLookup::componentTypes()}) {}
//   };
//   // Without an entity factory the context places its entity objects side by side in memory of
//   // its own (a factory, when passed, makes each on the heap instead). Component instances of one
//   // index live side by side in the context's arena for that index, and every entity's components
//   // are listed in a row of the context's as long as what the entity holds.
//
//   // A cached matcher per component, printing with the context's names:
//   const Engine::Ecs::Matcher& GameMatcher::Position() {
//       static const Engine::Ecs::Matcher m = [] {
//           auto made = Engine::Ecs::Matcher::AllOf({GameComponentsLookup::Position});
//           made.SetComponentNames(GameComponentsLookup::componentNames());
//           return made;
//       }();
//       return m;
//   }
//
//   // Groups, indices, collectors and systems:
//   Engine::Ecs::Group<GameEntity>& units = game.GetGroup(GameMatcher::Unit());
//   game.AddEntityIndex(std::make_unique<Engine::Ecs::PrimaryEntityIndex<GameEntity, std::string>>(
//       "UniqueId", game.GetGroup(GameMatcher::UniqueId()),
//       [](GameEntity&, Engine::Ecs::IComponent* c) { return static_cast<UniqueIdComponent*>(c)->id; }));
//   auto& byId = game.GetEntityIndex<Engine::Ecs::PrimaryEntityIndex<GameEntity, std::string>>("UniqueId");
//   GameEntity* found = byId.GetEntity("gold");        // null when nobody holds the key
//
// Reactive systems: see ReactiveSystem.h. Groups of systems: Systems. Errors: EcsException.

#include "engine/ecs/Collector.h"
#include "engine/ecs/ComponentPool.h"
#include "engine/ecs/Context.h"
#include "engine/ecs/ContextInfo.h"
#include "engine/ecs/EcsException.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/EntityHandle.h"
#include "engine/ecs/EntityIndex.h"
#include "engine/ecs/EntitySet.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/GroupEvent.h"
#include "engine/ecs/IComponent.h"
#include "engine/ecs/IContext.h"
#include "engine/ecs/IEntityIndex.h"
#include "engine/ecs/ISystem.h"
#include "engine/ecs/Matcher.h"
#include "engine/ecs/MultiReactiveSystem.h"
#include "engine/ecs/PrimaryEntityIndex.h"
#include "engine/ecs/ReactiveSystem.h"
#include "engine/ecs/Systems.h"
