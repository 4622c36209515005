// Stream: defaults shared by the concrete streams.
#include "Stream.h"

Stream::~Stream() = default;

uint8_t* Stream::getMemory() {
    return nullptr;
}
