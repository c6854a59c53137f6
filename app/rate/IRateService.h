#pragma once

#include "framework/services/IService.h"

namespace Tolv::Framework::Services::Rate {

/// The store's in-app review prompt.
class IRateService : public IService {
public:
    virtual void RequestReview() = 0;
};

} // namespace Tolv::Framework::Services::Rate
