/*
 * Shows a set of rewards as list rows that fly out of a chest, or out of the popup itself when
 * there is no chest to open. OnBeforeAppear resets the state, picks chest and title and adds the
 * rows with their contents hidden. FlyRows then reveals them, started by the chest's event or,
 * when opened automatically, by OnAfterAppear. Taps go to ClosePopup, where isOpened decides
 * between opening and closing. On the way out the rows are collected first, and the list is
 * cleared only after the popup has disappeared.
 */
#include "screens/reward/RewardPopup.h"

#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/debug/Dbg.h"
#include "screens/reward/RewardViewModel.h"

using Tolv::Framework::Utils::Dbg;
using Tolv::Framework::Utils::ListController;

// Pairs ids and objects by index. With three ids and two objects the third title gets an empty
// handle; objects beyond the last id are ignored.
std::vector<RewardPopup::TitleData> RewardPopup::Titles() const {
    std::vector<TitleData> titles;
    for (std::size_t i = 0; i < titleIds.size(); ++i) {
        titles.push_back({titleIds[i], i < titleObjects.size()
                                           ? titleObjects[i]
                                           : Engine::Handle<Engine::SceneObject>()});
    }
    return titles;
}

void RewardPopup::OnInitialized() {
    chests.clear();
    for (RewardChestAnimation* chest :
         GetSceneObject().GetComponentsBelow<RewardChestAnimation>(true)) {
        chests.emplace_back(chest);
    }
}

void RewardPopup::SetAlpha(Engine::Ui::CanvasGroup* group, float alpha) {
    if (group != nullptr) {
        // A fade still running would overwrite the alpha set here on its next step.
        Engine::Tweens::Kill(group);
        group->alpha = alpha;
    }
}

// Fades from the current alpha up to 1, so callers that want a full fade set it to 0 first.
void RewardPopup::FadeIn(Engine::Ui::CanvasGroup* group) {
    if (group == nullptr) {
        return;
    }
    Engine::Tweens::Bind<float>(
        *group, [](Engine::Ui::CanvasGroup& g) { return g.alpha; },
        [](Engine::Ui::CanvasGroup& g, float a) { g.alpha = a; }, 1.0f,
        Constants::HINT_FADE_SECONDS);
}

void RewardPopup::ShowChest(RewardChestAnimation& chest) {
    currentChest = &chest;
    chest.GetSceneObject().SetActive(true);
    chest.Appear();
}

void RewardPopup::OnBeforeAppear() {
    // A copy, with the default values when the popup was opened without a record.
    const RewardPopupProperties record = Properties() ? *Properties() : RewardPopupProperties{};
    SetAlpha(tapToClaimText.Get(), 0.0f);
    SetAlpha(tapToOpenText.Get(), 0.0f);
    isOpened = false;
    chestEvent.Reset();
    currentChest.Reset();
    // Must come before the list is cleared, while the contents of the previous showing are still
    // held in rowContents.
    StopTweens();
    if (ListController* list = listController.Get()) {
        list->ClearList();
    }

    // Kept apart from the record because it can also become true below, when no chest is found.
    autoOpened = record.autoOpen;
    if (!autoOpened) {
        FadeIn(tapToOpenText.Get());
        for (const Engine::Handle<RewardChestAnimation>& handle : chests) {
            if (RewardChestAnimation* chest = handle.Get()) {
                // The first chest with the wanted id wins; a second one with the same id is hidden
                // like the rest.
                if (!currentChest && chest->ID() == record.chestVisual) {
                    ShowChest(*chest);
                } else {
                    chest->GetSceneObject().SetActive(false);
                }
            }
        }
        // An unknown id falls back to the default chest, which the loop above has just hidden and
        // ShowChest activates again.
        if (!currentChest) {
            for (const Engine::Handle<RewardChestAnimation>& handle : chests) {
                RewardChestAnimation* chest = handle.Get();
                if (chest != nullptr &&
                    chest->ID() == RewardPopupProperties::Constants::DEFAULT_VISUAL) {
                    ShowChest(*chest);
                    break;
                }
            }
        }
        if (RewardChestAnimation* chest = currentChest.Get()) {
            chestEvent = chest->OnAnimateObjects.Subscribe(
                [this](RewardChestAnimation& sender) { AnimateObjects(sender); });
        } else {
            // Nothing to open: the rewards show at once rather than never.
            Dbg::LogWarning("The reward popup has no chest \"" + record.chestVisual +
                            "\" and no \"default\" one; it opens at once");
            autoOpened = true;
        }
    }

    for (const TitleData& title : Titles()) {
        if (Engine::SceneObject* node = title.go.Get()) {
            node->SetActive(title.id == record.titleVisual);
        }
    }

    // The order of these calls sets the row indices and with them the flight order: two objects
    // and one currency fly as rows 0, 1 and 2.
    AddRows(record.objects);
    AddRows(record.currencies);

    // Tested again rather than joined to the branch above, since a missing chest may have switched
    // to automatic opening. With isOpened set here, the first tap closes the popup.
    if (autoOpened) {
        currentChest.Reset();
        chestEvent.Reset();
        for (const Engine::Handle<RewardChestAnimation>& handle : chests) {
            if (RewardChestAnimation* chest = handle.Get()) {
                chest->GetSceneObject().SetActive(false);
            }
        }
        isOpened = true;
        SetAlpha(tapToOpenText.Get(), 0.0f);
    }
}

