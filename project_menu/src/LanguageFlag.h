// LanguageFlag: one flag of the language choice. A press that starts over the flag makes its
// language the engine's default and closes the top screen, so that loading goes on in it.
#pragma once

#include <cstdint>

#include "SelectableRenderable.h"

class LanguageFlag : public SelectableRenderable {
public:
    // The skin index picks the flag from "languageFlags"; outside its skins the program ends.
    LanguageFlag(int32_t languageIndex, int32_t skinIndex);
    ~LanguageFlag() override;

    void tick(double total, double dt) override;
    void setPosition(float x, float y, float z);

    int32_t languageIndex = 0;
};
