#pragma once
// The tutorial runner as gameplay asks about it: the screens' tutorial service implements it.

#include "framework/services/IService.h"

class ITutorialService : public Tolv::Framework::Services::IService {
public:
    // Whether the first-session tutorial runs at all.
    virtual bool IsEnabled() const = 0;
};
