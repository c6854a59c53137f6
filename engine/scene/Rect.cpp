/*
 * Formats a rectangle as text with two decimals; snprintf cuts anything past 159 characters
 * instead of overrunning the buffer.
 */
#include "engine/scene/Rect.h"

#include <cstdio>

namespace Engine {

std::string Rect::ToString() const
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", static_cast<double>(x),
                  static_cast<double>(y), static_cast<double>(width), static_cast<double>(height));
    return buffer;
}

} // namespace Engine
