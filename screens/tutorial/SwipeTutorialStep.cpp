/*
 * Counts entities leaving an ECS group, stores the running count in the player preferences and
 * sends the tutorial event when the count is high enough. Enter reads the stored count and
 * subscribes to the group and the finger input, after which OnEntityRemoved does the counting.
 * Exit, destruction and a repeated Enter all go through Unsubscribe, where `listening` turns
 * further calls into no-ops.
 */
#include "screens/tutorial/SwipeTutorialStep.h"

#include "data_model/generated/Contexts.h"
#include "data_model/generated/Game/GameMatcher.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/storage/PlayerPrefs.h"
#include "screens/tutorial/TutorialEvents.h"

using namespace DataModel;

SwipeTutorialStep::~SwipeTutorialStep() {
    Unsubscribe();
}

std::string SwipeTutorialStep::PreferenceKey(Type type) {
    return std::string(Constants::COLLECTED_KEY_PREFIX) + (type == Type::Unit ? "Unit" : "Item");
}

void SwipeTutorialStep::Enter(const std::string& /*id*/) {
    // Entering again without an Exit would otherwise add the finger handlers twice and lose the
    // pointer to the group observed before.
    Unsubscribe();
    Engine::PlayerPrefs& prefs = Engine::PlayerPrefs::Shared();
    currentCollect = prefs.GetInt(PreferenceKey(collectibleType), 0);
    prefs.Save();
    GameContext& game = Contexts::sharedInstance().game();
    group = &game.GetGroup(collectibleType == Type::Unit ? GameMatcher::Unit()
                                                         : GameMatcher::CollectibleCurrency());
    group->AddObserver(this);
    Engine::Input& input = Engine::Input::Instance();
    input.fingerDown.Add({this, &SwipeTutorialStep::OnFingerDown});
    input.fingerUp.Add({this, &SwipeTutorialStep::OnFingerUp});
    listening = true;
}

void SwipeTutorialStep::Exit() {
    Unsubscribe();
}

void SwipeTutorialStep::Unsubscribe() {
    if (!listening) {
        return;
    }
    listening = false;
    // The pointer is null here if the group detached first; the finger handlers still have to be
    // removed.
    if (group != nullptr) {
        group->RemoveObserver(this);
        group = nullptr;
    }
    Engine::Input& input = Engine::Input::Instance();
    input.fingerDown.Remove({this, &SwipeTutorialStep::OnFingerDown});
    input.fingerUp.Remove({this, &SwipeTutorialStep::OnFingerUp});
}

void SwipeTutorialStep::OnEntityRemoved(Engine::Ecs::Group<GameEntity>& /*group*/,
                                        GameEntity& /*entity*/, int /*index*/,
                                        Engine::Ecs::IComponent* /*component*/) {
    ++currentCollect;
    Engine::PlayerPrefs& prefs = Engine::PlayerPrefs::Shared();
    prefs.SetInt(PreferenceKey(collectibleType), currentCollect);
    prefs.Save();
    // Checked only on a removal, never in Enter: with a stored count of 4 and 3 required, entering
    // sends nothing, and the next removal makes 5 and sends the event. Further removals send it
    // again while the step is still subscribed.
    if (currentCollect >= requiredCollects) {
        TutorialEvents::NextButtonClicked.SendEvent(NextButtonClickedTutorialEventData{});
    }
}

// `listening` stays true, so a later Unsubscribe skips the detached group but still lets go of the
// input.
void SwipeTutorialStep::OnGroupDetached(Engine::Ecs::Group<GameEntity>& /*group*/) {
    group = nullptr;
}

void SwipeTutorialStep::OnFingerDown(const Engine::Finger& /*finger*/) {
    if (fingerAnimation) {
        fingerAnimation->SetActive(false);
    }
}

void SwipeTutorialStep::OnFingerUp(const Engine::Finger& /*finger*/) {
    if (fingerAnimation) {
        fingerAnimation->SetActive(true);
    }
}
