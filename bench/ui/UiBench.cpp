// UI costs on the game's 1080 x 1920 headless screen: laying out and drawing a screen of 300
// elements (a column of 100 rows, each a row group holding an icon and a label with an inline
// sprite), and dispatching one pointer move across it (raycast through every graphic, exit and
// enter events).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;
using namespace Engine::Ui;

constexpr int ROWS = 100;
constexpr float ROW_HEIGHT = 17.0f; // 100 rows and their spacing fit the 1880 units left
constexpr float SPACING = 1.0f;

/// Counts the pointer entering its row.
class EnterCounter : public Component, public IPointerEnterHandler {
public:
    // One tally shared by the counters on all rows, so the benchmark can read it without going
    // through a row. It outlives a run and has to be zeroed before counting.
    static int& Count() {
        static int count = 0;
        return count;
    }
    void OnPointerEnter(PointerEventData&) override { ++Count(); }
};

struct Screen {
    SceneObject* root = nullptr;
    SceneObject* column = nullptr;
    std::vector<SceneObject*> rows;
};

SceneObject* Element(const std::string& name, SceneObject* parent) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->AddRectTransform();
    return object;
}

// 100 rows x (row, icon, label) = 300 elements under one canvas.
Screen BuildScreen() {
    Screen s;
    s.root = SceneObject::Create("Canvas");
    s.root->AddRectTransform();
    // One canvas unit is one screen pixel in this mode, which lets RowTop's results be compared
    // with layout rectangles and pixel rows directly.
    s.root->AddComponent<Canvas>().scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    s.root->AddComponent<GraphicRaycaster>();
    s.column = Element("Column", s.root);
    // Stretched over the canvas with 20 units kept free on each side: on a 1080 x 1920 screen the
    // column is 1040 wide and 1880 high.
    RectLayout::Stretch(*s.column->GetRectTransform(), {0, 0}, {1, 1}, {20, 20}, {-20, -20});
    auto& group = s.column->AddComponent<VerticalLayoutGroup>();
    group.spacing = SPACING;
    group.childControlWidth = group.childControlHeight = true;
    // Rows keep their preferred 17 units. Were the spare height shared out, the 81 units left over
    // (1880 - 1799) would spread the rows and RowTop would no longer match.
    group.childForceExpandHeight = false;
    const auto icon = SpriteAtlas::FindSprite("Currencies#Gold");
    for (int i = 0; i < ROWS; ++i) {
        SceneObject* row = Element("Row" + std::to_string(i), s.column);
        row->AddComponent<Ui::Image>().color = {0.9f, 0.85f, 0.7f, 1.0f};
        row->AddComponent<LayoutElement>().preferredHeight = ROW_HEIGHT;
        row->AddComponent<EnterCounter>();
        auto& rowGroup = row->AddComponent<HorizontalLayoutGroup>();
        rowGroup.spacing = 8;
        rowGroup.childControlWidth = rowGroup.childControlHeight = true;
        rowGroup.childForceExpandWidth = rowGroup.childForceExpandHeight = false;
        SceneObject* iconObject = Element("Icon", row);
        auto& image = iconObject->AddComponent<Ui::Image>();
        image.sprite = icon;
        // Left out of raycasts, as the label is, so that the row's own image is what the pointer
        // hits and the row's EnterCounter is notified.
        image.raycastTarget = false;
        auto& iconSize = iconObject->AddComponent<LayoutElement>();
        iconSize.preferredWidth = ROW_HEIGHT;
        SceneObject* label = Element("Label", row);
        auto& text = label->AddComponent<Text>();
        text.fontSize = 14;
        text.color = {0.2f, 0.1f, 0.05f, 1.0f};
        text.raycastTarget = false;
        text.SetText("Order " + std::to_string(i) + " <sprite name=\"Gold\"> " +
                     std::to_string(i * 25));
        label->AddComponent<LayoutElement>().flexibleWidth = 1;
        s.rows.push_back(row);
    }
    return s;
}

struct World {
    // The renderer member is built before this body and destroyed after the destructor's, so it
    // exists during both clean-ups. Clearing at both ends keeps one benchmark's objects out of the
    // next.
    World() {
        SceneManager::Instance().Reset();
        LayoutRebuilder::Clear();
        SceneObject* eye = SceneObject::Create("Camera");
        eye->GetTransform().SetPosition({0, 0, -10});
        eye->AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    }
    ~World() {
        SceneManager::Instance().Reset();
        LayoutRebuilder::Clear();
    }
    Renderer renderer;
};

