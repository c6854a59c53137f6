#pragma once
// Base of the components that turn input into UI events for the event system on their object.

#include "engine/scene/Component.h"

namespace Engine::Ui {

class EventSystem;

class BaseInputModule : public Component {
public:
    /// One frame of input to events.
    virtual void Process() = 0;
    /// Whether the pointer of that id is over a UI object now.
    virtual bool IsPointerOverGameObject(int pointerId) const = 0;
    EventSystem* GetEventSystem() const;
};

} // namespace Engine::Ui
