// DecodedImage: what an image decoder hands back: RGBA pixels (red in the lowest byte, rows from
// the top), or, when the bytes cannot be decoded, the message and the function to report it under.
#pragma once

#include <cstdint>
#include <memory>

#include "TextUtils.h"

struct DecodedImage {
    int32_t width = 0;
    int32_t height = 0;
    std::unique_ptr<uint32_t[]> pixels;   // width * height, owned until taken

    bool ok = false;
    UString error;                      // the report's message when !ok
    const char* errorFunction = "";     // the function the report names

    void fail(const char* function, const UString& message) {
        ok = false;
        errorFunction = function;
        error = message;
        pixels.reset();
        width = height = 0;
    }
};
