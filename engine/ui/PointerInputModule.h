#pragma once
// The pointer half of an input module: one event record per pointer (mouse buttons, touches),
// and the rules that turn presses, moves and releases into enter, exit, down, up, click, drag,
// drop and scroll events.

#include <map>
#include <memory>
#include <vector>

#include "engine/ui/BaseInputModule.h"
#include "engine/ui/EventData.h"

namespace Engine::Ui {

class PointerInputModule : public BaseInputModule {
public:
    class Constants {
    public:
        static constexpr int MOUSE_LEFT_ID = -1;
        static constexpr int MOUSE_RIGHT_ID = -2;
        static constexpr int MOUSE_MIDDLE_ID = -3;
        /// Presses closer in time than this count as one more click.
        static constexpr double MULTI_CLICK_SECONDS = 0.3;
    };

    PointerInputModule() = default;
    /// A copy starts with no pointers.
    PointerInputModule(const PointerInputModule& other) : BaseInputModule(other) {}
    PointerInputModule& operator=(const PointerInputModule&) = delete;

    bool IsPointerOverGameObject(int pointerId) const override;
    /// The record of a pointer, or null while it has none.
    PointerEventData* GetPointerData(int pointerId) const;

protected:
    PointerEventData& GetOrCreatePointerData(int pointerId, bool& isNew);
    void RemovePointerData(int pointerId);
    /// Raycasts at the record's position and keeps the top-most hit.
    void RaycastPointer(PointerEventData& data);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void ProcessScroll(PointerEventData& data);
    /// Sends exit to what the pointer left and enter to what it entered, up to their common
    /// ancestor.
    void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter);
    /// A press on something that is not the selection clears the selection.
    void DeselectIfSelectionChanged(SceneObject* current);
    void ClearPointers();

private:
    std::map<int, std::unique_ptr<PointerEventData>> pointers;
    std::vector<RaycastResult> hits;
};

} // namespace Engine::Ui
