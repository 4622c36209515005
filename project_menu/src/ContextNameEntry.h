// ContextNameEntry: asks a new player for a name and creates the profile when it is confirmed
// with OK or Return. Pushed by the players screen (Escape cancels) and by the main menu's greeting
// while the current profile has no name (Escape does nothing: a name must be given).
#pragma once

#include <cstdint>

#include "MenuScreen.h"
#include "TextUtils.h"

class MenuItemButton;
class TextLabel;

class ContextNameEntry : public MenuScreen {
public:
    static constexpr size_t kMaxNameLength = 32;
    static constexpr int32_t kBackspace = 8;
    static constexpr int32_t kReturn = 13;

    // escapeAllowed: 1 when Escape may close the screen without a name.
    explicit ContextNameEntry(int32_t escapeAllowed);
    ~ContextNameEntry() override;

    // Drops every child and builds the panel, the name and the OK button again.
    void buildLayout();
    // Logs that a name is asked for, the first time.
    void activate(bool bFirst) override;
    void onInputModeChange() override;
    void tickContents(double total, double dt) override;
    void renderContents() override;

    // The name without blanks, tabs and line ends at either end.
    static UString trimName(const UString& name);

    UString nameText;
    TextLabel* nameLabel = nullptr;      // child
    MenuItemButton* okButton = nullptr;  // child
    int32_t pendingChar = 0;             // written by an on-screen key in this frame
    bool bLetterGrid = false;            // the layout holds the on-screen keys
};