// The top of row `i` on the screen when the column is laid out from the top.
float RowTop(const Renderer& renderer, int i) {
    // Screen y grows upwards, so rows count down from the top inset of 20. At height 1920, row 0
    // has its top at 1900, row 10 at 1900 - 180 = 1720 and row 99 at 1900 - 1782 = 118.
    return static_cast<float>(renderer.Height()) - 20.0f -
           static_cast<float>(i) * (ROW_HEIGHT + SPACING);
}

void BM_LayoutAndDrawScreenOf300Elements(benchmark::State& state) {
    World world;
    // BuildScreen does not check the icon it looks up, so absent atlases are caught here, before
    // anything is timed.
    if (SpriteAtlas::Find("Currencies") == nullptr) {
        state.SkipWithError("the atlases are missing");
        return;
    }
    Screen screen = BuildScreen();
    world.renderer.RenderFrame(); // fonts, glyphs and text layouts warm
    RectTransform& column = *screen.column->GetRectTransform();
    for (auto _ : state) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(column);
        world.renderer.RenderFrame();
        benchmark::DoNotOptimize(world.renderer.Screen().Pixels().data());
    }
    // The work done: the last row where the layout puts it, and drawn there.
    const Rect last = RectLayout::ScreenRect(*screen.rows.back()->GetRectTransform(), nullptr);
    // The rectangle's y is its bottom edge: for the last row 101 + 17 = 118, the value RowTop
    // gives for index 99.
    if (std::abs(last.y + last.height - RowTop(world.renderer, ROWS - 1)) > 0.01f) {
        const std::string message = "the rows are not where the layout puts them: top " +
                                    std::to_string(last.y + last.height) + ", height " +
                                    std::to_string(last.height);
        state.SkipWithError(message.c_str());
        return;
    }
    // Layout y grows upwards but pixel rows count from the top, hence the flip: the centre 101 +
    // 8.5 = 109.5 is cut to 109, and 1919 - 109 gives pixel row 1810. The sample lies 20 pixels
    // inside the row's right edge.
    const Color32 row = PixelBuffer::Unpack(world.renderer.Screen().At(
        world.renderer.Width() - 40,
        world.renderer.Height() - 1 - static_cast<int>(last.y + ROW_HEIGHT * 0.5f)));
    // The row's red of 0.9 comes out near 230 and the camera's black background at 0, so 200 tells
    // a drawn row from a missing one.
    if (row.r < 200) {
        state.SkipWithError("the last row was not drawn");
        return;
    }
    state.counters["elements"] = ROWS * 3;
}
BENCHMARK(BM_LayoutAndDrawScreenOf300Elements)->Unit(benchmark::kMillisecond);

void BM_DispatchOnePointerMove(benchmark::State& state) {
    World world;
    Screen screen = BuildScreen();
    Input& input = Input::Instance();
    input.Reset();
    input.SetMousePresent(true);
    SceneObject* events = SceneObject::Create("EventSystem");
    auto& system = events->AddComponent<EventSystem>();
    events->AddComponent<StandaloneInputModule>();
    // No frame is rendered in this benchmark, so this call is what puts the rows in the places the
    // raycasts test.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*screen.column->GetRectTransform());
    const float x = static_cast<float>(world.renderer.Width()) * 0.5f;
    const float rowA = RowTop(world.renderer, 10) - ROW_HEIGHT * 0.5f;
    const float rowB = RowTop(world.renderer, 11) - ROW_HEIGHT * 0.5f;
    // The library may call this function several times with growing iteration counts, and the
    // tally is static.
    EnterCounter::Count() = 0;
    long long moves = 0;
    for (auto _ : state) {
        // Each move crosses from one row into the next: one exit and one enter.
        input.Queue(
            InputEvent::TouchAt(InputEvent::Kind::MouseMove, 0, {x, moves % 2 == 0 ? rowA : rowB}));
        // The order has to stay queue, read, process: ReadFrame takes in the queued event, and
        // Process then dispatches it.
        input.ReadFrame(1.0 / 60.0);
        system.Process();
        ++moves;
    }
    // Each move lands in a different row from the last, so enters and moves must be equal.
    if (EnterCounter::Count() != moves) {
        state.SkipWithError("a move did not reach the row it entered");
    }
    input.Reset();
    state.counters["moves"] = static_cast<double>(moves);
}
BENCHMARK(BM_DispatchOnePointerMove)->Unit(benchmark::kMicrosecond);

} // namespace
