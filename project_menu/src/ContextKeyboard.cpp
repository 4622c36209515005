// ContextKeyboard: the items; the fixed rows are plain children, so navigation skips them.
#include "ContextKeyboard.h"

#include "ContextKeyboardPlayer1.h"
#include "ContextKeyboardPlayer2.h"
#include "ContextManager.h"
#include "Global.h"
#include "MenuItemButton.h"
#include "MenuItemChoice.h"
#include "MenuItemKeyBinding.h"
#include "Qel.h"
#include "QelInput.h"
#include "ScreenParts.h"
#include "TextIds.h"
#include "TextLabel.h"

namespace {
// One width shared by the chat binding and both reference rows, so their columns line up.
constexpr int32_t kKeyboardRowWidth = 192;
}  // namespace

ContextKeyboard::ContextKeyboard() {
    ScreenParts::useStarfield(this);
    ScreenParts::addTitle(this, ScreenParts::text(TXT_DEVICE_KEYBOARD));
    ScreenParts::addBackButton(this, TXT_BACK);
    // Without an application the player buttons stay null. tickContents touches them only after
    // finding a stack through theApplication, so they are never read in that case.
    if (!theApplication) return;
    GameConfiguration& c = theApplication->configuration;
    const float s = static_cast<float>(rowSpacing);
    // Sensitivity takes five values, 0 to 4, with TXT_ENUMSENSITIVITY0 passed as the caption text
    // id; the row stands two rows above the centre.
    addItem(new MenuItemChoice(ScreenParts::text(TXT_SENSITIVITY), ScreenParts::text(TXT_SENSITIVITYHINT), &c.keyboardSensitivity, 0, 4, 0.0f,
                               2 * s, 0.0f, TXT_ENUMSENSITIVITY0),
            false);
    // The chat key is the only editable binding on this page, one row above the centre.
    MenuItemKeyBinding* chat = new MenuItemKeyBinding(ScreenParts::text(TXT_CONTROLSCHAT), L"", &c.keyChat, 0.0f, s, 0.0f);
    chat->setWidth(kKeyboardRowWidth);
    addItem(chat, false);
    const QelInput* in = theEngine->input;
    struct Fixed { int32_t caption, hint; UString shown; float y; };
    // The menu row shows keyNames[1], or an empty text without input. The emergency row shows a
    // fixed text. They stand at 0 and -s.
    const Fixed rows[] = {{TXT_CONTROLSINGAMEMENU, TXT_CONTROLSINGAMEMENUHINT, in ? in->keyNames[1] : UString(), 0.0f},
                          {TXT_CONTROLSEMERGENCY, TXT_CONTROLSEMERGENCYHINT, ScreenParts::text(TXT_CONTROLSEMERGENCYCOMBO), -s}};
    for (const Fixed& f : rows) {
        MenuItem* row = new MenuItem(ScreenParts::text(f.caption), ScreenParts::text(f.hint), 0.0f, f.y, 0.0f);
        row->setWidth(kKeyboardRowWidth);
        // Set disabled as well as added with addTail, so the row shows but cannot be chosen.
        row->bDisabled = 1;
        addTail(row);
        // The label shares the row's x and y, so the key text is drawn on the row itself.
        TextLabel* label = new TextLabel(f.shown, theApplication->fontMedium, 0xff008040u, row->position.x, f.y, 0.0f);
        label->bAutoDelete = false;
        addTail(label);
    }
    // Player buttons stand at -3s and -4s, leaving -2s empty below the reference rows.
    player1Button = new MenuItemButton(ScreenParts::text(TXT_CONTROLS1), L"", 0.0f, -3 * s, 0.0f);
    addItem(player1Button, false);
    player2Button = new MenuItemButton(ScreenParts::text(TXT_CONTROLS2), L"", 0.0f, -4 * s, 0.0f);
    addItem(player2Button, false);
}

ContextKeyboard::~ContextKeyboard() = default;

void ContextKeyboard::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    ContextManager* stack = theApplication ? theApplication->contextManager : nullptr;
    if (!stack) return;
    if (player1Button->takeClicked()) stack->push(new ContextKeyboardPlayer1());
    if (player2Button->takeClicked()) stack->push(new ContextKeyboardPlayer2());
}
