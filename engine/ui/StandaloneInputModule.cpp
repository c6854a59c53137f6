/*
 * Polls touch, mouse and keyboard state once per Process call and turns it into pointer and
 * navigation events. Each finger or mouse button has its own pointer data, kept between frames,
 * which is filled in, raycast and then passed through the press, move and drag steps in that
 * order. Navigation follows the pointers, so it acts on whatever selection they leave behind. The
 * repeat timing of held directions lives in consecutiveMoves, nextMoveTime and lastMoveVector,
 * which only the move step changes.
 */
#include "engine/ui/StandaloneInputModule.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace Engine::Ui {

namespace {

bool KeyDown(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) {
        if (Input::Instance().GetKeyDown(k)) {
            return true;
        }
    }
    return false;
}

bool KeyHeld(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) {
        if (Input::Instance().GetKey(k)) {
            return true;
        }
    }
    return false;
}

} // namespace

float StandaloneInputModule::GetAxisRaw(const std::string& name) {
    float value = 0;
    if (name == "Horizontal") {
        // Either key of a pair counts once, and opposite keys cancel out: D with the right arrow
        // gives 1, D with A gives 0.
        value += KeyHeld({KeyCode::RightArrow, KeyCode::D}) ? 1.0f : 0.0f;
        value -= KeyHeld({KeyCode::LeftArrow, KeyCode::A}) ? 1.0f : 0.0f;
    } else if (name == "Vertical") {
        value += KeyHeld({KeyCode::UpArrow, KeyCode::W}) ? 1.0f : 0.0f;
        value -= KeyHeld({KeyCode::DownArrow, KeyCode::S}) ? 1.0f : 0.0f;
    }
    return value;
}

bool StandaloneInputModule::GetButtonDown(const std::string& name) {
    if (name == "Submit") {
        return KeyDown({KeyCode::Return, KeyCode::KeypadEnter});
    }
    if (name == "Cancel") {
        return KeyDown({KeyCode::Escape});
    }
    return false;
}

void StandaloneInputModule::OnDisabled() {
    ClearPointers();
}

void StandaloneInputModule::Process() {
    EventSystem* system = GetEventSystem();
    if (system == nullptr) {
        return;
    }
    // The mouse is read only in frames where the touch step returns false, so one frame does not
    // drive both kinds of pointer.
    if (!ProcessTouchEvents()) {
        ProcessMouseEvent();
    }
    if (system->sendNavigationEvents) {
        // A move that some handler used takes the whole navigation turn, and submit and cancel are
        // not looked at in that frame. An unused or held-back move lets them through.
        const bool usedByMove = SendMoveEventToSelectedObject();
        if (!usedByMove) {
            SendSubmitEventToSelectedObject();
        }
    }
}

bool StandaloneInputModule::ProcessTouchEvents() {
    const Input& input = Input::Instance();
    if (input.TouchCount() == 0) {
        return false;
    }
    for (const Touch& touch : input.Touches()) {
        // Skipped before the multi-touch check, so an indirect touch does not take the place of
        // the single finger that is kept when allowMultiTouch is off.
        if (touch.type == TouchType::Indirect) {
            continue;
        }
        ProcessTouch(touch);
        if (!allowMultiTouch) {
            break;
        }
    }
    return true;
}

void StandaloneInputModule::ProcessTouch(const Touch& touch) {
    bool isNew = false;
    PointerEventData& data = GetOrCreatePointerData(touch.fingerId, isNew);
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // Must come before the position is overwritten, as it needs the previous one. A new or just
    // pressed finger has no earlier position to compare with, so its delta is zero.
    data.delta = isNew || pressed ? Vector2{} : touch.position - data.position;
    data.position = touch.position;
    data.button = PointerEventData::InputButton::Left;
    data.scrollDelta = {};
    RaycastPointer(data);
    if (pressed) {
        // A finger enters what it lands on before it presses it.
        HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.object.Get());
    }
    ProcessPress(data, pressed, released);
    // The finger is gone, so it leaves what it was over and its data is dropped after the press
    // step has seen the release. Returning here keeps the move and drag steps from running on a
    // removed pointer.
    if (released) {
        HandlePointerExitAndEnter(data, nullptr);
        RemovePointerData(touch.fingerId);
        return;
    }
    ProcessMove(data);
    ProcessDrag(data);
}

