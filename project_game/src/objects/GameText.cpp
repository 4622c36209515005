// GameText: the stand-in text lookup and the cleaning of players' texts.
#include "GameText.h"

#include "Logger.h"

UString GameText::get(const wchar_t* identifier) {
    QEL_LOG(L"stand-in: text %s has no language table yet", identifier);
    return UString(L"[") + identifier + L"]";
}

UString GameText::clean(const UString& text) {
    UString out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == L'|') continue;
        out += c;
    }
    return out;
}
