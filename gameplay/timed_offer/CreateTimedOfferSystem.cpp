/*
 * Answers CreateTimedOffer requests by looking up the offer's unique id among the configuration
 * entities and adding a TimedOffer with the duration found there. Requests reach React from the
 * collector or, for those made earlier, from Initialize; both paths share the same checks.
 */
#include "gameplay/timed_offer/CreateTimedOfferSystem.h"

#include <string>

#include "data_model/generated/ContextsExtensions.h"
#include "framework/debug/Dbg.h"

using namespace DataModel;

using Tolv::Framework::Utils::Dbg;

CreateTimedOfferSystem::CreateTimedOfferSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta(), {MetaMatcher::CreateTimedOffer().Added()})
    , configContext(contexts.config())
    , metaContext(contexts.meta()) {
}

void CreateTimedOfferSystem::Initialize() {
    // The collector only sees requests made from now on; the earlier ones are still flagged.
    std::vector<MetaEntity*> pending =
        metaContext.GetGroup(MetaMatcher::CreateTimedOffer()).GetEntities();
    // React clears flags, which takes entities out of the group, so it works on this separate
    // vector.
    React(pending);
}

bool CreateTimedOfferSystem::Filter(MetaEntity& entity) {
    return entity.isCreateTimedOffer();
}

void CreateTimedOfferSystem::React(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* offer : entities) {
        Create(*offer);
        // Cleared even when Create refused the request, so that flagging the entity again counts
        // as a new request.
        offer->isCreateTimedOffer(false);
    }
}

void CreateTimedOfferSystem::Create(MetaEntity& offer) {
    const std::string id = offer.hasUniqueId() ? offer.uniqueId().id : std::string();
    const ConfigEntity* entry = ContextsExtensions::GetEntityWithUniqueId(configContext, id);
    if (entry == nullptr || !entry->hasTimedOfferConfig()) {
        Dbg::LogError("Timed offer \"" + id + "\" has no timed offer configuration");
        return;
    }
    if (offer.hasTimedOffer()) {
        Dbg::LogWarning("Timed offer \"" + id + "\" is running already");
        return;
    }
    offer.AddTimedOffer(static_cast<float>(entry->timedOfferConfig().duration));
}
