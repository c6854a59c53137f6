#pragma once
// Something that can be shown and taken away again.

namespace Tolv::Framework::Utils {

class IObjectView {
public:
    virtual ~IObjectView() = default;
    virtual void Show() = 0;
    virtual void Return() = 0;
};

} // namespace Tolv::Framework::Utils
