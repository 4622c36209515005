// MenuItemCountryChoice: the letter jump, the stored code and direction, "AF (Afghanistan)".
#include "MenuItemCountryChoice.h"

#include <cmath>
#include <cwctype>

#include "Global.h"
#include "Language.h"
#include "Qel.h"
#include "QelInput.h"
#include "TextIds.h"

MenuItemCountryChoice::MenuItemCountryChoice(const UString& caption_, const UString& hint_, int32_t* target, float x,
                                             float y, float depth)
    : MenuItemValueSelector(caption_, hint_, target, 0, COUNTRY_COUNT - 1, x, y, depth, 1) {
    setWidth(512);
    // Runs in the constructor, before any getCountry call reads COUNTRY_ORDER.
    buildCountryOrder();
}

MenuItemCountryChoice::~MenuItemCountryChoice() = default;

// The value is a position in COUNTRY_ORDER, not a table index. A null target reads as position 0,
// and a position outside 0..COUNTRY_COUNT-1 gives the first table record.
const CountryRecord& MenuItemCountryChoice::getCountry() const {
    const int32_t v = pValue ? *pValue : 0;
    if (v < 0 || v >= COUNTRY_COUNT) return COUNTRY_TABLE[0];
    return COUNTRY_TABLE[COUNTRY_ORDER[v]];
}

int32_t MenuItemCountryChoice::jumpToLetter(int32_t value, wchar_t letter) {
    const int32_t start = value < 0 || value >= COUNTRY_COUNT ? 0 : value;
    const wchar_t wanted = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(letter)));
    int32_t v = start;
    // The start position is tested last, because v moves before each test, wrapping from
    // COUNTRY_COUNT-1 to 0, and the loop ends once v is back at start. E.g. value 5 with 'B' tests
    // 6, 7, … to the end, then 0 to 5, so if only position 5 matches it returns 5.
    do {
        v = v >= COUNTRY_COUNT - 1 ? 0 : v + 1;
        if (static_cast<wchar_t>(std::towlower(static_cast<wint_t>(COUNTRY_TABLE[COUNTRY_ORDER[v]].code[0]))) == wanted)
            return v;
    } while (v != start);
    // Reached when no code starts with the letter; an out-of-range value comes back unchanged
    // although the scan began at 0.
    return value;
}

void MenuItemCountryChoice::storeCountry() const {
    if (!theApplication) return;
    GameConfiguration& settings = theApplication->configuration;
    const CountryRecord& country = getCountry();
    // Every code is two ASCII characters; the field's terminator is left as it is.
    settings.countryCode[0] = static_cast<char>(country.code[0]);
    settings.countryCode[1] = static_cast<char>(country.code[1]);
    // Degrees to radians: both lines equal degrees times pi/180, e.g. latitude 45 gives 45/90·pi/2
    // = pi/4.
    const double longitude = static_cast<double>(country.longitude) / 180.0 * M_PI;
    const double latitude = static_cast<double>(country.latitude) / 90.0 * (M_PI / 2.0);
    const Vector home = Global::sphereDirection(static_cast<float>(longitude), static_cast<float>(latitude));
    settings.location[0] = home.x;
    settings.location[1] = home.y;
    settings.location[2] = home.z;
}

void MenuItemCountryChoice::tick(double total, double dt) {
    MenuItemValueSelector::tick(total, dt);
    const QelInput* in = theEngine->input;
    if (in && in->typedChar != 0 && bHovered && pValue) {
        *pValue = jumpToLetter(*pValue, static_cast<wchar_t>(in->typedChar));
        // A letter jump counts as a click too, so the store below runs for it as for an arrow
        // step.
        bClicked = 1;
    }
    // After the base tick, so the stored country is the one just stepped to.
    if (bClicked) storeCountry();
}

void MenuItemCountryChoice::renderValue(float, float, float) {
    const CountryRecord& country = getCountry();
    // The record's offset in COUNTRY_TABLE is also its name's offset from TXT_COUNTRYNONE: record
    // 3 shows text TXT_COUNTRYNONE + 3.
    const int32_t index = static_cast<int32_t>(&country - COUNTRY_TABLE);
    const UString name = theEngine->language ? theEngine->language->getText(TXT_COUNTRYNONE + index) : L"";
    const UString text = UString(country.code) + L" (" + name + L")";
    drawValueText(text, getCaptionFitScale(text));
}
