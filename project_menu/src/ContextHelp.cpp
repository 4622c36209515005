// ContextHelp: two links and BACK.
#include "ContextHelp.h"

#include "MenuItemLink.h"
#include "ScreenParts.h"
#include "TextIds.h"
#include "WebService.h"

ContextHelp::ContextHelp() {
    ScreenParts::useStarfield(this);
    ScreenParts::addTitle(this, ScreenParts::text(TXT_HELPTITLE));
    const float s = static_cast<float>(rowSpacing);
    MenuItemLink* documentation = new MenuItemLink(ScreenParts::text(TXT_DOCUMENTATION), ScreenParts::text(TXT_DOCUMENTATIONHINT), 0.0f, s, 0.0f);
    // A relative path, not a web address.
    documentation->url = L"readme.htm";
    addItem(documentation, false);
    MenuItemLink* online = new MenuItemLink(ScreenParts::text(TXT_ONLINEHELP), ScreenParts::text(TXT_ONLINEHELPHINT), 0.0f, 0.0f, 0.0f);
    // The on-line address is built by the web service from its path.
    online->url = getOnlineHelpUrl();
    addItem(online, false);
    ScreenParts::addBackButton(this, TXT_BACK);
}

ContextHelp::~ContextHelp() = default;

// Static, so the address can be had without the screen.
UString ContextHelp::getOnlineHelpUrl() { return WebService::url(L"/kr7/onlinehelp.php"); }