void RewardPopup::AddRows(const std::shared_ptr<RewardMap>& rewards) {
    ListController* list = listController.Get();
    if (!rewards || list == nullptr || list->templates.empty()) {
        return;
    }
    for (const auto& [rewardId, data] : *rewards) {
        // The create callback refers to the map's own entries, so the map must stay alive and
        // unchanged until the row has been made.
        list->AddElement()
            .OnCreate([&rewardId, &data](Engine::SceneObject* row) {
                if (row == nullptr) {
                    return;
                }
                if (auto* viewModel = row->GetComponent<RewardViewModel>()) {
                    viewModel->Initialize(RewardViewModel::Argument(rewardId, data));
                }
                const std::vector<Engine::SceneObject*> children = row->Children();
                // Only the first child is hidden; the row itself stays as it is, and FlyRows later
                // moves and reveals that same child.
                if (!children.empty()) {
                    children.front()->SetActive(false);
                }
            })
            .OnDestroy([](Engine::SceneObject* row) {
                if (auto* viewModel =
                        row != nullptr ? row->GetComponent<RewardViewModel>() : nullptr) {
                    viewModel->Destroy();
                }
            });
    }
}

void RewardPopup::OnAfterAppear() {
    // No chest event will come in this case, so the flight starts as soon as the popup is fully
    // shown.
    if (autoOpened) {
        FlyRows();
    }
}

void RewardPopup::AnimateObjects(RewardChestAnimation& /*sender*/) {
    FlyRows();
}

