// MenuItemConfigText: a text input bound to a fixed 32-byte text field of the settings record:
// it starts with the field's text and stores every edit back, shortened from its end until its
// UTF-8 form fits the field.
#pragma once

#include <cstdint>

#include "MenuItemTextInput.h"

class MenuItemConfigText : public MenuItemTextInput {
public:
    MenuItemConfigText(const UString& caption, const UString& hint, char* field, int32_t maxLength, float x, float y,
                       float depth);
    ~MenuItemConfigText() override;

    void commitText() override;

    char* field = nullptr;   // 32 bytes of the settings record; not owned
};
