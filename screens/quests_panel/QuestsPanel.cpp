/*
 * Shows a card for each active town order, and the castle's level and health, while the panel is
 * open. OnBeforeAppear registers the panel as a listener, builds the cards and reads the castle;
 * OnAfterDisappear undoes the registration and clears the cards. In between, the quest callbacks
 * add and remove cards and the castle callbacks refresh the numbers. questMap ties an order's
 * creation index to its list element and has to stay in step with listController.
 */
#include "screens/quests_panel/QuestsPanel.h"

#include <algorithm>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/castle/CastleExtensions.h"
#include "gameplay/order/QuestViewModel.h"
#include "screens/helpers/UIHelper.h"
#include "screens/quests_panel/UIOrderAnimation.h"

using namespace DataModel;
using ListElementHandle = Tolv::Framework::Utils::ListController::ListElementHandle;

namespace {

QuestViewModel* ViewModelOf(const ListElementHandle& handle) {
    Engine::SceneObject* card = handle.go.Get();
    return card != nullptr ? card->GetComponent<QuestViewModel>() : nullptr;
}

} // namespace

QuestsPanel::QuestsPanel() = default;

// Copies only the base and the list reference. The card map and the listener handles belong to the
// source's own cards and registrations, so the copy starts without them.
QuestsPanel::QuestsPanel(const QuestsPanel& other)
    : UIPanel(other)
    , listController(other.listController) {
}

QuestsPanel::~QuestsPanel() = default;

void QuestsPanel::OnBeforeAppear() {
    Contexts& contexts = Contexts::sharedInstance();
    // An entity of the panel's own that carries its quest listeners, so OnAfterDisappear can
    // destroy it whole. The castle entity belongs to the meta context, so only the panel's
    // listeners are taken off it.
    QuestEntity* quests = contexts.quest().CreateEntity();
    quests->AddAnyActiveTownQuestListener(static_cast<IAnyActiveTownQuestListener*>(this));
    quests->AddAnyActiveTownQuestRemovedListener(
        static_cast<IAnyActiveTownQuestRemovedListener*>(this));
    listener = quests;
    if (MetaEntity* entity = contexts.meta().castleLevelEntity()) {
        entity->AddCastleLevelListener(static_cast<ICastleLevelListener*>(this));
        entity->AddCastleProgressionListener(static_cast<ICastleProgressionListener*>(this));
        castle = entity;
    }
    CreateInitialList();
    UpdateCastle();
}

void QuestsPanel::OnAfterDisappear() {
    if (MetaEntity* entity = castle.Get()) {
        if (entity->hasCastleLevelListener()) {
            entity->RemoveCastleLevelListener(static_cast<ICastleLevelListener*>(this));
        }
        if (entity->hasCastleProgressionListener()) {
            entity->RemoveCastleProgressionListener(static_cast<ICastleProgressionListener*>(this));
        }
    }
    castle.Reset();
    ClearCards();
    if (QuestEntity* quests = listener.Get()) {
        quests->Destroy();
    }
    listener.Reset();
}

void QuestsPanel::ClearCards() {
    // The map points at the list's elements, so both are emptied together.
    if (ListController* list = listController.Get()) {
        list->ClearList();
    }
    questMap.clear();
}

void QuestsPanel::AddCard(QuestEntity& order) {
    ListController* list = listController.Get();
    if (list == nullptr) {
        return;
    }
    ListElementHandle& handle = list->AddElement();
    Engine::Handle<Engine::Ui::HorizontalLayoutGroup> row =
        list->GetSceneObject().GetComponent<Engine::Ui::HorizontalLayoutGroup>();
    // Both captures are references and row is a local, so this function may run only before
    // AddCard returns.
    handle
        .OnCreate([&order, &row](Engine::SceneObject* card) {
            if (card == nullptr) {
                return;
            }
            if (auto* viewModel = card->GetComponent<QuestViewModel>()) {
                viewModel->Initialize(std::any(&order));
            }
            if (auto* animation = card->GetComponent<UIOrderAnimation>()) {
                // A card template cannot name the row it is placed in.
                if (!animation->layoutGroup) {
                    animation->layoutGroup = row;
                }
                if (!animation->anim) {
                    animation->anim = card->GetComponent<Engine::AnimationPlayer>();
                }
                // Show comes after the fallbacks above, which fill layoutGroup and anim only when
                // the template left them empty.
                animation->Show();
            }
        })
        .OnDestroy([](Engine::SceneObject* card) {
            if (card != nullptr) {
                if (auto* viewModel = card->GetComponent<QuestViewModel>()) {
                    viewModel->Destroy();
                }
            }
        });
    questMap[order.creationIndex()] = &handle;
}

