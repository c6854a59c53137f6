#pragma once
// Registers every binder by type name for scene data. Each reads its binding names as
// {"name": "..."} records and its element from its own object; a state binder reads
//   "states": [{"stateId": {"idInt": 1}, "objects": ["Open"], "onEnter": [...],
//               "onEnterTargets": ["Open"], "onExit": [...], "onExitTargets": [...]}]
// with paths below the binder.

namespace Tolv::UISystem::Binding {

class BinderComponents {
public:
    static void Register();
};

} // namespace Tolv::UISystem::Binding
