// NameHash: the cheap multiplicative hash of the archive directory and the resource names,
// h = h * 5 + c over the characters up to the first NUL, in unsigned 64-bit arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>

#include "TextUtils.h"

struct NameHash {
    // The tables start with this many buckets and keep at most one entry per bucket.
    static constexpr size_t kInitialBuckets = 193;

    size_t operator()(const UString& name) const {
        uint64_t h = 0;
        for (wchar_t c : name) {
            if (c == 0) break;
            h = h * 5u + static_cast<uint32_t>(c);
        }
        return static_cast<size_t>(h);
    }
};
