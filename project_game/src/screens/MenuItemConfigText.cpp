// MenuItemConfigText: loads the field once and stores each edit.
#include "MenuItemConfigText.h"

#include "GameConfiguration.h"

MenuItemConfigText::MenuItemConfigText(const UString& caption_, const UString& hint_, char* field_, int32_t maxLength_,
                                       float x, float y, float depth)
    : MenuItemTextInput(caption_, hint_, nullptr, maxLength_, x, y, depth), field(field_) {
    // At most 32 bytes are read from the field, and the text is then cut to the input's maxLength
    // characters.
    text = GameConfiguration::loadText(field, 32);
    if (static_cast<int32_t>(text.size()) > maxLength) text.resize(static_cast<size_t>(maxLength));
}

MenuItemConfigText::~MenuItemConfigText() = default;

void MenuItemConfigText::commitText() {
    MenuItemTextInput::commitText();
    // The base commits first, so the edited text is what gets stored. With a null field nothing is
    // written.
    if (field) GameConfiguration::storeText32(field, text);
}
