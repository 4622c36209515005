// MenuItemChoice: the value's text, shrunk to the frame.
#include "MenuItemChoice.h"

#include "Language.h"
#include "Qel.h"

MenuItemChoice::MenuItemChoice(const UString& caption_, const UString& hint_, int32_t* target, int32_t minimum,
                               int32_t maximum, float x, float y, float depth, int32_t firstTextId)
    : MenuItemValueSelector(caption_, hint_, target, minimum, maximum, x, y, depth, 1), firstTextIndex(firstTextId) {}

MenuItemChoice::MenuItemChoice(const UString& caption_, const UString& hint_, int32_t* target, int32_t minimum,
                               int32_t maximum, float x, float y, float depth, const std::vector<UString>* texts)
    : MenuItemValueSelector(caption_, hint_, target, minimum, maximum, x, y, depth, 1), pTexts(texts) {}

MenuItemChoice::~MenuItemChoice() = default;

UString MenuItemChoice::getValueText() const {
    if (!pValue) return UString();
    // A non-zero first text id selects language texts by offset; for example, an id of 100 with
    // value 2 shows text 102. An id of 0 switches to the list form.
    if (firstTextIndex != 0) {
        // With no language loaded, the value shows as empty.
        if (!theEngine->language) return UString();
        return theEngine->language->getText(firstTextIndex + *pValue);
    }
    // A list shorter than promised shows nothing rather than reading past its end.
    if (!pTexts || *pValue < 0 || static_cast<size_t>(*pValue) >= pTexts->size()) return UString();
    return (*pTexts)[static_cast<size_t>(*pValue)];
}

void MenuItemChoice::renderValue(float, float, float) {
    // The position arguments are ignored. The value text is shrunk by the same room rule as an
    // inside caption.
    const UString text = getValueText();
    drawValueText(text, getCaptionFitScale(text));
}
