// GameText: the language lookup and the cleaning of players' texts.
#include "GameText.h"

#include "Language.h"
#include "PeerText.h"
#include "Qel.h"

const Language& GameText::language() {
    if (theEngine && theEngine->language) return *theEngine->language;
    // This language object is built once, on first use when the engine has no language, and the
    // same one is returned after that.
    static const Language fallback;
    return fallback;
}

const wchar_t* GameText::get(int32_t textId) { return language().getTextChecked(textId); }

const wchar_t* GameText::get(const wchar_t* identifier) { return language().getTextByString(identifier, false); }

UString GameText::clean(const UString& text) { return cleanPeerText(text); }

UString GameText::formatInteger(int32_t value) {
    UString text = formatString(L"%d", value);
    const UString separator = get(TXT_THOUSANDSEPARATOR);
    const size_t digitsStart = !text.empty() && text[0] == L'-' ? 1 : 0;
    // The separator is inserted from the right, stepping over three digits plus one separator each
    // time: 1234567 becomes 1234,567 and then 1,234,567. A leading minus is not counted, so -1234
    // gives -1,234.
    for (size_t k = 0; text.size() - digitsStart > 3 + 4 * k; ++k) text.insert(text.size() - (3 + 4 * k), separator);
    return text;
}
