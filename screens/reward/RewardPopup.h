#pragma once
// The reward popup ("reward_popup"): the rewards as a chest opened by a tap. The chest appears
// and idles; a tap opens it, and its open clip's event flies the reward rows (objects first, then
// currencies) out of the chest into the list one after another; the next tap closes the popup,
// releasing each row's coins towards the counters, and `onClose` runs once it has closed. With
// `autoOpen` (or when neither the named chest nor the "default" one exists) the rows come at
// once, without a chest. The popup grants nothing: its caller has granted the rewards.

#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/lists/ListController.h"
#include "screens/records/RewardPopupProperties.h"
#include "screens/reward/RewardChestAnimation.h"
#include "ui_framework/frames/UIPopup.h"

class RewardPopup final : public Tolv::UISystem::UIPopup<RewardPopupProperties> {
public:
    class Constants {
    public:
        static constexpr float LIST_OFFSET = 110.0f;
        static constexpr float ROW_DELAY = 0.1f;
        static constexpr float ROW_SECONDS = 0.2f;
        static constexpr float HINT_FADE_SECONDS = 0.4f;
    };

    struct TitleData {
        std::string id;
        Engine::Handle<Engine::SceneObject> go;
    };

    /// Scene data: the rows (template 0 is the row), the two hints and the title decorations
    /// (their ids and, beside them in the same order, their nodes).
    Engine::Handle<Tolv::Framework::Utils::ListController> listController;
    Engine::Handle<Engine::Ui::CanvasGroup> tapToOpenText;
    Engine::Handle<Engine::Ui::CanvasGroup> tapToClaimText;
    std::vector<std::string> titleIds;
    std::vector<Engine::Handle<Engine::SceneObject>> titleObjects;

    RewardPopup() = default;
    RewardPopup(const RewardPopup& other)
        : UIPopup(other)
        , listController(other.listController)
        , tapToOpenText(other.tapToOpenText)
        , tapToClaimText(other.tapToClaimText)
        , titleIds(other.titleIds)
        , titleObjects(other.titleObjects) {}

    std::vector<TitleData> Titles() const;
    const std::vector<Engine::Handle<RewardChestAnimation>>& Chests() const { return chests; }
    /// The chest shown, or null (auto-open).
    RewardChestAnimation* CurrentChest() const { return currentChest.Get(); }
    bool IsOpened() const { return isOpened; }

    /// The tap handler: opens the chest, or closes the popup once it is open.
    void ClosePopup();
    /// Flies the rows into the list (the chest's event).
    void AnimateObjects(RewardChestAnimation& sender);

    static void RegisterType();

protected:
    void OnInitialized() override;
    void OnBeforeAppear() override;
    void OnAfterAppear() override;
    void OnBeforeDisappear() override;
    void OnAfterDisappear() override;

private:
    void FlyRows();
    void ShowChest(RewardChestAnimation& chest);
    void AddRows(const std::shared_ptr<RewardMap>& rewards);
    void StopTweens();
    static void SetAlpha(Engine::Ui::CanvasGroup* group, float alpha);
    static void FadeIn(Engine::Ui::CanvasGroup* group);

    std::vector<Engine::Handle<RewardChestAnimation>> chests;
    Engine::Handle<RewardChestAnimation> currentChest;
    bool isOpened = false;
    bool autoOpened = false;
    Engine::Subscription chestEvent;
    std::vector<Engine::Handle<Engine::SceneObject>> rowContents;
};
