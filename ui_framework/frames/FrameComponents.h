#pragma once
// Registers the plain frames and the event widget by type name for scene data: "UIPanel",
// "UIPopup" (frames over the base records) and "UIEventWidget".

namespace Tolv::UISystem {

class FrameComponents {
public:
    static void Register();
};

} // namespace Tolv::UISystem
