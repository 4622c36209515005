// ContextHelp: the local documentation and the on-line help; both links end the program and
// hand their address over to be opened after shut-down.
#pragma once

#include "MenuScreen.h"
#include "TextUtils.h"

class ContextHelp : public MenuScreen {
public:
    ContextHelp();
    ~ContextHelp() override;

    static UString getOnlineHelpUrl();
};
