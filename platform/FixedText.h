// Fixed-width text fields of stored records: a UString fitted into a field of N bytes as UTF-8
// with a terminating NUL. Used by the packed container's header and by the records of the menus.
#pragma once

#include <cstddef>

#include "TextUtils.h"

// Converts text to UTF-8; while that form is fieldSize bytes or longer, the last character of
// text itself is removed (the caller sees the shortened text). Then the bytes and a NUL are copied
// into field; bytes of the field after the NUL keep their old values. A field of 0 bytes is left
// as it is.
void storeFixedText(char* field, size_t fieldSize, UString& text);

// The two widths the stored records use: at most 31 and 15 bytes before the NUL.
void storeText32(char* field, UString& text);
void storeText16(char* field, UString& text);
