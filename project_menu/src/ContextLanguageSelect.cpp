// ContextLanguageSelect: flags on a grid of 100 x 100 cells around the screen centre, row by row;
// the pointer starts off to the lower right so that no flag is under it.
#include "ContextLanguageSelect.h"

#include <vector>

#include "ErrorManager.h"
#include "Language.h"
#include "LanguageFlag.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "TextIds.h"

namespace {

const wchar_t* const kFlagOrder[ContextLanguageSelect::kFlagCount] = {
    L"en", L"fr", L"de", L"it", L"es", L"ru", L"he", L"el", L"pl", L"ro", L"pt", L"ja", L"ko", L"cs", L"nl"};

}  // namespace

int32_t ContextLanguageSelect::isoCode2skinIndex(const UString& isoCode) {
    for (int32_t i = 0; i < kFlagCount; ++i)
        if (isoCode == kFlagOrder[i]) return i;
    ErrorManager::fatal(formatString(L"Could not find flag for ISO code '%s'", isoCode.c_str()), "isoCode2skinIndex",
                        "project_menu/src/ContextLanguageSelect", 105);
}

ContextLanguageSelect::ContextLanguageSelect() {
    bDeleteOnClose = 1;
    bCloseOnEscape = 0;
    bHideFrameRate = 1;
    clearColor = 0xff301000u;
    std::vector<LanguageFlag*> flags;
    for (int32_t language = 0; language < 11; ++language) {
        if (!theEngine->language->isLanguageAvailable(language)) continue;
        const UString iso = theEngine->language->getTextIn(language, TXT_LANGUAGEISOCODE);
        flags.push_back(new LanguageFlag(language, isoCode2skinIndex(iso)));
        addItem(flags.back(), false);
    }
    const int32_t n = static_cast<int32_t>(flags.size());
    const int32_t c = n / 4, columns = c + 1;
    const int32_t rows = (n + columns - 1) / columns;
    const float x0 = -50.0f * c, y0 = 50.0f * (rows - 1);
    for (int32_t k = 0; k < n; ++k)
        flags[static_cast<size_t>(k)]->setPosition(x0 + 100.0f * (k % columns), y0 - 100.0f * (k / columns), 0.0f);
    // 40% of the window right of the centre and 40% below it.
    if (theEngine->graphics) {
        const float w = static_cast<float>(theEngine->graphics->screenWidth), h = static_cast<float>(theEngine->graphics->screenHeight);
        warpPointer(Vector(w * 0.5f + w * 0.4f, h * 0.5f - h * 0.4f, 0.0f));
    }
}

ContextLanguageSelect::~ContextLanguageSelect() = default;
