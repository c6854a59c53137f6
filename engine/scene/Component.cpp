/*
 * Ties a component to the scene manager and the frame driver, which keep the lists and run the
 * passes. Changes of the enabled flag are passed to the scene manager, and routines go to the
 * current driver with the component as their owner. The transform accessors need an attached
 * component, while SetEnabled and StartRoutine also handle one without an owner.
 */
#include "engine/scene/Component.h"

#include "engine/core/EngineLog.h"
#include "engine/core/FrameDriver.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

Component::~Component() {
    // The start queue would otherwise keep an entry for a destroyed component.
    if (inStartQueue) {
        SceneManager::Instance().ForgetQueued(*this);
    }
}

// Reaching this body shows the type has no override, so each instance costs one empty call.
void Component::OnUpdate() {
    noUpdate = true;
    SceneManager::Instance().SkipInPasses(*this);
}

void Component::OnFixedUpdate() {
    noFixedUpdate = true;
    SceneManager::Instance().SkipInPasses(*this);
}

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

RectTransform* Component::GetRectTransform() const {
    return owner->GetRectTransform();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Stored first, because UpdateLife receives the component and not the new value; an unattached
    // component just keeps the flag.
    enabled = value;
    if (owner != nullptr && !destroying) {
        SceneManager::Instance().UpdateLife(*this, owner->GetScene() != nullptr &&
                                                       owner->IsActiveInHierarchy());
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    FrameDriver* driver = FrameDriver::Current();
    const std::string objectName = owner != nullptr ? owner->Name() : std::string("(none)");
    // Allowed from OnCreated on, before OnEnabled has run, as long as the object is active.
    const bool objectActive =
        owner != nullptr && owner->GetScene() != nullptr && owner->IsActiveInHierarchy();
    if (!objectActive || !enabled || destroying) {
        EngineLog::LogError("Routine not started: the object '" + objectName + "' is not active");
        return {};
    }
    if (driver == nullptr) {
        EngineLog::LogError("Routine not started on '" + objectName +
                            "': no frame driver is running");
        return {};
    }
    // StopAllRoutines later finds the routine by this owner pointer.
    return driver->Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    handle.Stop();
}

void Component::StopAllRoutines() {
    if (FrameDriver* driver = FrameDriver::Current()) {
        driver->Routines().StopOwnedBy(this);
    }
}

std::string Component::TypeName() const {
    // typeid of the dereferenced pointer gives the derived type, not Component.
    const ComponentRegistry::TypeInfo* info = ComponentRegistry::Instance().Find(typeid(*this));
    return info != nullptr ? info->name : std::string();
}

} // namespace Engine