void RewardPopup::FlyRows() {
    ListController* list = listController.Get();
    if (list == nullptr) {
        return;
    }
    const RewardChestAnimation* chest = currentChest.Get();
    const Engine::SceneObject* spawn = chest != nullptr ? chest->SpawnPoint() : nullptr;
    // Without a chest or a spawn point the rewards start from the popup's own position.
    const Engine::Vector3 start =
        (spawn != nullptr ? *spawn : GetSceneObject()).GetTransform().Position();
    const float offset = chest != nullptr ? Constants::LIST_OFFSET : 0.0f;
    if (Engine::RectTransform* rect = list->GetSceneObject().GetRectTransform()) {
        rect->anchoredPosition = {0.0f, offset};
    }
    // Ends the flights of an earlier call and empties rowContents, which the loop below fills
    // again.
    StopTweens();
    for (int i = 0; i < list->Length(); ++i) {
        Engine::SceneObject* row = list->Item(i).go.Get();
        const std::vector<Engine::SceneObject*> children =
            row != nullptr ? row->Children() : std::vector<Engine::SceneObject*>{};
        if (children.empty()) {
            continue;
        }
        Engine::SceneObject& content = *children.front();
        // Placed in world space at the start, then moved to local zero, which is its resting place
        // in the row whatever the list's layout.
        content.GetTransform().SetPosition(start);
        content.GetTransform().SetLocalScale({0, 0, 0});
        content.SetActive(false);
        // The delay follows the row index, so row 0 starts at once and row 3 after three delays. A
        // row skipped for having no children still uses up its turn.
        const float delay = static_cast<float>(i) * Constants::ROW_DELAY;
        const Engine::Handle<Engine::SceneObject> shown(&content);
        Engine::Tweens::LocalMove(content, {0, 0, 0}, Constants::ROW_SECONDS)
            .SetDelay(delay)
            .OnStart([shown] {
                if (Engine::SceneObject* node = shown.Get()) {
                    node->SetActive(true);
                }
            });
        Engine::Tweens::Scale(content, {1, 1, 1}, Constants::ROW_SECONDS).SetDelay(delay);
        rowContents.push_back(shown);
    }
    SetAlpha(tapToClaimText.Get(), 0.0f);
    FadeIn(tapToClaimText.Get());
}

// The first tap plays the chest's open clip and sets isOpened; the next one closes. As the flag is
// set at the tap and not when the rewards fly, a quick second tap closes the popup while the clip
// is still running.
void RewardPopup::ClosePopup() {
    if (isOpened) {
        Close();
        return;
    }
    if (RewardChestAnimation* chest = currentChest.Get()) {
        chest->Open();
    }
    isOpened = true;
    SetAlpha(tapToOpenText.Get(), 0.0f);
}

void RewardPopup::OnBeforeDisappear() {
    // Dropped first, so that an open clip still playing cannot start the flights while the popup
    // is closing.
    chestEvent.Reset();
    ListController* list = listController.Get();
    if (list == nullptr) {
        return;
    }
    for (int i = 0; i < list->Length(); ++i) {
        Engine::SceneObject* row = list->Item(i).go.Get();
        if (auto* viewModel = row != nullptr ? row->GetComponent<RewardViewModel>() : nullptr) {
            // Done here because the rows still exist; OnAfterDisappear clears them.
            viewModel->Collect();
        }
    }
}

void RewardPopup::OnAfterDisappear() {
    StopTweens();
    if (ListController* list = listController.Get()) {
        list->ClearList();
    }
    // The callback is copied and called last, after the tweens and rows are gone, so it does not
    // depend on the record staying unchanged while it runs.
    const std::function<void()> onClose = Properties() ? Properties()->onClose : nullptr;
    if (onClose) {
        onClose();
    }
}

void RewardPopup::StopTweens() {
    // Rows go back to the list's pool: a row's tweens must not run on into its next showing.
    for (const Engine::Handle<Engine::SceneObject>& handle : rowContents) {
        if (Engine::SceneObject* content = handle.Get()) {
            Engine::Tweens::Kill(content);
        }
    }
    rowContents.clear();
}

void RewardPopup::RegisterType() {
    auto builder = Engine::ComponentRegistry::Instance().Register<RewardPopup>("RewardPopup");
    RegisterFrameFields(builder);
    builder.Reference("listController", &RewardPopup::listController)
        .Reference("tapToOpenText", &RewardPopup::tapToOpenText)
        .Reference("tapToClaimText", &RewardPopup::tapToClaimText)
        .Field("titleIds", &RewardPopup::titleIds)
        .Reference("titleObjects", &RewardPopup::titleObjects);
    auto& methods = Engine::ComponentMethods::Instance();
    // Both can be called by name: ClosePopup goes through the opening step first, Close does not.
    methods.Register<RewardPopup>("ClosePopup", &RewardPopup::ClosePopup);
    methods.Register<RewardPopup>("Close", &RewardPopup::Close);
}
