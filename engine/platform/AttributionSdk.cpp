/*
 * Process-wide instance that turns each SDK call into a record and holds one pointer to the
 * conversion listener. Initialize stores the pointer without taking ownership and
 * DeliverConversionData calls through it, so a listener has to be removed with RemoveListener
 * before it is destroyed.
 */
#include "engine/platform/AttributionSdk.h"

namespace Engine::Platform {

AttributionSdk& AttributionSdk::Instance() {
    static AttributionSdk sdk;
    return sdk;
}

void AttributionSdk::Initialize(const std::string& devKey, const std::string& appId,
                                IConversionListener* receiver) {
    listener = receiver;
    recorder.Record("initialize", Json{{"dev_key_set", !devKey.empty()}, {"app_id", appId}});
}

void AttributionSdk::Start() {
    started = true;
    recorder.Record("start");
}

void AttributionSdk::SendEvent(const std::string& eventName, const EventValues& values) {
    Json valueObject = Json::object();
    for (const auto& [key, value] : values) {
        // A name given twice keeps its last value: ("a", "1") then ("a", "2") is recorded as a =
        // "2".
        valueObject[key] = value;
    }
    recorder.Record("send_event", Json{{"name", eventName}, {"values", std::move(valueObject)}});
}

void AttributionSdk::Log(const std::string& label, const std::string& text) {
    recorder.Record("log", Json{{"label", label}, {"text", text}});
}

void AttributionSdk::RemoveListener(const IConversionListener* gone) {
    // If B has replaced A as listener, a late removal of A leaves B in place.
    if (listener == gone) {
        listener = nullptr;
    }
}

void AttributionSdk::DeliverConversionData(const std::string& conversionData) {
    if (listener != nullptr) {
        listener->onConversionDataSuccess(conversionData);
    }
}

void AttributionSdk::Reset() {
    recorder.Clear();
    listener = nullptr;
    started = false;
}

} // namespace Engine::Platform