void QuestsPanel::SortCards() {
    if (ListController* list = listController.Get()) {
        list->Sort([](const ListElementHandle& handle) {
            const QuestViewModel* viewModel = ViewModelOf(handle);
            return viewModel != nullptr ? viewModel->Category() : -1;
        });
    }
}

void QuestsPanel::CreateInitialList() {
    std::vector<QuestEntity*> orders =
        Contexts::sharedInstance()
            .quest()
            .GetGroup(QuestMatcher::AllOf({QuestMatcher::ActiveTownQuest(), QuestMatcher::Order()}))
            .GetEntities();
    // Orders enter by creation index, whatever order the group returns them in; SortCards then
    // arranges them by category.
    std::sort(orders.begin(), orders.end(), [](const QuestEntity* a, const QuestEntity* b) {
        return a->creationIndex() < b->creationIndex();
    });
    ClearCards();
    for (QuestEntity* order : orders) {
        AddCard(*order);
    }
    SortCards();
}

void QuestsPanel::OnAnyActiveTownQuest(QuestEntity& quest) {
    if (quest.isOrder()) {
        // An order that is already listed can be announced again without getting a second card.
        if (!questMap.contains(quest.creationIndex())) {
            AddCard(quest);
            SortCards();
        }
    } else if (quest.isProgressionQuest()) {
        progressionQuest = &quest;
        OnPropertyChanged("CurrentProgressionQuest");
    }
}

void QuestsPanel::OnAnyActiveTownQuestRemoved(QuestEntity& quest) {
    const auto found = questMap.find(quest.creationIndex());
    if (found == questMap.end()) {
        return;
    }
    ListElementHandle* handle = found->second;
    // The entry goes at once although the card may still be hiding, so the same order can get a
    // new card meanwhile and a second removal notice finds nothing.
    questMap.erase(found);
    Engine::SceneObject* card = handle->go.Get();
    auto* animation = card != nullptr ? card->GetComponent<UIOrderAnimation>() : nullptr;
    Engine::Handle<Engine::SceneObject> cardHandle = card;
    std::weak_ptr<int> panel = alive;
    auto remove = [this, panel, handle, cardHandle] {
        // The panel may be gone, or its list cleared (and the handle reused) meanwhile.
        ListController* list = panel.expired() ? nullptr : listController.Get();
        if (list == nullptr || cardHandle.Get() == nullptr) {
            return;
        }
        if (handle->go.Get() == cardHandle.Get()) {
            for (int i = 0; i < list->Length(); ++i) {
                if (&list->Item(i) == handle) {
                    list->RemoveElement(*handle);
                    // Removal changes the list being walked, so the loop ends here.
                    return;
                }
            }
        }
    };
    if (animation != nullptr) {
        animation->Hide(remove);
    } else {
        remove();
    }
}

void QuestsPanel::OnCastleLevel(MetaEntity& /*entity*/, int /*level*/) {
    UpdateCastle();
}

void QuestsPanel::OnCastleProgression(MetaEntity& /*entity*/, int /*damaged*/) {
    UpdateCastle();
}

void QuestsPanel::UpdateCastle() {
    MetaEntity* entity = Contexts::sharedInstance().meta().castleLevelEntity();
    if (entity == nullptr) {
        return;
    }
    const int level = entity->castleLevel().level;
    maxHealth = CastleExtensions::GetCastleHealth(level);
    // With a maximum of 1000 and 300 damage the castle shows 700; without a progression component
    // the damage counts as 0.
    currentHealth =
        maxHealth - (entity->hasCastleProgression() ? entity->castleProgression().damaged : 0);
    currentHealthFormatted = UIHelper::FormatNumber(currentHealth);
    maxHealthFormatted = UIHelper::FormatNumber(maxHealth);
    castleLevel = level;
    // Announced only after all five fields are set, so a listener that reads another of them does
    // not meet a half-updated castle.
    OnPropertyChanged("CastleLevel");
    OnPropertyChanged("MaxHealth");
    OnPropertyChanged("CurrentHealth");
    OnPropertyChanged("CurrentHealthFormatted");
    OnPropertyChanged("MaxHealthFormatted");
}

void QuestsPanel::RegisterType() {
    auto builder = Engine::ComponentRegistry::Instance().Register<QuestsPanel>("QuestsPanel");
    RegisterFrameFields(builder);
    // Cards and castle values are not registered here: they come from OnBeforeAppear and the
    // listener callbacks.
    builder.Reference("listController", &QuestsPanel::listController);
}
