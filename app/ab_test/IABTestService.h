#pragma once

#include <string>

#include "framework/services/IService.h"

namespace Tolv::Framework::Services::Analytics::ABTest {

/// The A/B test the user is in, if any.
class IABTestService : public IService {
public:
    virtual std::string GetVariantKey() const = 0;
    virtual std::string GetTestId() const = 0;
    virtual bool IsInAbTest() const = 0;
};

} // namespace Tolv::Framework::Services::Analytics::ABTest
