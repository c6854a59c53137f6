#include "engine/math/Rect.h"

#include <cstdio>

namespace Engine {

std::string Rect::ToString() const {
    char buffer[256]; // four of the widest floats fit
    std::snprintf(buffer, sizeof buffer, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)",
                  static_cast<double>(x), static_cast<double>(y), static_cast<double>(width),
                  static_cast<double>(height));
    return buffer;
}

} // namespace Engine
