// DialogScreen: the panel is at least 292 units wide (430 with buttons) and never taller than
// wide; with at most one button any fire key or press closes the dialog without an answer.
#include "DialogScreen.h"

#include <algorithm>
#include <memory>

#include "FontQuad.h"
#include "Global.h"
#include "Language.h"
#include "MenuItemButton.h"
#include "MenuPanel.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "TextLabel.h"
#include "TextLine.h"
#include "TextParagraph.h"
#include "TextSpan.h"
#include "TextIds.h"

DialogScreen::DialogScreen() {
    // Defaults to one OK button. The asker may change either label before calling layout.
    firstLabel = theEngine->language->getText(TXT_OK);
    bDeleteOnClose = 1;
}

DialogScreen::~DialogScreen() = default;

void DialogScreen::layout() {
    // The answer is reset here, so the asker sees -1 until a button is clicked.
    if (pAnswer) *pAnswer = -1;
    FontQuad* medium = theApplication ? theApplication->fontMedium : nullptr;
    FontQuad* large = theApplication ? theApplication->fontLarge : nullptr;
    // For example, a medium fontHeight of 16 gives a line spacing of 20.
    const int32_t lineSpacing = medium ? static_cast<int32_t>(medium->fontHeight * 1.25) : 0;
    const int32_t screenW = theEngine->graphics ? theEngine->graphics->screenWidth : QelInput::getScreenWidth();
    const bool rtl = languageReadingOrder() == 1;
    std::unique_ptr<TextParagraph> paragraph;
    if (medium)
        paragraph = std::make_unique<TextParagraph>(message, medium, static_cast<float>(screenW) * 0.75f,
                                                    static_cast<float>(lineSpacing), rtl);
    // The content is at least 192 wide, and the panel adds 100, giving 292.
    float w = 192.0f, h = 0.0f;
    if (!title.empty() && large) {
        float tw = 0.0f, th = 0.0f;
        large->measureText(title, false, nullptr, tw, th);
        w = std::max(192.0f, tw);
        h = static_cast<float>(large->fontHeight + lineSpacing);
    }
    if (paragraph) {
        w = std::max(w, paragraph->width);
        h += paragraph->height;
    }
    const int32_t count = (firstLabel.empty() ? 0 : 1) + (secondLabel.empty() ? 0 : 1);
    if (count > 0) {
        // Buttons add one line spacing plus 50 in height and widen the content to at least 330,
        // giving a 430-wide panel.
        h += static_cast<float>(lineSpacing + 50);
        w = std::max(w, 330.0f);
    }
    if (count <= 1) bCloseOnKeys = 1;
    // The width is raised to the height, so the panel is never taller than wide.
    w = std::max(w, h);
    addChild(new MenuPanel(L"", true, position.x, position.y, position.z, w + 100.0f, h + 100.0f));

    // Content is laid from h / 2 downward, starting at the panel's centre plus half the content
    // height.
    const float top = h * 0.5f;
    float y = top;
    if (!title.empty() && large) {
        TextLabel* label = new TextLabel(title, large, 0xffffffffu, position.x, position.y + top, position.z);
        label->bShadow = false;
        addChild(label);
        y = top - static_cast<float>(large->fontHeight) - static_cast<float>(lineSpacing);
    }
    if (paragraph) {
        for (BasicLink* l = paragraph->firstChild; l; l = l->next) {
            const TextLine* line = static_cast<const TextLine*>(l);
            // Each line is centred. Before each span, x is truncated toward zero to a whole unit.
            float x = -line->width / 2.0f;
            for (BasicLink* r = line->firstChild; r; r = r->next) {
                const TextSpan* span = static_cast<const TextSpan*>(r);
                x = static_cast<float>(static_cast<int32_t>(x));
                // Spans with the default colour are drawn white.
                const UColor colour = span->color == TextSpan::kDefaultColor ? 0xffffffffu : span->color;
                TextLabel* label = new TextLabel(span->text, medium, colour, position.x + x, position.y + y, position.z);
                label->flags = 3;
                label->bShadow = false;
                addChild(label);
                x += span->width;
            }
            y -= static_cast<float>(lineSpacing);
        }
    }
    if (count == 0) return;
    // One extra line spacing separates the text from the buttons, which sit 25 below that.
    y -= static_cast<float>(lineSpacing);
    if (!firstLabel.empty()) {
        // One button is centred. Two sit at -85 and +85.
        firstButton = new MenuItemButton(firstLabel, L"", position.x + (count == 1 ? 0.0f : -85.0f),
                                         position.y + y - 25.0f, position.z);
        firstButton->setWidth(160);
        addItem(firstButton, false);
    }
    if (!secondLabel.empty()) {
        secondButton = new MenuItemButton(secondLabel, L"", position.x + 85.0f, position.y + y - 25.0f, position.z);
        secondButton->setWidth(160);
        addItem(secondButton, false);
    }
}

// If both buttons report a click in the same tick, the second one sets the answer last, so the
// answer is 1.
void DialogScreen::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    if (firstButton && firstButton->takeClicked()) {
        if (pAnswer) *pAnswer = 0;
        bDone = 1;
    }
    if (secondButton && secondButton->takeClicked()) {
        if (pAnswer) *pAnswer = 1;
        bDone = 1;
    }
}

void DialogScreen::renderContents() {
    // With no clear colour, the screen beneath is drawn first, so the dialog appears over it.
    if (clearColor == 0)
        if (Context* beneath = dynamic_cast<Context*>(prev)) beneath->renderFrame();
    MenuScreen::renderContents();
}

void DialogScreen::activate(bool bFirst) {
    MenuScreen::activate(bFirst);
    // The sound plays only on the first activation, not when the dialog is returned to.
    if (bFirst) static_cast<Sound*>(theEngine->resourceManager->find(L"pop", true))->playAtPitch(1.0f);
}
