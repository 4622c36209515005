// MenuItemChoice: a value selector with step 1 that shows a text for each value: the language's
// text at a first identifier plus the value, or the entry of a list the screen owns.
#pragma once

#include <cstdint>
#include <vector>

#include "MenuItemValueSelector.h"

class MenuItemChoice : public MenuItemValueSelector {
public:
    MenuItemChoice(const UString& caption, const UString& hint, int32_t* target, int32_t minimum, int32_t maximum,
                   float x, float y, float depth, int32_t firstTextId);
    // Texts from a list that holds at least maximum + 1 entries and outlives the item.
    MenuItemChoice(const UString& caption, const UString& hint, int32_t* target, int32_t minimum, int32_t maximum,
                   float x, float y, float depth, const std::vector<UString>* texts);
    ~MenuItemChoice() override;

    void renderValue(float x, float y, float depth) override;
    // The text shown for the bound value (empty for a value the list does not hold).
    UString getValueText() const;

    int32_t firstTextIndex = 0;                      // 0 when a list is used
    const std::vector<UString>* pTexts = nullptr;    // not owned
};
