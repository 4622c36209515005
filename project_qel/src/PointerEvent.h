// PointerEvent: the record of one pointer event that the event stages of every object pass on.
#pragma once

#include <cstdint>

struct PointerEvent {
    int32_t type = 0;
    int32_t button = 0;
    float x = 0.0f;
    float y = 0.0f;
};
