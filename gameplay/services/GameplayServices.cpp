#include "gameplay/services/GameplayServices.h"

#include <stdexcept>

ITimeService& GameplayServices::Time() {
    if (time == nullptr) {
        throw std::logic_error("GameplayServices: no time service is set; the game registry sets "
                               "it before the game's systems are built");
    }
    return *time;
}
