// Fixed-width text fields: fitting a UString into N bytes of UTF-8 plus a NUL.
#include "FixedText.h"

#include <cstring>

void storeFixedText(char* field, size_t fieldSize, UString& text) {
    if (field == nullptr || fieldSize == 0) return;
    // Every character takes at least one byte, so characters past fieldSize - 1 can never stay;
    // dropping them first keeps a huge text from costing one conversion per character.
    if (text.size() > fieldSize - 1) text.resize(fieldSize - 1);
    std::string bytes = wideToUtf8(text);
    while (bytes.size() >= fieldSize) {
        text.pop_back();
        bytes = wideToUtf8(text);
    }
    std::memcpy(field, bytes.data(), bytes.size());
    field[bytes.size()] = '\0';
}

void storeText32(char* field, UString& text) {
    storeFixedText(field, 32, text);
}

void storeText16(char* field, UString& text) {
    storeFixedText(field, 16, text);
}
