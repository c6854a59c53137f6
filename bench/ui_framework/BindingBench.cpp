// Binding reads and list rebuilds: a resolved binding reads a record field in place and a small
// getter value without touching the heap, and a list rebuild reuses its pooled rows.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/ecs/AllocationCounter.h"
#include "engine/core/FrameDriver.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/lists/ListController.h"
#include "ui_framework/binders/UIListBinder.h"
#include "ui_framework/binding/BindingProperty.h"
#include "ui_framework/binding/ViewModelBase.h"
#include "ui_framework/frames/UIPopup.h"

namespace {

using namespace Tolv::UISystem;
using namespace Tolv::UISystem::Binding;

// The default title is too long for the string's in-place storage, so a read that copied it would
// allocate and fail the benchmark.
struct TitledProperties : UIPopupProperties {
    TOLV_UI_PROPERTIES(TitledProperties, UIPopupProperties,
                       (std::string, title, "A title longer than any small-string buffer holds"))
};

class TitledPopup : public UIPopup<TitledProperties> {};

class CountViewModel : public ViewModelBase {
public:
    int count = 7;
    BoundList items;
    int Count() const { return count; }
    BoundList Items() const { return items; }
    TOLV_VIEW_MODEL_PROPERTIES(CountViewModel, ViewModelBase, TOLV_VIEW_MODEL_PROPERTY(Count),
                               TOLV_VIEW_MODEL_PROPERTY(Items))
};

void BM_BindingReads(benchmark::State& state) {
    // With a counter that sees nothing, the difference taken below would stay 0 and the check
    // would pass whatever the reads did.
    if (!EcsBench::AllocationCounterWorks()) {
        state.SkipWithError("the allocation counter does not see allocations");
        return;
    }
    Engine::SceneManager::Instance().Reset();
    {
        // Lives in an inner block so that the driver is gone before the scene is reset at the end.
        Engine::FrameDriver driver;
        Engine::SceneObject* object = Engine::SceneObject::Create("Popup");
        auto& popup = object->AddComponent<TitledPopup>();
        auto& model = object->AddComponent<CountViewModel>();
        // Gives the popup the record that the path Properties.title reads from, so it comes before
        // the first read.
        popup.Show(std::make_shared<TitledProperties>());
        BindingProperty field("Properties.title");
        BindingProperty getter("Count");
        // The first reads resolve the names; they are not measured.
        benchmark::DoNotOptimize(field.GetPropertyValue(popup));
        benchmark::DoNotOptimize(getter.GetPropertyValue(model));
        long long reads = 0;
        // Read after the warming reads and compared straight after the loop, because the error
        // texts and counter names further down may allocate themselves.
        const long long before = AllocationCount();
        for (auto _ : state) {
            const BoundValue title = field.GetPropertyValue(popup);
            const BoundValue count = getter.GetPropertyValue(model);
            const std::string* text = title.As<std::string>();
            const int* number = count.As<int>();
            // A round counts both reads or neither. With 1000 iterations 2000 reads are expected,
            // and one failed round leaves 1998.
            if (text != nullptr && number != nullptr) {
                reads += 2;
            }
            benchmark::DoNotOptimize(text);
            benchmark::DoNotOptimize(number);
        }
        const long long allocations = AllocationCount() - before;
        // Checked before the allocations, as a binding that resolves to nothing could show 0
        // allocations without having read a value.
        if (reads != 2 * static_cast<long long>(state.iterations())) {
            state.SkipWithError("a binding did not resolve");
        } else if (allocations != 0) {
            state.SkipWithError("a resolved binding read allocated");
        }
        state.counters["allocations"] = static_cast<double>(allocations);
        state.SetItemsProcessed(reads);
    }
    Engine::SceneManager::Instance().Reset();
}
BENCHMARK(BM_BindingReads);

void BM_ListRebuild(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Engine::SceneManager::Instance().Reset();
    {
        Engine::FrameDriver driver;
        Engine::SceneObject* root = Engine::SceneObject::Create("Panel");
        auto& model = root->AddComponent<CountViewModel>();
        for (int i = 0; i < rows; ++i) {
            model.items.emplace_back(i);
        }
        Engine::SceneObject* row = Engine::SceneObject::Create("Row", root);
        row->AddRectTransform();
        row->SetActive(false);
        Engine::SceneObject* listObject = Engine::SceneObject::Create("List", root);
        auto& list = listObject->AddComponent<Tolv::Framework::Utils::ListController>();
        list.templates = {row};
        Engine::SceneObject* binderObject = Engine::SceneObject::Create("Binder", root);
        // Kept inactive until the binder has its property name and list controller, so that it is
        // not activated half set up.
        binderObject->SetActive(false);
        auto& binder = binderObject->AddComponent<UIListBinder>();
        binder.listBindingProperty.name = "Items";
        binder.listController = &list;
        binderObject->SetActive(true);
        // Taken after activation, when the list must already have its rows: if the first
        // notification in the loop had to create them, the child count would grow and the check
        // below would fail.
        const std::size_t instances = listObject->ChildCount();
        for (auto _ : state) {
            // The name must match the one given to the binder. No frame is stepped in the loop, so
            // only work done inside this call is measured.
            model.OnPropertyChanged("Items");
        }
        if (list.Length() != rows) {
            state.SkipWithError("the list does not show every item");
        } else if (listObject->ChildCount() != instances) {
            state.SkipWithError("a rebuild made new rows instead of reusing pooled ones");
        }
        // Throughput counts rows, not rebuilds: 1000 rebuilds of 200 rows are 200,000 items, which
        // makes the two list sizes comparable.
        state.SetItemsProcessed(static_cast<long long>(state.iterations()) * rows);
    }
    Engine::SceneManager::Instance().Reset();
}
BENCHMARK(BM_ListRebuild)->Arg(20)->Arg(200);

} // namespace
