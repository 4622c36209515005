// MenuItemCountryChoice: a value selector over the country table in code order ("--" first). A
// typed letter jumps to the next country whose code starts with it. Whenever it reports a click
// it writes the country's code and its capital's direction into the settings, so the network
// pages and the world map always hold the country shown.
#pragma once

#include "CountryTable.h"
#include "MenuItemValueSelector.h"

class MenuItemCountryChoice : public MenuItemValueSelector {
public:
    MenuItemCountryChoice(const UString& caption, const UString& hint, int32_t* target, float x, float y,
                          float depth);
    ~MenuItemCountryChoice() override;

    void tick(double total, double dt) override;
    void renderValue(float x, float y, float depth) override;

    // The table record of the current value ("--" for a value out of range).
    const CountryRecord& getCountry() const;
    // The next position after value, wrapping, whose code starts with the letter (either case);
    // value itself when none does.
    static int32_t jumpToLetter(int32_t value, wchar_t letter);
    // Writes the country's code and home direction into the settings record.
    void storeCountry() const;
};