void StandaloneInputModule::ProcessMouseEvent() {
    const Input& input = Input::Instance();
    if (!input.MousePresent()) {
        return;
    }
    const Vector2 position = input.MousePosition();
    // The first reading has no previous position, so it gives a zero delta instead of a jump from
    // the initial lastMousePosition.
    const Vector2 delta = mouseSeen ? position - lastMousePosition : Vector2{};
    mouseSeen = true;
    lastMousePosition = position;

    bool isNew = false;
    PointerEventData& left = GetOrCreatePointerData(Constants::MOUSE_LEFT_ID, isNew);
    left.position = position;
    left.delta = delta;
    left.scrollDelta = input.MouseScrollDelta();
    left.button = PointerEventData::InputButton::Left;
    RaycastPointer(left);
    // Copied before any handler runs, so the right and middle buttons act on the same hit as the
    // left one without raycasting again.
    const RaycastResult hit = left.pointerCurrentRaycast;

    ProcessPress(left, input.GetMouseButtonDown(0), input.GetMouseButtonUp(0));
    ProcessMove(left);
    ProcessDrag(left);
    ProcessScroll(left);

    const int ids[] = {Constants::MOUSE_RIGHT_ID, Constants::MOUSE_MIDDLE_ID};
    // Here b is both the input button number and the InputButton value, so the two numberings must
    // agree. Move and scroll are left to the left pointer, which keeps them from being sent three
    // times.
    for (int b = 1; b <= 2; ++b) {
        PointerEventData& data = GetOrCreatePointerData(ids[b - 1], isNew);
        data.position = position;
        data.delta = delta;
        data.scrollDelta = {};
        data.button = static_cast<PointerEventData::InputButton>(b);
        data.pointerCurrentRaycast = hit;
        ProcessPress(data, input.GetMouseButtonDown(b), input.GetMouseButtonUp(b));
        ProcessDrag(data);
    }
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    EventSystem* system = GetEventSystem();
    SceneObject* selected = system->SelectedObject();
    if (selected == nullptr) {
        return false;
    }
    BaseEventData data(system);
    if (GetButtonDown(submitButton)) {
        ExecuteEvents::Execute(selected, data, &ISubmitHandler::OnSubmit);
    }
    if (GetButtonDown(cancelButton)) {
        // The selection is read again because the submit handler may have changed it; both buttons
        // can go down in the same frame.
        ExecuteEvents::Execute(system->SelectedObject(), data, &ICancelHandler::OnCancel);
    }
    return data.used;
}

bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    EventSystem* system = GetEventSystem();
    const Vector2 move{GetAxisRaw(horizontalAxis), GetAxisRaw(verticalAxis)};
    // Releasing the keys resets the count, so pressing the same direction again moves at once even
    // if nextMoveTime has not passed.
    if (move.x == 0 && move.y == 0) {
        consecutiveMoves = 0;
        return false;
    }
    const double now = Time::UnscaledTimeSinceStart();
    const bool sameDirection = move == lastMoveVector;
    // Only a repeat of the same direction has to wait; a changed direction goes through
    // immediately.
    if (sameDirection && consecutiveMoves > 0 && now < nextMoveTime) {
        return false;
    }
    // The lower limit keeps a zero or negative rate from dividing by zero or giving a negative
    // wait; a rate of 10 gives 0.1 seconds.
    const double wait =
        consecutiveMoves == 1 ? repeatDelay : 1.0 / std::max(0.001f, inputActionsPerSecond);
    AxisEventData data(system);
    data.moveVector = move;
    // A tie goes to the vertical axis: Right and Up held together give (1, 1), which becomes Up.
    data.moveDir = std::abs(move.x) > std::abs(move.y)
                       ? (move.x > 0 ? MoveDirection::Right : MoveDirection::Left)
                       : (move.y > 0 ? MoveDirection::Up : MoveDirection::Down);
    ExecuteEvents::Execute(system->SelectedObject(), data, &IMoveHandler::OnMove);
    consecutiveMoves = sameDirection ? consecutiveMoves + 1 : 1;
    lastMoveVector = move;
    nextMoveTime = now + (consecutiveMoves == 1 ? repeatDelay : wait);
    return data.used;
}

void StandaloneInputModule::RegisterType() {
    ComponentRegistry::Instance()
        .Register<StandaloneInputModule>("StandaloneInputModule")
        .Field("horizontalAxis", &StandaloneInputModule::horizontalAxis)
        .Field("verticalAxis", &StandaloneInputModule::verticalAxis)
        .Field("submitButton", &StandaloneInputModule::submitButton)
        .Field("cancelButton", &StandaloneInputModule::cancelButton)
        .Field("inputActionsPerSecond", &StandaloneInputModule::inputActionsPerSecond)
        .Field("repeatDelay", &StandaloneInputModule::repeatDelay)
        .Field("allowMultiTouch", &StandaloneInputModule::allowMultiTouch);
}

} // namespace Engine::Ui
