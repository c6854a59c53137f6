/*
 * Shows one unit and steps through a list of unit ids. A new record sets the first unit and tells
 * whether there is a list; the move methods then find the current id in that list and look up the
 * entity of its neighbour. Both paths end in SetCurrent, which stores the unit and notifies the
 * layout.
 */
#include "screens/popups/HeroInfoPopup.h"

#include <algorithm>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"

using namespace DataModel;

std::string HeroInfoPopup::CurrentUnitId() const {
    const MetaEntity* entity = currentEntity.Get();
    return entity != nullptr && entity->hasUniqueId() ? entity->uniqueId().id : std::string();
}

// Stores first, then notifies: both properties are computed from this handle when they are read.
void HeroInfoPopup::SetCurrent(MetaEntity* entity) {
    currentEntity = entity;
    OnPropertyChanged("CurrentEntity");
    OnPropertyChanged("CurrentUnitId");
}

void HeroInfoPopup::OnPropertiesSet() {
    const auto& record = Properties();
    hasNavigation = record && record->list != nullptr;
    OnPropertyChanged("HasNavigation");
    SetCurrent(record ? record->entity.Get() : nullptr);
}

void HeroInfoPopup::Move(int dir) {
    const auto& record = Properties();
    if (!record || record->list == nullptr || record->list->empty()) {
        return;
    }
    const std::vector<std::string>& list = *record->list;
    const auto n = static_cast<int>(list.size());
    const auto found = std::find(list.begin(), list.end(), CurrentUnitId());
    // An id that is not in the list counts as -1, so a step right shows entry 0. With three
    // entries, a step left from 0 gives ((-1 % 3) + 3) % 3 = 2, the last one.
    const int i = found == list.end() ? -1 : static_cast<int>(found - list.begin());
    // Both signs of `dir` wrap: the remainder is brought back into 0 .. n - 1.
    const int j = (((i + dir) % n) + n) % n;
    MetaEntity* next = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(),
                                                                 list[static_cast<std::size_t>(j)]);
    if (next == nullptr) {
        return;
    }
    SetCurrent(next);
}

void HeroInfoPopup::RegisterType() {
    auto builder = Engine::ComponentRegistry::Instance().Register<HeroInfoPopup>("HeroInfoPopup");
    RegisterFrameFields(builder);
    Engine::ComponentMethods::Instance().Register<HeroInfoPopup>("Close", &HeroInfoPopup::Close);
    auto& methods = Engine::ComponentMethods::Instance();
    methods.Register<HeroInfoPopup>("MoveLeft", &HeroInfoPopup::MoveLeft);
    methods.Register<HeroInfoPopup>("MoveRight", &HeroInfoPopup::MoveRight);
}
