/*
 * Builds the shop's list from configured products and running timed offers and rebuilds it whole
 * on each change of mode or removal of an offer. Initialize, the show-more handler and the offer
 * listener all lead to PopulateElements, which gathers candidates, sorts them, announces the new
 * list and then puts the button behind it. The listener sits on a meta entity of its own, which
 * the view model creates and must destroy.
 */
#include "screens/shop/ShopViewModel.h"

#include <algorithm>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/debug/Dbg.h"
#include "framework/main_loop/IMainLoopService.h"
#include "gameplay/config/ConfigManager.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;
using Tolv::Framework::Utils::Dbg;
using Tolv::UISystem::Binding::BoundList;
using Tolv::UISystem::Binding::ListBindingResourceData;

namespace {

struct Candidate {
    std::string id;
    Engine::SceneObject* elementTemplate = nullptr;
    int position = 0;
};

// Compact mode only narrows the list: a product marked for it but not for the shop stays out of
// both modes.
bool IsListed(const ShopProductConfigComponent& product, bool isCompactMode) {
    return product.showInShop && (!isCompactMode || product.showInCompactMode);
}

// A missing template is only warned about; the product is still listed, with a null template.
Engine::SceneObject* ElementTemplate(const ConfigEntity& entry, const std::string& id) {
    Engine::SceneObject* found =
        entry.hasPrefab() ? Engine::SceneTemplates::Load(entry.prefab().path) : nullptr;
    if (found == nullptr) {
        Dbg::LogWarning("The shop product " + id + " has no element template");
    }
    return found;
}

} // namespace

BoundList ShopViewModel::ShopElements() const {
    return BoundList(shopElements.begin(), shopElements.end());
}

std::vector<std::string> ShopViewModel::ElementIds() const {
    std::vector<std::string> ids;
    ids.reserve(shopElements.size());
    for (const ListBindingResourceData& element : shopElements) {
        // The cast throws on any other type, so PopulateElements must keep storing the id as a
        // std::string.
        ids.push_back(std::any_cast<std::string>(element.data));
    }
    return ids;
}

void ShopViewModel::Initialize(const std::any& argument) {
    const bool* flag = std::any_cast<bool>(&argument);
    // An argument that is absent or not a bool counts as compact.
    const bool isCompactMode = flag == nullptr || *flag;
    // A repeated start drops the former listener entity first; otherwise each removed offer would
    // rebuild the list once for every start.
    DestroyListener();
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyTimedOfferRemovedListener(static_cast<IAnyTimedOfferRemovedListener*>(this));
    metaListener = listener;
    PopulateElements(isCompactMode);
}

void ShopViewModel::ShowMoreElements() {
    PopulateElements(false);
}

void ShopViewModel::OnAnyTimedOfferRemoved(MetaEntity& /*entity*/) {
    PopulateElements(true);
}

void ShopViewModel::PopulateElements(bool isCompactMode) {
    compactMode = isCompactMode;
    OnPropertyChanged("CompactMode");

    std::vector<Candidate> candidates;
    for (ConfigEntity* entry : ConfigManager::GetConfig(ConfigMatcher::ShopProductConfig())) {
        // Products with a timed offer configuration are left to the second loop, which lists them
        // only while their offer runs; taking them here too would show a running offer twice.
        if (entry->hasTimedOfferConfig() || !entry->hasUniqueId() ||
            !IsListed(entry->shopProductConfig(), isCompactMode)) {
            continue;
        }
        const std::string& id = entry->uniqueId().id;
        candidates.push_back(
            {id, ElementTemplate(*entry, id), entry->shopProductConfig().positionInShop});
    }
    MetaContext& meta = Contexts::sharedInstance().meta();
    for (MetaEntity* offer : meta.GetGroup(MetaMatcher::TimedOffer()).GetEntities()) {
        if (!offer->hasUniqueId()) {
            continue;
        }
        const std::string& id = offer->uniqueId().id;
        // The running offer and its configuration share one unique id, which leads from the meta
        // entity to the position and template.
        ConfigEntity* entry =
            ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), id);
        if (entry == nullptr || !entry->hasShopProductConfig() ||
            !IsListed(entry->shopProductConfig(), isCompactMode)) {
            continue;
        }
        candidates.push_back(
            {id, ElementTemplate(*entry, id), entry->shopProductConfig().positionInShop});
    }
    // Products at positions 3 and 1 with an offer at 1 give the product at 1, the offer, then the
    // product at 3. A plain sort could swap the equal pair.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.position < b.position; });

    shopElements.clear();
    for (const Candidate& candidate : candidates) {
        shopElements.emplace_back(std::any(candidate.id), candidate.elementTemplate);
    }
    OnPropertyChanged("ShopElements");

    // Must follow the announcement, because elements added in answer to it would otherwise land
    // behind the button.
    MoveShowMoreButtonLast();
    // The list binder may add elements after this frame's announcement (a binder that binds
    // later): the button goes last once more at the end of the frame.
    if (auto* mainLoop = GameplayServices::MainLoop()) {
        // The call captures a copy of the handle instead of `this`, as the view model may be gone
        // by the time it runs.
        Engine::Handle<Engine::SceneObject> button = showMoreButton;
        mainLoop->DelayedCallByFrame(1, [button] {
            if (Engine::SceneObject* node = button.Get()) {
                node->MoveToLastSibling();
            }
        });
    }
}

void ShopViewModel::MoveShowMoreButtonLast() const {
    if (Engine::SceneObject* node = showMoreButton.Get()) {
        node->MoveToLastSibling();
    }
}

void ShopViewModel::DestroyListener() {
    if (MetaEntity* listener = metaListener.Get()) {
        listener->Destroy();
    }
    // With the handle empty, a second call does nothing, so both Initialize and OnDestroyed can
    // call this freely.
    metaListener.Reset();
}

void ShopViewModel::OnDestroyed() {
    DestroyListener();
    ViewModelBase::OnDestroyed();
}

void ShopViewModel::RegisterType() {
    auto builder = Engine::ComponentRegistry::Instance().Register<ShopViewModel>("ShopViewModel");
    builder.Reference("showMoreButton", &ShopViewModel::showMoreButton);
    Engine::ComponentMethods::Instance().Register<ShopViewModel>("ShowMoreElements",
                                                                 &ShopViewModel::ShowMoreElements);
}
