#pragma once

/// Arguments of a progress report of FSMProgression.
struct FSMProgressionEventArgs {
    float current = 0;
    float max = 0;
};
