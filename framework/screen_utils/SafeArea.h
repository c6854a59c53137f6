#pragma once
// Fits a UI panel to the device's safe area when it is created, waits up to one second for the
// platform to report a settled safe area and fits it again, and prints the screen's size, safe
// area and cutouts for the developer console command "safe_area".

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/RectTransform.h"

namespace Tolv::Framework::Utils {

class SafeArea : public Engine::Component {
public:
    class Constants {
    public:
        static constexpr double SETTLE_TIMEOUT = 1.0;
    };

    /// A simulated device: its safe area as fractions of the screen, upright and turned.
    struct SimData {
        std::string device;
        Engine::Rect portraitRect;
        Engine::Rect landscapeRect;
    };

    /// Simulated devices, used only inside the development environment while Simulator names one.
    std::vector<SimData> devices{
        {"iPhoneX", {0, 0.04187192f, 1, 0.9039409f}, {0.054187194f, 0.056f, 0.89162564f, 0.944f}}};
    /// Name of the simulated device; empty unless a developer sets it. Process-wide: clearing it
    /// is its reset, which test fixtures that set it call in SetUp and TearDown.
    static inline std::string Simulator;

    /// Fits the panel when the safe area differs from the one fitted last.
    void Refresh();
    Engine::Rect LastSafeArea() const { return lastSafeArea; }

    /// The body of the console command "safe_area": "Size: (w, h)", "Safe Area: <rect>",
    /// "Cutout Count: <n>" and one "Cutout: <rect>" per cutout, written to the console's buffer.
    static void PrintSafeArea();

    /// Registers the component type for object trees ("SafeArea"). It also registers itself when
    /// this file is linked; a program that only places it in layouts calls this at start-up.
    static void RegisterType();

protected:
    void OnCreated() override;

private:
    Engine::Rect ReadSafeArea() const;
    void ApplySafeArea(Engine::Rect area);
    static bool IsSettled(Engine::Rect area);
    static Engine::Routine Settle(Engine::Handle<SafeArea> self);

    Engine::RectTransform* panel = nullptr;
    Engine::Rect lastSafeArea{};
};

} // namespace Tolv::Framework::Utils
