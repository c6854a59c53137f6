#pragma once
// The dialogue popup ("dialogue_popup"): plays a dialogue asset line by line. Each line shows
// its actor's picture for the line's emotion on the left, or mirrored on the right, and types
// its text at 50 visible characters a second. A tap while a line types shows it whole; the next
// tap goes to the next line, and on the last line closes the popup.

#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/popups/DialogueSO.h"
#include "screens/records/DialoguePopupProperties.h"
#include "ui_framework/frames/UIPopup.h"

class DialoguePopup final : public Tolv::UISystem::UIPopup<DialoguePopupProperties> {
public:
    class Constants {
    public:
        static constexpr float CHARACTERS_PER_SECOND = 50.0f;
        static constexpr const char* TEST_DIALOGUE = "Dialogues/TestDialogue";
        static constexpr const char* TEST_COMMAND = "dialogue_test";
    };

    // Set in the layout.
    Engine::Handle<Engine::SceneObject> backgroundContainer;
    Engine::Handle<Engine::SceneObject> leftContainer;
    Engine::Handle<Engine::SceneObject> rightContainer;
    Engine::Handle<Engine::Ui::Button> nextButton;
    Engine::Handle<Engine::Ui::Text> text;

    DialoguePopup() = default;
    DialoguePopup(const DialoguePopup& other)
        : UIPopup(other)
        , backgroundContainer(other.backgroundContainer)
        , leftContainer(other.leftContainer)
        , rightContainer(other.rightContainer)
        , nextButton(other.nextButton)
        , text(other.text) {}

    /// The next button: completes a typing line, else advances (closing after the last line).
    void OnNextButtonClicked();
    void ShowCurrentDialogueLine();

    int CurrentLineIndex() const { return currentLineIndex; }
    bool IsTyping() const { return activeTextTween.IsActive(); }
    Engine::SceneObject* ActorVisual() const { return actorVisual.Get(); }

    /// Shows the popup with the dialogue at a resource path when it loads and has lines;
    /// otherwise an error line, nothing shown, and false.
    static bool Play(const std::string& dialoguePath);
    /// The developer command "dialogue_test": plays "Dialogues/TestDialogue".
    static void DialogueTest();

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnBeforeAppear() override;
    void OnAfterAppear() override;
    void OnAfterDisappear() override;

private:
    void ReturnActor();

    std::shared_ptr<const DialogueSO> dialogue;
    int currentLineIndex = 0;
    Engine::Handle<Engine::SceneObject> actorVisual;
    Engine::TweenHandle activeTextTween;
    Engine::Handle<Engine::SceneObject> currentBackground;
    Engine::Subscription nextClicked;
};
