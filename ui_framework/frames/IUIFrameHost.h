#pragma once
// What a frame needs of the control module that registered it.

#include <string>

namespace Tolv::UISystem {

class IUIFrameHost {
public:
    virtual ~IUIFrameHost() = default;
    virtual void HidePopup(const std::string& id) = 0;
};

} // namespace Tolv::UISystem
