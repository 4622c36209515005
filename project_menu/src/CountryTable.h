// The countries a player can name as home: a two-letter code and the capital's latitude and
// longitude in degrees (north and east positive). Record 0, "--", is no country. The name of
// record i is the language text COUNTRYNONE + i, so the order here is fixed by the text table.
#pragma once

#include <array>
#include <cstdint>

struct CountryRecord {
    const wchar_t* code;   // two characters
    float latitude;
    float longitude;
};

constexpr int32_t COUNTRY_COUNT = 241;
extern const CountryRecord COUNTRY_TABLE[COUNTRY_COUNT];
// The display order: "--" first, then the rest by code. Rebuilt by every country choice.
extern std::array<int32_t, COUNTRY_COUNT> COUNTRY_ORDER;
// Rebuilds COUNTRY_ORDER; every call gives the same order.
void buildCountryOrder();
