#include "screens/popups/DialoguePopup.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/tween/Tweens.h"
#include "framework/pools/SceneObjectPool.h"
#include "screens/ids/UIViews.h"

using Tolv::Framework::Utils::SceneObjectPool;

namespace {

// Used by Play before anything is shown and by OnBeforeAppear on the asset it loads itself. Only
// the empty list is logged here, so a failed load does not produce a second error line.
bool Playable(const std::shared_ptr<const DialogueSO>& dialogue, const std::string& path) {
    if (!dialogue) {
        return false; // the loader has said why
    }
    if (dialogue->lines.empty()) {
        Engine::EngineLog::LogError("The dialogue " + path + " has no lines to play");
        return false;
    }
    return true;
}

} // namespace

void DialoguePopup::OnCreated() {
    if (Engine::Ui::Button* button = nextButton.Get()) {
        nextClicked = button->onClick.listeners.Subscribe([this] { OnNextButtonClicked(); });
    }
}

void DialoguePopup::OnDestroyed() {
    // Both the click subscription and the tween's completion callback capture this, so they must
    // end with the popup.
    nextClicked.Reset();
    activeTextTween.Kill();
}

void DialoguePopup::OnBeforeAppear() {
    const std::string path = Properties() ? Properties()->dialogueAsset : std::string();
    dialogue = DialogueSO::Load(path);
    if (!Playable(dialogue, path)) {
        // Closed as soon as the appear completes; nothing is shown meanwhile.
        dialogue = nullptr;
        if (Engine::Ui::Text* label = text.Get()) {
            label->SetText({});
        }
        return;
    }
    if (!dialogue->background.empty()) {
        Engine::SceneObject* background =
            Engine::SceneTemplates::Instantiate(dialogue->background, backgroundContainer.Get());
        if (background != nullptr) {
            // Puts the background at the container's origin, unrotated, whatever the template
            // stores; its scale is left alone.
            background->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            background->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
            currentBackground = background;
        }
    }
    currentLineIndex = 0;
    ShowCurrentDialogueLine();
}

void DialoguePopup::OnAfterAppear() {
    if (!dialogue) {
        Close();
    }
}

void DialoguePopup::OnAfterDisappear() {
    if (Engine::SceneObject* background = currentBackground.Get()) {
        Engine::SceneObject::Destroy(background);
    }
    currentBackground.Reset();
}

void DialoguePopup::ReturnActor() {
    if (Engine::SceneObject* actor = actorVisual.Get()) {
        SceneObjectPool::Instance().PoolSceneObject(actor);
    }
    actorVisual.Reset();
}

void DialoguePopup::ShowCurrentDialogueLine() {
    // The old tween writes to the same label, so left running it would change how much of the new
    // line is visible.
    if (activeTextTween.IsActive()) {
        activeTextTween.Kill(true);
    }
    activeTextTween = {};
    ReturnActor();
    // This method is public and can be called at any index, so the range is checked here too. Out
    // of range, the old picture is already gone but the old text stays.
    if (!dialogue || currentLineIndex < 0 ||
        static_cast<std::size_t>(currentLineIndex) >= dialogue->lines.size()) {
        return;
    }
    const DialogueLine& line = dialogue->lines[static_cast<std::size_t>(currentLineIndex)];
    const bool right = line.actorPosition == ActorPosition::Right;
    Engine::SceneObject* container = right ? rightContainer.Get() : leftContainer.Get();

    const std::optional<std::string> visual =
        line.actor ? line.actor->GetActorEmotionResource(line.actorEmotion) : std::nullopt;
    // A missing actor or an emotion the actor lacks costs only the picture: the error is logged
    // and the text below is typed all the same.
    if (!visual) {
        Engine::EngineLog::LogError("No visual for " + line.actorEmotion + " emotion of " +
                                    (line.actor ? line.actor->actorName : std::string()) + "!");
    } else if (Engine::SceneObject* actor = SceneObjectPool::Instance().GetSceneObject(*visual)) {
        actor->SetParent(container, false);
        actor->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        // The scale is set for the left side too, because a pooled picture may still be mirrored
        // from an earlier line on the right.
        actor->GetTransform().SetLocalScale({right ? -1.0f : 1.0f, 1.0f, 1.0f});
        actor->SetActive(true);
        actorVisual = actor;
    }

    Engine::Ui::Text* label = text.Get();
    if (label == nullptr) {
        return;
    }
    label->SetText(line.text);
    // Hides the text at once instead of at the tween's first step, and gives the tween its
    // starting value of 0.
    label->maxVisibleCharacters = 0;
    // Tags are not drawn, so only the characters shown count: typing ends with the last one.
    const int length = label->CharacterCount();
    // With nothing to type no tween is started, so the next click moves straight on.
    if (length == 0) {
        return;
    }
    const Engine::Handle<Engine::Ui::Text> target(label);
    // The duration grows with the length, which keeps the typing speed constant: 120 visible
    // characters take 120 / 50 = 2.4 seconds. The callbacks use the label without a null check and
    // so depend on SetLink tying the tween to the label's life.
    activeTextTween =
        Engine::Tweens::To<int>(
            [target] { return target.Get()->maxVisibleCharacters; },
            [target](const int& shown) { target.Get()->maxVisibleCharacters = shown; }, length,
            static_cast<float>(length) / Constants::CHARACTERS_PER_SECOND)
            .SetEase(Engine::TweenEase::Linear())
            .SetLink(*label)
            .OnComplete([this] { activeTextTween = {}; });
}

void DialoguePopup::OnNextButtonClicked() {
    if (activeTextTween.IsActive()) {
        activeTextTween.Kill(true);
        activeTextTween = {};
        return;
    }
    // With 3 lines, index 1 moves on to 2 and index 2 closes. The size is cast to int before
    // subtracting, since an unsigned 0 - 1 would wrap to a huge number.
    if (!dialogue || currentLineIndex >= static_cast<int>(dialogue->lines.size()) - 1) {
        Close();
        return;
    }
    ++currentLineIndex;
    ShowCurrentDialogueLine();
}

// Loads the asset just to decide whether it can be played. The record carries only the path, and
// the popup loads the dialogue again when it appears.
bool DialoguePopup::Play(const std::string& dialoguePath) {
    if (!Playable(DialogueSO::Load(dialoguePath), dialoguePath)) {
        return false;
    }
    UIViews::Popup::Dialogue.Show([dialoguePath](std::shared_ptr<DialoguePopupProperties> record) {
        if (record) {
            record->dialogueAsset = dialoguePath;
        }
        return record;
    });
    return true;
}

void DialoguePopup::DialogueTest() {
    Play(Constants::TEST_DIALOGUE);
}

void DialoguePopup::RegisterType() {
    auto builder = Engine::ComponentRegistry::Instance().Register<DialoguePopup>("DialoguePopup");
    RegisterFrameFields(builder);
    builder.Reference("backgroundContainer", &DialoguePopup::backgroundContainer)
        .Reference("leftContainer", &DialoguePopup::leftContainer)
        .Reference("rightContainer", &DialoguePopup::rightContainer)
        .Reference("nextButton", &DialoguePopup::nextButton)
        .Reference("text", &DialoguePopup::text);
    Engine::ComponentMethods::Instance().Register<DialoguePopup>(
        "OnNextButtonClicked", &DialoguePopup::OnNextButtonClicked);
}
