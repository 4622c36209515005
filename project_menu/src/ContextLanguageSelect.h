// ContextLanguageSelect: the first-start language choice, a grid of flags, one per available
// language. A flag stores the choice and closes the screen; Escape does nothing here.
#pragma once

#include <cstdint>

#include "MenuScreen.h"
#include "TextUtils.h"

class ContextLanguageSelect : public MenuScreen {
public:
    ContextLanguageSelect();
    ~ContextLanguageSelect() override;

    // The flag's skin for an ISO code (en fr de it es ru he el pl ro pt ja ko cs nl); an unknown
    // code ends the program.
    static int32_t isoCode2skinIndex(const UString& isoCode);
    static constexpr int32_t kFlagCount = 15;
};
