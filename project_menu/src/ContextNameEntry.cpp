// ContextNameEntry: typing, the blinking cursor, and the new profile.
#include "ContextNameEntry.h"

#include "FontQuad.h"
#include "Global.h"
#include "Language.h"
#include "Logger.h"
#include "MenuItemButton.h"
#include "MenuItemCharButton.h"
#include "MenuPanel.h"
#include "Qel.h"
#include "QelInput.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "TextIds.h"
#include "TextLabel.h"

namespace {

constexpr int32_t kLeftAligned = 0x202;
constexpr int32_t kMaxLabelWidth = 600;

// Looks up the "pop" sound each call and stays silent if it is missing; a positive pitch plays it
// at that pitch, zero or below plays it plainly.
void playPop(float pitch) {
    Sound* pop = static_cast<Sound*>(theEngine->resourceManager->find(L"pop", false));
    if (!pop) return;
    if (pitch > 0.0f) pop->playAtPitch(pitch);
    else pop->play();
}

}  // namespace

ContextNameEntry::ContextNameEntry(int32_t escapeAllowed) {
    bCloseOnEscape = escapeAllowed ? 1 : 0;
    bDeleteOnClose = 1;
    bKeyboardNavigation = 0;   // typed keys only edit the name
    bPadNavigation = 1;        // a player without a keyboard spells the name on the letter grid
    playPop(0.0f);
    buildLayout();
}

ContextNameEntry::~ContextNameEntry() = default;

void ContextNameEntry::buildLayout() {
    // The layout is rebuilt when the input mode changes, so all old children go first; nameText is
    // a member and survives the rebuild.
    destroyAllChildren();
    // Without a mouse (touch or pad) the screen brings its own keys.
    const bool touch = theEngine->input && theEngine->input->inputMode == QelInput::MODE_KEYBOARD;
    // Remembers whether the key grid was built, which onInputModeChange reads before rebuilding.
    bLetterGrid = touch;
    addTail(new MenuPanel(theEngine->language->getText(TXT_ENTERYOURNAME), true, 0.0f, 0.0f, 0.0f, 640.0f,
                          touch ? 400.0f : 256.0f));
    nameLabel = new TextLabel(L"", theApplication ? theApplication->fontMedium : nullptr, 0xffffffffu, 0.0f,
                              touch ? 150.0f : 50.0f, 0.0f);
    nameLabel->bAutoDelete = false;
    addTail(nameLabel);
    okButton = new MenuItemButton(theEngine->language->getText(TXT_OK), L"", 0.0f, touch ? -150.0f : -80.0f, 0.0f);
    okButton->setWidth(160);
    addItem(okButton, false);
    // Without the grid the screen holds only the panel, the name label and OK.
    if (!touch) return;
    // Each key is given pendingChar and its code, and tickContents reads pendingChar in the same
    // frame.
    auto key = [&](const UString& caption, int32_t code, float x, float y) {
        MenuItemCharButton* k = new MenuItemCharButton(caption, L"", &pendingChar, code, x, y, 0.0f);
        k->setWidth(72);
        addItem(k, false);
    };
    // Seven letters a row: column i % 7 gives x = 74 * column - 222 and row i / 7 gives y = 50 -
    // 50 * row; for example 'z' (i = 25) is column 4, row 3, at x = 74, y = -100.
    for (int32_t i = 0; i < 26; ++i)
        key(UString(1, static_cast<wchar_t>(L'a' + i)), L'a' + i, static_cast<float>(i % 7 * 74 - 222),
            static_cast<float>(50 - i / 7 * 50));
    // Space and backspace fill columns 5 and 6 of the last letter row (x 148 and 222, y -100).
    key(L" ", L' ', 148.0f, -100.0f);
    // This key sends kBackspace, whatever its caption shows.
    key(UString(1, static_cast<wchar_t>(3)), kBackspace, 222.0f, -100.0f);
}

void ContextNameEntry::activate(bool bFirst) {
    MenuScreen::activate(bFirst);
    if (bFirst) QEL_LOG(L"Asking for a player name.");
}

void ContextNameEntry::onInputModeChange() {
    MenuScreen::onInputModeChange();
    // A pad moving over the letter grid warps the pointer, which counts as the mouse: the grid
    // stays for the pad.
    if (bLetterGrid && MENU_NAVIGATION_MODE == 2) return;
    buildLayout();
}

UString ContextNameEntry::trimName(const UString& name) {
    const wchar_t* blanks = L" \t\r\n";
    const size_t first = name.find_first_not_of(blanks);
    // An empty name or one of blanks only trims to an empty string, which keeps OK disabled.
    if (first == UString::npos) return UString();
    // For "  Ann " first is 2 and the last non-blank is 4, so the length is 4 - 2 + 1 = 3 and the
    // result is "Ann".
    return name.substr(first, name.find_last_not_of(blanks) - first + 1);
}

void ContextNameEntry::tickContents(double total, double dt) {
    // Cleared before the base tick, so only a grid key pressed while the items are handled this
    // frame counts; such a key wins over a typed character.
    pendingChar = 0;
    MenuScreen::tickContents(total, dt);
    const QelInput* in = theEngine->input;
    const int32_t c = pendingChar ? pendingChar : (in ? in->typedChar : 0);
    // Backspace on an empty name does nothing and plays no sound.
    if (c == kBackspace) {
        if (!nameText.empty()) {
            playPop(2.0f);
            nameText.pop_back();
        }
    } else if (c >= 32 && nameText.size() < kMaxNameLength) {
        playPop(0.0f);
        nameText.push_back(static_cast<wchar_t>(c));
    }

    // The name and the cursor stay centred together; the cursor blinks in eighths of a second.
    nameLabel->text = nameText;
    // The scale is reset every frame before fitWidth, so each fit to the 600 limit starts from
    // full size.
    nameLabel->scale = Vector(1.0f, 1.0f, 1.0f);
    nameLabel->fitWidth(kMaxLabelWidth, false);
    nameLabel->flags = kLeftAligned;
    if (FontQuad* font = nameLabel->pFont) {
        float width = 0.0f, height = 0.0f;
        // The width is measured with the cursor included, so the label keeps its place whether the
        // cursor is shown or not; x is minus half the scaled width.
        font->measureText(nameText + L"_", false, nullptr, width, height);
        nameLabel->position.x = -0.5f * nameLabel->scale.x * width;
    }
    // totalTime * 8 counts eighths of a second, and even counts show the cursor: at 0.3 s the
    // count is 2 (shown), at 0.4 s it is 3 (hidden).
    if (static_cast<int64_t>(totalTime * 8.0) % 2 == 0) nameLabel->text += L"_";
    nameLabel->updateVisuals();

    const UString trimmed = trimName(nameText);
    okButton->bDisabled = trimmed.empty() ? 1 : 0;
    // OK or Return confirms only a name that is not empty after trimming; the trimmed name becomes
    // the profile and the tutorial flag is turned on.
    if (!trimmed.empty() && (okButton->takeClicked() || c == kReturn)) {
        if (theApplication) {
            theApplication->profileManager.addProfile(trimmed);
            theApplication->configuration.bTutorial = 1;
        }
        bDone = 1;
    }
}

void ContextNameEntry::renderContents() { MenuScreen::renderContents(); }
