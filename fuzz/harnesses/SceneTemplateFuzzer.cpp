// Scene templates: any JSON object tree of drawing and UI components is built into a live scene,
// stepped and drawn for a few frames and destroyed, without a crash, a leak or undefined
// behaviour; what cannot be built is logged and left out.

#include <cstdint>
#include <memory>

#include "engine/core/FrameDriver.h"
#include "engine/records/Json.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/ui/UiComponents.h"
#include "fuzz/FuzzInput.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::RenderComponents::Register();
    Engine::Ui::UiComponents::Register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Json tree;
    try {
        tree = Engine::ParseJson(Tolv::Fuzz::AsText(data, size));
    } catch (const std::exception&) {
        return 0;
    }
    if (!tree.is_object()) {
        return 0;
    }
    Engine::SceneManager::Instance().Reset();
    Engine::FrameDriver driver;
    // A small screen keeps each drawn frame cheap.
    Engine::Renderer::Settings settings;
    settings.width = 64;
    settings.height = 96;
    Engine::Renderer renderer(settings);
    renderer.Attach(driver);
    try {
        Engine::SceneObject* object = Engine::SceneTemplates::InstantiateTree(tree);
        driver.StepFrames(3, FRAME);
        if (object != nullptr) {
            Engine::SceneObject::Destroy(object);
        }
        driver.StepFrames(2, FRAME);
    } catch (const std::exception&) {
        // A component may refuse what it was given; the scene must still come down cleanly.
    }
    Engine::SceneManager::Instance().Reset();
    return 0;
}
