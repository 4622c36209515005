// The checker of the language tables: reads every table in the data folder (or the folder named
// by QEL_LANGUAGE_DATA) and holds each language to the conventions of the English reference:
// placeholders, colour marks, line breaks, icon characters, code page, empty rows, rows that stay
// English, trailing blanks and line lengths. What a language may do differently is data in the
// tables below, never a test of its own. "{english}" rows count as English; "{pending}" rows are
// skipped and counted; a name that a table does not have yet is not checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "TextMarkup.h"
#include "TextTableFiles.h"

namespace {

// Wraps x in an opening and a closing colour mark. Each mark is U+001E plus a colour in braces,
// nine characters in all, which is the length withoutMarks skips. It is used here only to spell
// the English reference texts of the tips.
#define HL(x) L"\x1e{ffff00}" x L"\x1e{000001}"

// ---------------------------------------------------------------------------------------------
// Data: what every language keeps or changes.

const std::map<std::string, UString> kCodePages = {
    {"en", L"1252"}, {"fr", L"1252"}, {"de", L"1252"}, {"it", L"1252"}, {"es", L"1252"}, {"ru", L"1251"},
    {"he", L"1255"}, {"el", L"1253"}, {"ro", L"1250"}, {"pt", L"1252"}, {"pl", L"1250"},
};

// English texts that other parts of the game rely on, character for character.
const std::map<std::string, UString> kFixedEnglish = {
    {"NULL", L""}, {"LANGUAGENAME", L"English"}, {"LANGUAGEISOCODE", L"en"}, {"LANGUAGECODEPAGE", L"1252"},
    {"LANGUAGEREADINGORDER", L"LTR"}, {"LANGUAGECOMPOSITECHARS", L"Yes"}, {"THOUSANDSEPARATOR", L","},
    {"DECIMALSEPARATOR", L"."},
    {"DIK_UNKNOWN", L"UNKNOWN"}, {"DIK_ESCAPE", L"Esc"}, {"DIK_UP", L"\x05"}, {"DIK_LEFT", L"\x03"},
    {"DIK_RIGHT", L"\x04"}, {"DIK_DOWN", L"\x06"}, {"DIK_F14", L"F14"}, {"DIK_F15", L"F15"}, {"DIK_YEN", L"F14"},
    {"DIK_ABNT_C2", L"F15"}, {"DIK_MOUSEBUTTON0", L"MOUSE BUTTON 0"}, {"DIK_MOUSEBUTTON3", L"MOUSE BUTTON 3"},
    {"DIK_RCONTROL", L"Right Ctrl"}, {"DIK_JOYUP", L"JOYUP"}, {"DIK_JOYDOWN", L"JOYDOWN"},
    {"DIK_JOYLEFT", L"JOYLEFT"}, {"DIK_JOYRIGHT", L"JOYRIGHT"}, {"DIK_JOYBUTTON0", L"JOYBUTTON0"},
    {"DIK_JOYBUTTON31", L"JOYBUTTON31"}, {"DIK_MOUSEUP", L"MOUSEUP"}, {"DIK_MOUSERIGHT", L"MOUSERIGHT"},
    {"DIK_MINUS", L"-"}, {"DIK_EQUALS", L"="}, {"DIK_LBRACKET", L"["}, {"DIK_RBRACKET", L"]"},
    {"DIK_SEMICOLON", L";"}, {"DIK_APOSTROPHE", L"'"}, {"DIK_GRAVE", L"`"}, {"DIK_BACKSLASH", L"\\"},
    {"DIK_COMMA", L","}, {"DIK_PERIOD", L"."}, {"DIK_SLASH", L"/"}, {"DIK_OEM_102", L"OEM 102"},
    {"COUNTRYNONE", L"not specified"}, {"COUNTRYMK", L"F.Y.R.O.M."},
    {"CONFIRM", L"Are you sure?"}, {"YES", L"Yes"}, {"NO", L"No"}, {"OK", L"OK"},
    {"BACK", L"\x09  Back"}, {"NEXT", L"Next  \x0a"}, {"CANCEL", L"\x02  Cancel"}, {"QUIT", L"\x02  Quit"},
    {"HELP", L"\x0d  Help"}, {"UNLOCK", L"\x0e Unlock"}, {"STARTINGDOTS", L"Starting..."},
    {"CONNECTED", L"Connected."}, {"FAILED", L"Failed."}, {"SUCCESS", L"Success."}, {"DONEDOT", L"Done."},
    {"STOP", L"Stop."}, {"OPTIONS", L"Options"},
    {"CLICKTOCHANGEPLAYERS", L"Click here to change players."}, {"HELLO", L"Hello, %s!"},
    {"CONTROLSHINT", L"Press the new key or joystick button for this control"},
    {"LETTERBOX", L"Letterbox"}, {"VSYNC", L"V-Sync"}, {"MUTEAUDIO", L"Mute audio"},
    {"CONTROLSEMERGENCYCOMBO", L"Ctrl-Alt-X"}, {"JOYSTICKDEADZONE", L"Dead zone"},
    {"DEVICE_KEYBOARD", L"Keyboard"}, {"DEVICE_MOUSE", L"Mouse"}, {"DEVICE_JOYSTICK", L"Joystick"},
    {"DEVICE_GAMEPAD", L"Gamepad"}, {"DEVICE_TOUCHSCREEN", L"Touchscreen"},
    {"ENUMDETAIL0", L"Low"}, {"ENUMDETAIL1", L"High"},
    {"ENUMSOUNDQUALITY0", L"Low"}, {"ENUMSOUNDQUALITY1", L"High"}, {"ENUMSOUNDQUALITY2", L"Very high"},
    {"ENUMSENSITIVITY0", L"Minimum"}, {"ENUMSENSITIVITY1", L"Low"}, {"ENUMSENSITIVITY2", L"Medium"},
    {"ENUMSENSITIVITY3", L"High"}, {"ENUMSENSITIVITY4", L"Maximum"},
    {"ENUMCONTROLSMOUSEBUTTON0", L"Left-click"}, {"ENUMCONTROLSMOUSEBUTTON1", L"Right-click"},
    {"ENUMCONTROLSMOUSEBUTTON2", L"Middle-click"},
    {"ENUMNETCONNECTIONTYPE0", L"Dial-up (56k)"}, {"ENUMNETCONNECTIONTYPE1", L"ISDN"},
    {"ENUMNETCONNECTIONTYPE2", L"Cable/ADSL"}, {"ENUMNETCONNECTIONTYPE3", L"T1/LAN"},
    {"ENUMNETRANGE0", L"Short"}, {"ENUMNETRANGE1", L"Medium"}, {"ENUMNETRANGE2", L"Long"},
    {"ENUMDIFFICULTY0", L"Rookie"}, {"ENUMDIFFICULTY1", L"Veteran"}, {"ENUMDIFFICULTY2", L"Superstar Hero"},
    {"CHANGELANGUAGETEXT", L"Please restart the game|and select your new language."},
    {"FPSTESTRESULT", L"Average frames per second: %.1lf"},
    {"FPSTESTFAIL2", L"You need at least %.0lf frames per second."},
    {"FAILEDWITHCODE", L"Failed with status code: %d"}, {"HIGHSCOREWON", L"WIN"},
    {"ERRORREPORTUPLOADING", L"Uploading error data (%s bytes)."},
    {"ERRORMINVERSIONCLIENT", L"You need at least version %s of the game (you have %.2lf)."},
    {"ERRORMINVERSIONSERVER", L"Server must be at least version %s of the game (it's %.2lf)."},
    {"CONNECTEDTO", L"Connected to %s"}, {"DISCONNECTEDFROM", L"Disconnected from %s"},
    {"PLAYERJOINED", L"Player '%s' joined."}, {"PLAYERLEFT", L"Player '%s' has left the game."},
    {"INVITINGPLAYERS", L"Inviting more players..."},
    {"NETMANAGERRECEIVEDERROR", L"Received error: %s"}, {"NETMANAGERMATCHEDWITH", L"Matched with: %s"},
    {"NETMANAGERATTEMPTNORESPONSE", L"Attempt %d: No response."},
    {"NETGAMESUNAVAILABLE", L"Internet games are not available.|Please run the Network Wizard|for a status update."},
    {"UNLOCKED", L"Unlocked: %d/%d"},
    {"UNLOCKABLEPROGRESSINDICATORHINT", L"Shows % damage done for each wave."},
    {"UNLOCKABLEALTERNATIVESUPER", L"Mine bombs"},
    {"UNLOCKABLEALTERNATIVESUPERHINT", L"Launches mine bombs instead of missiles."},
    {"MEDALWAVE90COINSHINT", L"Awarded for 90% coin collection in a single wave"},
    {"VEXALUNE", L"Vexalune"}, {"SCORE", L"Score"}, {"LIVES", L"Lives"}, {"PING", L"Ping"},
    {"PAUSED", L"Paused"}, {"SENDCHATMESSAGE", L"Send chat message:"}, {"WEAPONNAME6", L"Utensil Poker"},
    {"SATELLITENAME3", L"ICBM"},
    {"BONUSNAME0", L"Pecking order"}, {"BONUSNAME1", L"Extra life!"}, {"BONUSNAME2", L"Extra missile!"},
    {"BONUSNAME3", L"Max power!"}, {"BONUSNAME5", L"Firepower"}, {"BONUSNAME6", L"Multi-kill"},
    {"BONUSNAME7", L"Charity"}, {"BONUSNAME8", L"Super size me!"}, {"BONUSNAME9", L"Clean sweep"},
    {"BONUSNAME10", L"Early bird"}, {"BONUSNAME11", L"Career medals awarded"}, {"BONUSNAME12", L"Key collected"},
    {"CHAPTERX", L"Chapter %d"}, {"WAVEX", L"Wave %d"}, {"GAMEOVER", L"Game Over!"},
    {"WAVESYSTEMCLEAR", L"System Clear!"}, {"WAVESYSTEMCLEARB", L"Prepare for warp!"},
    {"CUTSCENEHENSOLOLEAVES43", L"...!"}, {"CUTSCENESPACEBURGER10", L"..."},
    {"TIPCHAT", L"Press " HL(L"%s") L" to chat with other players."},
    {"TIPFLYAROUND", L"Use your mouse or keyboard (" HL(L"%s") L", " HL(L"%s") L", " HL(L"%s") L", " HL(L"%s")
                     L") to fly around."},
    {"TIPFIRE", L"Press " HL(L"%s") L" or " HL(L"%s") L" to open fire."},
    {"TIPMISSILES", L"Tip: Collect food items to earn missiles.|Launch missiles with " HL(L"%s") L" or "
                    HL(L"%s") L"."},
    {"TIPPAUSE", L"Tip: Press " HL(L"%s") L" to pause the game and bring up the in-game menu."},
    {"TIPSATELLITEFIRE", L"Fire satellites with " HL(L"%s") L" or " HL(L"%s") L"."},
    {"TIPSATELLITEFIREREMINDER", L"Tip: Hold down " HL(L"%s") L" or " HL(L"%s") L" to fire your satellites."},
    {"IOS_CLICKTOCHANGEPLAYERS", L"Tap here to change players."},
    {"ENUMFIRINGMETHOD1DESC", L"Press the on-screen button to fire.|Fire faster by tapping manually."},
    {"STEAM_REFRESH", L"\x0b Refresh"}, {"STEAM_CREATENEWGAME", L"\x10 Create new game"},
    {"CREDITS6B", L"--"}, {"CREDITS5B9", L"--"}, {"CREDITS5B20", L"--"}, {"CREDITS10B132", L"--"},
    {"CREDITS10B137", L"--"},
};

// The English texts that the game formats, and the four that nobody formats but that keep their
// conversions all the same. No other English text holds one.
const std::map<std::string, std::vector<UString>> kEnglishConversions = {
    {"HELLO", {L"%s"}}, {"FPSTESTRESULT", {L"%.1lf"}}, {"FPSTESTFAIL2", {L"%.0lf"}},
    {"ERRORREPORTUPLOADING", {L"%s"}}, {"ERRORMINVERSIONCLIENT", {L"%s", L"%.2lf"}},
    {"ERRORMINVERSIONSERVER", {L"%s", L"%.2lf"}}, {"CONNECTEDTO", {L"%s"}}, {"DISCONNECTEDFROM", {L"%s"}},
    {"PLAYERJOINED", {L"%s"}}, {"PLAYERLEFT", {L"%s"}}, {"NETMANAGERRECEIVEDERROR", {L"%s"}},
    {"NETMANAGERMATCHEDWITH", {L"%s"}}, {"NETMANAGERATTEMPTNORESPONSE", {L"%d"}}, {"UNLOCKED", {L"%d", L"%d"}},
    {"CHAPTERX", {L"%d"}}, {"WAVEX", {L"%d"}}, {"TIPCHAT", {L"%s"}}, {"TIPPAUSE", {L"%s"}},
    {"TIPFLYAROUND", {L"%s", L"%s", L"%s", L"%s"}}, {"TIPFIRE", {L"%s", L"%s"}}, {"TIPMISSILES", {L"%s", L"%s"}},
    {"TIPSATELLITEFIRE", {L"%s", L"%s"}}, {"TIPSATELLITEFIREREMINDER", {L"%s", L"%s"}},
    {"FAILEDWITHCODE", {L"%d"}}, {"IOS_BMLEGAL2", {L"%s", L"%s"}}, {"STEAM_ERRORCREATELOBBY", {L"%s"}},
    {"STEAM_ERRORJOINLOBBY", {L"%s"}},
};

// Rows whose conversions differ from English in a language (only a float's precision may).
struct ConversionException { const char* lang; const char* name; std::vector<UString> conversions; };
// A matching entry replaces the whole list taken from English for that row, not one item. Polish
// FPSTESTFAIL2 must hold exactly %.1lf where English has %.0lf.
const std::vector<ConversionException> kConversionExceptions = {
    {"pl", "FPSTESTFAIL2", {L"%.1lf"}},
};

// Rows of a language with another number of highlights, or of "|", than English.
struct CountException { const char* lang; const char* name; int count; };
// Looked up by findException in the colour-mark test. count replaces the number of highlights
// English has in that row, so 0 means the language drops every highlight there. Entries match on
// exact language and name, with no wildcards.
const std::vector<CountException> kHighlightExceptions = {
    {"fr", "CUTSCENEHENSOLOLEAVES34", 1}, {"fr", "CUTSCENEHENSOLOLEAVES50", 1}, {"fr", "CUTSCENESPACEBURGER3", 1},
    {"fr", "CUTSCENERETURNTOZORAVARGALAXY1", 1}, {"fr", "CUTSCENESOLARSYSTEM3", 1}, {"fr", "CUTSCENEEGGCITY9", 0},
    {"fr", "CUTSCENERETURNTOZORAVARGALAXY4", 0}, {"fr", "CUTSCENEMILKYWAY10", 0},
    {"ru", "CUTSCENEWIN2X8", 0},
    {"he", "CUTSCENEBURGERHQ9", 0}, {"he", "CUTSCENEBURGERHQ10", 0},
    {"el", "CUTSCENEWINGMAN27", 1}, {"el", "WAVEBOSSMOTHERHEN4REVISION2", 1},
    {"el", "CUTSCENEINTRO2X31", 1},   // the stressed "what" where English stresses nothing
    {"ro", "CUTSCENEINTRO4X2", 0}, {"ro", "CUTSCENEINTRO5X5", 0}, {"ro", "CUTSCENEINTRO6X5", 0},
    {"ro", "CUTSCENEWINGMAN12", 0}, {"ro", "CUTSCENESUPERNOVA15", 0}, {"ro", "CUTSCENEWIN2X21", 1},
};
// count replaces English's number of "|" for the row, so French TIPWEAKNESS must have exactly two.
// The exception is applied before the allowances below, so an allowance then adds to this number,
// not to English's.
const std::vector<CountException> kLineBreakExceptions = {
    {"fr", "TIPHEAT", 1}, {"fr", "TIPSIMULTANEOUSFIRE", 1}, {"fr", "TIPPAUSE", 1}, {"fr", "TIPSAFEBOX", 1},
    {"fr", "TIPSATELLITEDOCK", 1}, {"fr", "TIPWEAKNESS", 2}, {"fr", "NETGAMESUNAVAILABLE", 1},
    {"fr", "TIPAUTOFIRE", 0}, {"fr", "CUTSCENEBURGERHQ21", 0},
    {"de", "CUTSCENEINTRO2X13", 0},
    {"it", "ENUMCONTROLMETHOD1DESC", 0},
    {"es", "CUTSCENEBURGERHQ21", 0},
    {"ru", "CUTSCENEINTRO2X9", 1}, {"ru", "CUTSCENEINTRO1X2", 0}, {"ru", "CUTSCENEINTRO2X8", 0},
    {"ru", "CUTSCENEINTRO2X13", 0}, {"ru", "TIPAUTOFIRE", 0}, {"ru", "TIPMISSILES", 0}, {"ru", "TIPOVERHEAT", 0},
    {"ru", "TIPSLOWFIRE", 0},
    {"he", "NETGAMESUNAVAILABLE", 0}, {"he", "CUTSCENEINTRO1X2", 0}, {"he", "CUTSCENEWINGMAN10", 0},
    {"he", "CUTSCENEBURGERHQ19", 0}, {"he", "CUTSCENEBURGERHQ21", 0}, {"he", "TIPAUTOFIRE", 0},
    {"el", "CUTSCENEINTRO1X1", 0}, {"el", "CUTSCENEWINGMAN10", 0}, {"el", "CUTSCENEBURGERHQ19", 0},
    {"el", "CUTSCENEBURGERHQ21", 0},
    {"ro", "CUTSCENEWINGMAN5", 0}, {"ro", "CUTSCENEINTRO2X7", 2},
    {"pt", "CHANGELANGUAGETEXT", 0}, {"pt", "CUTSCENEWINGMAN8", 1},
    {"pl", "CUTSCENEINTRO2X7", 2}, {"pl", "CUTSCENEINTRO2X8", 0}, {"pl", "TIPHEAT", 1},
};
// French breaks some story captions that English leaves whole: one "|" more, in at most 21 of them.
struct BreakAllowance { const char* lang; const char* prefix; int extra; int rows; };
// An allowance lets a row whose name starts with prefix have up to extra breaks more than wanted.
// Only rows such rows per language may use it; the next one fails. A row at exactly the wanted
// count uses none of it.
const std::vector<BreakAllowance> kLineBreakAllowances = {
    {"fr", "CUTSCENE", 1, 21},
};

// Rows whose icon characters differ from English.
struct IconException { const char* lang; const char* name; UString icons; };
// icons is the exact string of icon characters the row must hold, replacing whatever TextMarkup
// finds in the English row.
const std::vector<IconException> kIconExceptions = {
    {"ru", "DIK_JOYUP", L"\x05"}, {"ru", "DIK_JOYDOWN", L"\x06"}, {"ru", "DIK_JOYLEFT", L"\x03"},
    {"ru", "DIK_JOYRIGHT", L"\x04"},
    {"el", "DIK_JOYUP", L"\x05"}, {"el", "DIK_JOYDOWN", L"\x06"}, {"el", "DIK_JOYLEFT", L"\x03"},
    {"el", "DIK_JOYRIGHT", L"\x04"}, {"el", "DIK_MOUSEUP", L"\x05"}, {"el", "DIK_MOUSEDOWN", L"\x06"},
    {"el", "DIK_MOUSELEFT", L"\x03"}, {"el", "DIK_MOUSERIGHT", L"\x04"},
    {"he", "BACK", L"\x0a"}, {"he", "NEXT", L"\x09"},
};

// The rows that are empty in English; a language adds or fills some.
const std::vector<std::string> kEnglishEmpty = {
    "NULL", "PLACEHOLDER0", "PLACEHOLDER1", "PLACEHOLDER2", "PLACEHOLDER3", "DIK_NONE",
    "NETPLACEHOLDER0", "NETPLACEHOLDER1", "NETPLACEHOLDER2", "NETPLACEHOLDER3", "NETPLACEHOLDER4",
    "NETPLACEHOLDER5", "NETPLACEHOLDER6", "NETPLACEHOLDER7", "NETPLACEHOLDER8", "NETPLACEHOLDER9",
    "NETPLACEHOLDERA", "NETPLACEHOLDERB", "NETPLACEHOLDERC", "NETPLACEHOLDERD", "NETPLACEHOLDERE",
    "NETPLACEHOLDERF", "NETPLACEHOLDERG", "NETPLACEHOLDERH",
};
// names is a space-separated list of plain names, without the wildcards that listed accepts,
// because the empty-row test splits it itself.
struct EmptyException { const char* lang; const char* names; bool empty; };
// With empty set to true, the names are added to the rows that must be empty; with false, they are
// taken out. So German and Italian DIK_NONE, empty in English, must hold text.
const std::vector<EmptyException> kEmptyExceptions = {
    {"de", "DIK_NONE", false},
    {"it", "DIK_NONE", false},
    {"he", "DIK_UNKNOWN LETTERBOXHINT CREDITS5B9 CREDITS5B10 CREDITS5B11 CREDITS5B12 CREDITS5B13 CREDITS5B14 "
           "CREDITS5B15 CREDITS5B16 CREDITS5B17 CREDITS5B18 CREDITS5B19 CREDITS5B20 CREDITS6B BONUSNAME4 "
           "BONUSNAME13 CUTSCENESPACEBURGER10", true},
    {"ro", "LETTERBOXHINT", true},
};

// Rows that a language keeps in English. "COUNTRY:" expands country codes; a name ending in "*"
// stands for every name with that prefix.
struct EnglishRows { const char* lang; const char* names; };
// Read by RowsThatStayEnglish together with kMoreEnglishRows. Only rows written out as text are
// compared, since a "{english}" row is English already. A listed name that English lacks is not
// checked. Entries use the full syntax of listed: plain names, PREFIX* and COUNTRY: lists.
const std::vector<EnglishRows> kEnglishRows = {
    {"fr", "OK OPTIONS SCORE PING STOP VEXALUNE ZORVALECAPS STEAM_*"},
    {"de", "LANGUAGECODEPAGE LANGUAGEREADINGORDER LANGUAGECOMPOSITECHARS DIK_UP DIK_LEFT DIK_RIGHT DIK_DOWN "
           "DIK_F1 DIK_F2 DIK_F3 DIK_F4 DIK_F5 DIK_F6 DIK_F7 DIK_F8 DIK_F9 DIK_F10 DIK_F11 DIK_F12 DIK_F13 "
           "DIK_F14 DIK_F15 DIK_KANA DIK_CONVERT DIK_NOCONVERT DIK_NUMPADEQUALS DIK_AT DIK_COLON DIK_KANJI "
           "DIK_STOP DIK_AX DIK_POWER DIK_WEBSTOP DIK_MAIL OK LETTERBOX JOYSTICKDEADZONE DEVICE_JOYSTICK "
           "DEVICE_GAMEPAD DEVICE_TOUCHSCREEN ENUMNETCONNECTIONTYPE1 ENUMNETCONNECTIONTYPE3 ENUMDIFFICULTY1 "
           "INTRO11 VEXALUNE ZORVALECAPS PING PLANETNAME7 CUTSCENEINTRO5X4 CUTSCENEWINGMAN25 CUTSCENESPLITUP1 "
           "CUTSCENEHENSOLOLEAVES15 CUTSCENEHENSOLOLEAVES43 CUTSCENESPACEBURGER10 CUTSCENEENTERBLACKHOLE11 "
           "CUTSCENESUPERNOVAEND1 CUTSCENEBURGERHQ11 WAVEINVADERS IOS_SUPPORT IOS_GAMECENTER IOS_ENUMSENSITIVITY1 "
           "IOS_ENUMSENSITIVITY4 STEAM_* "
           "COUNTRY:AF,AD,AO,AI,AW,BS,BH,BB,BY,BZ,BJ,BM,BT,BN,BF,BI,CL,CN,CR,DM,EC,SV,ER,GM,GH,GI,GD,GP,GU,GT,GN,"
           "GW,GY,HT,HN,IL,JP,KI,KW,LS,LR,LI,MO,MW,MY,ML,MT,MQ,MU,YT,MC,MS,MM,NA,NR,NP,NI,NE,NG,NU,OM,PK,PW,PA,PY,"
           "PE,PN,PT,PR,RE,WS,SM,SN,SL,SO,LK,SH,SD,SR,TW,TH,TG,TK,TO,TM,TV,UG,UA,UY,VU,VE,ME"},
    {"it", "LANGUAGECODEPAGE LANGUAGEREADINGORDER LANGUAGECOMPOSITECHARS DIK_UP DIK_LEFT DIK_RIGHT DIK_DOWN "
           "DIK_KANA DIK_CONVERT DIK_NOCONVERT DIK_NUMPADEQUALS DIK_PREVTRACK DIK_AT DIK_COLON DIK_UNDERLINE "
           "DIK_KANJI DIK_STOP DIK_AX DIK_UNLABELED DIK_NEXTTRACK DIK_MUTE DIK_POWER DIK_SLEEP DIK_WAKE "
           "DIK_MEDIASELECT DIK_JOYBUTTON* NO OK OFF ON STOP LETTERBOX VSYNC CONTROLSMISSILE "
           "CONTROLSEMERGENCYCOMBO JOYSTICKDEADZONE DEVICE_MOUSE DEVICE_JOYSTICK DEVICE_GAMEPAD DEVICE_TOUCHSCREEN "
           "ENUMNETCONNECTIONTYPE1 ENUMNETCONNECTIONTYPE3 VEXALUNE ZORVALECAPS PING BONUSNAME13 CUTSCENEINTRO2X15 "
           "CUTSCENEINTRO2X16 CUTSCENEINTRO5X4 CUTSCENEINTRO6X2 CUTSCENEWINGMAN1 CUTSCENEWINGMAN2 CUTSCENEWINGMAN3 "
           "CUTSCENEWINGMAN25 CUTSCENESPLITUP1 CUTSCENEHENSOLOLEAVES15 CUTSCENEHENSOLOLEAVES43 CUTSCENESPACEBURGER10 "
           "CUTSCENESPACEBURGER12 CUTSCENEENTERBLACKHOLE5 CUTSCENEENTERBLACKHOLE11 CUTSCENEBURGERHQ2INTRO "
           "CUTSCENEWIN1X2 CUTSCENEWIN1X3 CUTSCENEWIN2X3 BUBBLEGULP IOS_GAMECENTER IOS_ENUMSENSITIVITY1 "
           "IOS_ENUMSENSITIVITY4 STEAM_* "
           "COUNTRY:AL,DZ,AD,AO,AI,AR,AM,AW,AU,AT,BS,BD,BB,BZ,BJ,BM,BT,BO,BW,BG,BF,BI,CA,TD,CO,CG,CR,CU,DM,EC,SV,"
           "ER,EE,GA,GM,GE,GH,GD,GU,GT,GN,GY,HT,HN,HK,IN,ID,IQ,KE,KI,KW,LS,LR,LI,MG,MW,ML,MT,MR,MU,YT,MC,MN,NA,NR,"
           "NP,NI,NE,NG,NU,OM,PK,PW,PA,PY,QA,RO,LC,WS,SM,SN,SL,SG,SI,SO,LK,SD,SR,SZ,TW,TG,TK,TO,TN,TM,TV,UG,UY,UZ,"
           "VU,VE,YE,RS,ME,ZM,ZW"},
    {"es", "LANGUAGECODEPAGE LANGUAGEREADINGORDER LANGUAGECOMPOSITECHARS NO LETTERBOX VSYNC CONTROLSEMERGENCYCOMBO "
           "JOYSTICKDEADZONE DEVICE_KEYBOARD DEVICE_MOUSE DEVICE_JOYSTICK DEVICE_GAMEPAD DEVICE_TOUCHSCREEN "
           "ENUMNETCONNECTIONTYPE2 ENUMNETCONNECTIONTYPE3 VEXALUNE ZORVALECAPS PING IOS_ENUMSENSITIVITY4 STEAM_*"},
    {"ru", "LANGUAGEREADINGORDER COUNTRYNONE LETTERBOX VSYNC MUTEAUDIO MUTEAUDIOHINT ENUMCONTROLSMOUSEBUTTON2 "
           "JOYSTICKDEADZONE ENUMNETCONNECTIONTYPE0 ENUMNETCONNECTIONTYPE1 ENUMNETCONNECTIONTYPE2 "
           "ENUMNETCONNECTIONTYPE3 VEXALUNE ZORVALECAPS PING STEAM_*"},
    {"he", "THOUSANDSEPARATOR DECIMALSEPARATOR LETTERBOX MUTEAUDIO MUTEAUDIOHINT JOYSTICKDEADZONE DEVICE_KEYBOARD "
           "DEVICE_MOUSE DEVICE_JOYSTICK DEVICE_GAMEPAD DEVICE_TOUCHSCREEN ENUMNETCONNECTIONTYPE1 "
           "ENUMNETCONNECTIONTYPE3 VEXALUNE ZORVALECAPS COPYRIGHT CREDITS10B132 CREDITS10B133 CREDITS10B134 "
           "CREDITS10B135 CREDITS10B136 CREDITS10B137 STEAM_*"},
    {"el", "LANGUAGEREADINGORDER LETTERBOX CONTROLSEMERGENCYCOMBO JOYSTICKDEADZONE DEVICE_JOYSTICK DEVICE_GAMEPAD "
           "ENUMNETCONNECTIONTYPE1 VEXALUNE ZORVALECAPS CREDITS6B CREDITS5B9 CREDITS5B20 CREDITS10B132 "
           "CREDITS10B137 PING CUTSCENEHENSOLOLEAVES43 CUTSCENESPACEBURGER10 IOS_LOADING IOS_CANCEL "
           "IOS_PRIVACYPOLICY IOS_TERMSOFUSE IOS_NONETWORK IOS_NONETWORKADS IOS_RATENOW IOS_REVIEWNOW "
           "IOS_MOREGAMES IOS_SUPPORT IOS_GAMECENTER IOS_RESETGAME IOS_PROGRESSLOST IOS_SNEAKPEEK STEAM_*"},
    {"ro", "OK STOP LETTERBOX VSYNC MUTEAUDIO MUTEAUDIOHINT CONTROLSEMERGENCYCOMBO JOYSTICKDEADZONE DEVICE_JOYSTICK "
           "DEVICE_GAMEPAD DEVICE_TOUCHSCREEN PLAYBACKGAME ENUMNETCONNECTIONTYPE0 ENUMNETCONNECTIONTYPE1 "
           "ENUMNETCONNECTIONTYPE3 ENUMDIFFICULTY1 VEXALUNE ZORVALECAPS CREDITS6B CREDITS5B9 CREDITS5B20 "
           "CREDITS10B132 CREDITS10B137 BONUSNAME8 CUTSCENEINTRO2X16 CUTSCENEWINGMAN3 CUTSCENESPLITUP1 "
           "CUTSCENEHENSOLOLEAVES15 CUTSCENEHENSOLOLEAVES43 CUTSCENESPACEBURGER10 CUTSCENESPACEBURGER12 "
           "CUTSCENEENTERBLACKHOLE5 CUTSCENEENTERBLACKHOLE11 CUTSCENEBURGERHQ2INTRO CUTSCENEBURGERHQ11 "
           "CUTSCENEBURGERHQ12 CUTSCENEBURGERHQ15 CUTSCENEWIN1X2 CUTSCENEWIN1X3 CUTSCENEWIN2X3 BUBBLEGULP BUBBLEUHOH "
           "STEAM_* COUNTRY:IO,MP,VC,SJ,TC,UM,WF,EH"},
    {"pt", "OK WEBSITE LETTERBOX VSYNC MUTEAUDIO MUTEAUDIOHINT CONTROLSEMERGENCYCOMBO JOYSTICKDEADZONE "
           "DEVICE_JOYSTICK DEVICE_GAMEPAD ENUMNETCONNECTIONTYPE0 ENUMNETCONNECTIONTYPE3 VEXALUNE ZORVALECAPS PING "
           "SATELLITENAME3 BONUSNAME6 CUTSCENEINTRO2X15 CUTSCENEINTRO2X16 CUTSCENEINTRO5X4 CUTSCENEWINGMAN2 "
           "CUTSCENEWINGMAN3 CUTSCENEWINGMAN25 CUTSCENESPLITUP1 CUTSCENEHENSOLOLEAVES15 CUTSCENESPACEBURGER10 "
           "CUTSCENESPACEBURGER12 CUTSCENEENTERBLACKHOLE5 CUTSCENEENTERBLACKHOLE11 CUTSCENESUPERNOVAEND1 "
           "CUTSCENEBURGERHQ2INTRO CUTSCENEBURGERHQ11 CUTSCENEBURGERHQ12 CUTSCENEBURGERHQ15 "
           "CUTSCENEWIN1X3 CUTSCENEWIN2X3 BUBBLEGULP CREDITS10B132 CREDITS10B137 STEAM_* "
           "COUNTRY:AD,AO,AR,AW,BS,BD,BB,BZ,BW,CL,CN,CG,CR,CU,DM,GI,GU,GT,HT,HN,IL,JM,KW,MO,MW,ML,MT,YT,MM,NR,NP,"
           "NU,PW,PE,PN,PT,QA,WS,SN,SC,LK,SR,TW,TG,TO,TV,UG,VU,VE,ME,ZW"},
    {"pl", "LANGUAGEREADINGORDER DIK_UNKNOWN COUNTRYNONE OK LETTERBOX VSYNC MUTEAUDIO MUTEAUDIOHINT "
           "CONTROLSEMERGENCYCOMBO JOYSTICKDEADZONE DEVICE_GAMEPAD PLAYBACKGAME ENUMNETCONNECTIONTYPE1 "
           "ENUMNETCONNECTIONTYPE3 VEXALUNE ZORVALECAPS PING SATELLITENAME3 CUTSCENEHENSOLOLEAVES43 "
           "CUTSCENESPACEBURGER10 CUTSCENESUPERNOVAEND1 IOS_BMLEGAL1 CREDITS10B132 CREDITS10B137 STEAM_* "
           "COUNTRY:AL,AO,AI,AM,AW,AU,AT,BB,BZ,BJ,BT,BW,BF,BI,CL,EE,GA,GM,GH,GI,GD,GU,HT,HN,HK,KI,LR,LI,MW,ML,MT,"
           "MU,MN,MS,MM,NA,NR,NP,NE,NG,OM,PK,PW,PA,PE,PN,RE,RW,LC,WS,SM,SN,SL,SO,LK,SD,SZ,TG,TK,TO,TM,UG,UZ,VU,RS,"
           "ZM,ZW"},
};

// Credit lines that name people and companies, and touch-screen texts, that a language's rules
// keep in English.
const std::vector<EnglishRows> kMoreEnglishRows = {
    {"fr", "CREDITS1B CREDITS2B1 CREDITS2B2 CREDITS3B CREDITS4B CREDITS5B* CREDITS6B CREDITS10B*"},
    {"de", "CREDITS1B CREDITS2B2 CREDITS3B CREDITS4B CREDITS5B* CREDITS6B CREDITS10B*"},
    {"it", "CREDITS1B CREDITS2B1 CREDITS2B2 CREDITS3B CREDITS4B CREDITS5B* CREDITS6B CREDITS10B*"},
    {"es", "CREDITS1B CREDITS2B1 CREDITS2B2 CREDITS3B CREDITS4B CREDITS5B* CREDITS6B CREDITS10B*"},
    {"ru", "CREDITS1B CREDITS2B2 CREDITS5B2 CREDITS5B3 CREDITS5B6 CREDITS5B7 CREDITS5B8 CREDITS5B9 CREDITS5B10 "
           "CREDITS5B11 CREDITS5B12 CREDITS5B13 CREDITS5B14 CREDITS5B15 CREDITS5B16 CREDITS5B17 CREDITS5B18 "
           "CREDITS5B19 CREDITS5B20 CREDITS6B CREDITS10B* COPYRIGHT"},
    {"pt", "CREDITS1B CREDITS2B1 CREDITS2B2 CREDITS3B CREDITS4B CREDITS10B* IOS_BMLEGAL1 IOS_BMLEGAL2 "
           "IOS_LOADING IOS_CANCEL IOS_PRIVACYPOLICY IOS_TERMSOFUSE IOS_CLICKTOCHANGEPLAYERS "
           "IOS_PRESSXKEYTOCONTINUE IOS_NONETWORK IOS_RATENOW IOS_REVIEWNOW IOS_MOREGAMES IOS_SUPPORT "
           "IOS_GAMECENTER IOS_RESETGAME IOS_PROGRESSLOST IOS_SNEAKPEEK IOS_SENSITIVITY IOS_ENUMSENSITIVITY0 "
           "IOS_ENUMSENSITIVITY1 IOS_ENUMSENSITIVITY2 IOS_ENUMSENSITIVITY3 IOS_ENUMSENSITIVITY4 "
           "IOS_TIPMISSILES IOS_TIPAUTOFIRE CONTROLMETHODCHANGE CONTROLMETHOD ENUMCONTROLMETHOD* "
           "FIRINGMETHOD ENUMFIRINGMETHOD*"},
    {"ro", "CREDITS1B CREDITS2B2 CREDITS3B CREDITS4B CREDITS5B1 CREDITS5B5 CREDITS5B6 CREDITS10B* "
           "IOS_BMLEGAL1 IOS_BMLEGAL2 IOS_LOADING IOS_CANCEL IOS_PRIVACYPOLICY IOS_TERMSOFUSE "
           "IOS_CLICKTOCHANGEPLAYERS IOS_PRESSXKEYTOCONTINUE IOS_NONETWORK IOS_RATENOW IOS_REVIEWNOW "
           "IOS_MOREGAMES IOS_SUPPORT IOS_GAMECENTER IOS_RESETGAME IOS_PROGRESSLOST IOS_SENSITIVITY "
           "IOS_ENUMSENSITIVITY0 IOS_ENUMSENSITIVITY1 IOS_ENUMSENSITIVITY2 IOS_ENUMSENSITIVITY3 "
           "IOS_ENUMSENSITIVITY4 IOS_TIPMISSILES IOS_TIPAUTOFIRE CONTROLMETHODCHANGE CONTROLMETHOD "
           "ENUMCONTROLMETHOD* FIRINGMETHOD ENUMFIRINGMETHOD*"},
    {"pl", "CREDITS1B CREDITS2B1 CREDITS2B2 CREDITS3B CREDITS4B CREDITS10B*"},
    // Greek keeps every name line but the two whose accented letters its code page lacks.
    {"el", "CREDITS1B CREDITS2B1 CREDITS2B2 CREDITS3B CREDITS4B CREDITS5B2 CREDITS5B3 CREDITS5B5 CREDITS5B6 "
           "CREDITS5B7 CREDITS5B8 CREDITS5B9 CREDITS5B10 CREDITS5B11 CREDITS5B12 CREDITS5B13 CREDITS5B14 "
           "CREDITS5B15 CREDITS5B16 CREDITS5B17 CREDITS5B18 CREDITS5B19 CREDITS5B20 CREDITS10B*"},
    {"he", "CREDITS1B CREDITS2B1 CREDITS2B2 CREDITS3B CREDITS4B CREDITS5B2 CREDITS5B3 CREDITS5B5 CREDITS5B7 "
           "CREDITS5B8 CREDITS10B* IOS_BMLEGAL1 IOS_BMLEGAL2 IOS_LOADING IOS_CANCEL IOS_PRIVACYPOLICY IOS_TERMSOFUSE "
           "IOS_CLICKTOCHANGEPLAYERS IOS_PRESSXKEYTOCONTINUE IOS_NONETWORK IOS_NONETWORKADS IOS_RATENOW "
           "IOS_REVIEWNOW IOS_MOREGAMES IOS_SUPPORT IOS_GAMECENTER IOS_RESETGAME IOS_PROGRESSLOST IOS_SNEAKPEEK "
           "IOS_SENSITIVITY IOS_ENUMSENSITIVITY* CONTROLMETHODCHANGE CONTROLMETHOD ENUMCONTROLMETHOD0 "
           "ENUMCONTROLMETHOD1 ENUMCONTROLMETHOD0DESC FIRINGMETHOD ENUMFIRINGMETHOD0 ENUMFIRINGMETHOD1 "
           "ENUMFIRINGMETHOD2 ENUMFIRINGMETHOD3"},
};

// Rows kept in English whose lines a right-to-left table stores last line first, as it stores its
// own texts.
const std::vector<EnglishRows> kEnglishLinesReversed = {
    {"he", "ENUMCONTROLMETHOD1DESC ENUMFIRINGMETHOD0DESC ENUMFIRINGMETHOD1DESC ENUMFIRINGMETHOD2DESC "
           "ENUMFIRINGMETHOD3DESC IOS_TIPMISSILES IOS_TIPAUTOFIRE"},
};

// A language whose every own row (neither "{english}" nor empty) holds a letter of its alphabet, but
// for the listed ones: an English text left in such a row is a row nobody translated.
struct OwnLetters { const char* lang; wchar_t first, last; const char* exempt; };
// first and last bound the letters inclusively, and a row passes when any one of its characters
// falls in that range. Empty rows, "(unused)" rows and the exempt names are not checked; exempt
// uses the syntax of listed.
const std::vector<OwnLetters> kOwnLetters = {
    {"he", 0x05D0, 0x05EA, "LANGUAGE* THOUSANDSEPARATOR DECIMALSEPARATOR DIK_* CONTROLSEMERGENCYCOMBO CREDITS5B1 "
                           "CREDITS5B4 CUTSCENEINTRO2X16 CUTSCENEWINGMAN1 CUTSCENEHENSOLOLEAVES43 ENUMCONTROLMETHOD1DESC "
                           "ENUMFIRINGMETHOD* IOS_TIP*"},
};

// A language that speaks to the player in one form of address: words of the other form (pronouns,
// clitics joined by a hyphen, unmistakable verb forms) appear in none of its rows but the exempt
// ones, where the story's characters talk to each other and to the hero.
struct AddressForm { const char* lang; const char* otherForm; const char* exempt; };
// otherForm is split on spaces into words. The check lower-cases each word of a row and fails on
// an exact match, so "tu" is caught but "tudo" is not. exempt uses the syntax of listed.
const std::vector<AddressForm> kAddressForms = {
    {"pt", "tu te ti teu tua teus tuas contigo podes precisas queres tens estás perdeste vires mantiveres veres",
     "CUTSCENE* BUBBLE* INTRO* COUNTRY* DIK_* CREDITS*"},
};

// Rows that end in a blank where English does not (a space is the thousands separator of three).
const std::vector<EnglishRows> kTrailingBlanks = {
    {"fr", "THOUSANDSEPARATOR"},
    {"ru", "THOUSANDSEPARATOR"},
    {"ru", "UNLOCK"},
    {"pl", "THOUSANDSEPARATOR"},
    {"de", "INTRO33 UNLOCKABLESPACESHIPCOLORGREENHINT WEAPONNAME1 CUTSCENESUPERNOVA17 CUTSCENEBURGERHQ16 "
           "TIPSATELLITEDOCK TIPSUPERNOVA1"},
    {"it", "CUTSCENEWIN2X16"},
    {"es", "UNLOCK"},
    {"el", "CANCEL UPLOADSCORESHINT STATMISSILESFIRED STATKEYSCOLLECTED CUTSCENEHENSOLOLEAVES20 "
           "CUTSCENEHENSOLOLEAVES37 CUTSCENEEXITBLACKHOLE5"},
};

// Texts that the rules of a language fix character for character: special keys, key names,
// button captions, formatted rows and the words other parts of the game look for.
struct QuotedText { const char* lang; const char* names; UString text; };
// A names field may hold several identifiers separated by spaces, each held to the same text. A
// "{english}" row is compared through its English text and a pending row is skipped. A row missing
// from the table fails only in a complete language.
const std::vector<QuotedText> kQuotedTexts = {
    // French
    {"fr", "LANGUAGENAME", L"Fran\u00e7ais"}, {"fr", "LANGUAGEISOCODE", L"fr"}, {"fr", "LANGUAGECODEPAGE", L"1252"},
    {"fr", "LANGUAGECOMPOSITECHARS", L"Yes"}, {"fr", "THOUSANDSEPARATOR", L" "}, {"fr", "DECIMALSEPARATOR", L","},
    {"fr", "DIK_Q", L"A"}, {"fr", "DIK_W", L"Z"}, {"fr", "DIK_A", L"Q"}, {"fr", "DIK_Z", L"W"},
    {"fr", "DIK_SEMICOLON", L"M"}, {"fr", "DIK_M", L",\u00a0?"}, {"fr", "DIK_MINUS", L") \u00b0"},
    {"fr", "DIK_EQUALS", L"= +"}, {"fr", "DIK_LBRACKET", L"^ \u00a8"}, {"fr", "DIK_RBRACKET", L"$ \u00a3"},
    {"fr", "DIK_APOSTROPHE", L"\u00f9 %"}, {"fr", "DIK_GRAVE", L"\u00b2"}, {"fr", "DIK_BACKSLASH", L"* \u00b5"},
    {"fr", "DIK_COMMA", L"; ."}, {"fr", "DIK_PERIOD", L": /"}, {"fr", "DIK_SLASH", L"! \u00a7"},
    {"fr", "DIK_OEM_102", L"< >"}, {"fr", "DIK_UNKNOWN", L"INCONNUE"}, {"fr", "DIK_ESCAPE", L"ECHAP"},
    {"fr", "DIK_RETURN", L"ENTR\u00c9E"}, {"fr", "DIK_SPACE", L"ESPACE"}, {"fr", "DIK_CAPITAL", L"MAJ"},
    {"fr", "DIK_LCONTROL", L"CONTROLG"}, {"fr", "DIK_RCONTROL", L"CONTROLD"}, {"fr", "DIK_LSHIFT", L"SHIFTG"},
    {"fr", "DIK_RSHIFT", L"SHIFTD"}, {"fr", "DIK_LMENU", L"ALTG"}, {"fr", "DIK_RMENU", L"ALTGR"},
    {"fr", "DIK_NUMPAD7", L"7PAVNUM"}, {"fr", "DIK_NUMPAD0", L"0PAVNUM"}, {"fr", "DIK_ADD", L"+ PAVNUM"},
    {"fr", "DIK_NUMPADENTER", L"ENTR\u00c9EPAV"}, {"fr", "DIK_YEN", L"YEN"}, {"fr", "DIK_ABNT_C2", L"ABNT C2"},
    {"fr", "DIK_JOYUP", L"MANETTEHAUT"}, {"fr", "DIK_JOYDOWN", L"MANETTEBAS"}, {"fr", "DIK_JOYLEFT", L"MANETTEGAUCHE"},
    {"fr", "DIK_JOYRIGHT", L"MANETTEDROITE"}, {"fr", "DIK_JOYBUTTON0", L"MANETTEBTN0"},
    {"fr", "DIK_JOYBUTTON31", L"MANETTEBTN31"}, {"fr", "DIK_MOUSEUP", L"SOURISHAUT"},
    {"fr", "DIK_MOUSEBUTTON0", L"SOURISBTN0"}, {"fr", "DIK_MOUSEBUTTON3", L"SOURISBTN3"},
    {"fr", "HELLO", L"Bonjour, %s\u00a0!"}, {"fr", "CHAPTERX", L"Chapitre %d"}, {"fr", "WAVEX", L"Vague %d"},
    {"fr", "UNLOCKED", L"D\u00e9bloqu\u00e9: %d/%d"}, {"fr", "CONNECTEDTO", L"Connect\u00e9 au %s"},
    {"fr", "DISCONNECTEDFROM", L"D\u00e9connect\u00e9 du %s"},
    {"fr", "PLAYERJOINED", L"Le joueur '%s' a rejoint la partie."},
    {"fr", "PLAYERLEFT", L"Le joueur '%s' a quitt\u00e9 la partie."},
    {"fr", "NETMANAGERATTEMPTNORESPONSE", L"Tentative %d: pas de r\u00e9ponse."},
    {"fr", "ERRORREPORTUPLOADING", L"Envoi des informations de l'erreur (%s octets)."},
    {"fr", "FPSTESTRESULT", L"Moyenne images / seconde: %.1lf"},
    {"fr", "FPSTESTFAIL2", L"Il vous faut au moins %.0lf images / seconde."},
    {"fr", "BACK", L"\x09  Retour"}, {"fr", "NEXT", L"Suivant  \x0a"}, {"fr", "CANCEL", L"\x02  Annuler"},
    {"fr", "QUIT", L"\x02  Quitter"}, {"fr", "HELP", L"\x0d  Aide"}, {"fr", "UNLOCK", L"\x0e D\u00e9bloquer"},
    {"fr", "YES ON", L"Oui"}, {"fr", "NO OFF", L"Non"}, {"fr", "PAUSED", L"Pause"}, {"fr", "LIVES", L"Vies"},
    {"fr", "GAMEOVER", L"Vous avez perdu\u00a0!"},
    {"fr", "CHANGELANGUAGETEXT", L"Relancer le jeu|et s\u00e9lectionner la nouvelle langue."},
    {"fr", "UNLOCKABLEPROGRESSINDICATORHINT", L"Affiche le % de progression dans chaque vague"},
    {"fr", "MEDALWAVE90COINSHINT", L"D\u00e9cern\u00e9e pour avoir r\u00e9colt\u00e9 au moins 90% des pi\u00e8ces dans une vague"},
    // German
    {"de", "LANGUAGENAME", L"Deutsch"}, {"de", "LANGUAGEISOCODE", L"de"}, {"de", "LANGUAGECODEPAGE", L"1252"},
    {"de", "LANGUAGEREADINGORDER", L"LTR"}, {"de", "LANGUAGECOMPOSITECHARS", L"Yes"},
    {"de", "THOUSANDSEPARATOR", L"."}, {"de", "DECIMALSEPARATOR", L","},
    {"de", "DIK_NONE", L"NICHTS"}, {"de", "DIK_UNKNOWN", L"UNBEKANNT"}, {"de", "DIK_MINUS", L"ESZETT"},
    {"de", "DIK_EQUALS", L"AKZENT"}, {"de", "DIK_LBRACKET", L"\u00dc"}, {"de", "DIK_RBRACKET DIK_ADD", L"PLUS"},
    {"de", "DIK_SEMICOLON", L"\u00d6"}, {"de", "DIK_APOSTROPHE", L"\u00c4"}, {"de", "DIK_GRAVE", L"GRAVIS"},
    {"de", "DIK_BACKSLASH", L"RAUTE"}, {"de", "DIK_SLASH", L"BSTRICH"}, {"de", "DIK_OEM_102", L"SPITZKL"},
    {"de", "DIK_SPACE", L"LEERTASTE"}, {"de", "DIK_LCONTROL", L"STRG-L"}, {"de", "DIK_NUMPAD7", L"NUM7"},
    {"de", "DIK_JOYBUTTON0", L"JOY-KNOPF0"}, {"de", "DIK_Y", L"Z"}, {"de", "DIK_Z", L"Y"},
    {"de", "DIK_STOP DIK_MEDIASTOP", L"STOP"},
    {"de", "WAVEX", L"Welle %d"}, {"de", "CHAPTERX", L"Kapitel %d"}, {"de", "HELLO", L"Hallo %s!"},
    {"de", "NETMANAGERATTEMPTNORESPONSE", L"%d. Versuch: Keine Antwort."},
    {"de", "UNLOCKED", L"freigeschaltet: %d/%d"},
    {"de", "FPSTESTRESULT", L"Durchschnittliche Bildrate pro Sekunde: %.1lf fps"},
    {"de", "ERRORREPORTUPLOADING", L"Fehler beim Hochladen (%s Bytes)."},
    {"de", "CONNECTEDTO NETMANAGERMATCHEDWITH", L"Verbunden mit %s"}, {"de", "DONE FINISH", L"Fertig"},
    {"de", "OPTIONS HIGHSCOREOPTIONS", L"Einstellungen"},
    {"de", "OPTIONSDOTS HIGHSCOREOPTIONSDOTS", L"Einstellungen..."},
    {"de", "BACK", L"\x09  Zur\u00fcck"}, {"de", "NEXT", L"Weiter  \x0a"}, {"de", "CANCEL", L"\x02  Abbrechen"},
    {"de", "QUIT", L"\x02  Beenden"}, {"de", "HELP", L"\x0d  Hilfe"}, {"de", "UNLOCK", L"\x0e freischalten"},
    {"de", "WEAPONNAME1", L"Neutronen-Kanone "},
    // Italian
    {"it", "LANGUAGENAME", L"Italiano"}, {"it", "LANGUAGEISOCODE", L"it"}, {"it", "LANGUAGECODEPAGE", L"1252"},
    {"it", "LANGUAGEREADINGORDER", L"LTR"}, {"it", "LANGUAGECOMPOSITECHARS", L"Yes"},
    {"it", "THOUSANDSEPARATOR", L"."}, {"it", "DECIMALSEPARATOR", L","},
    {"it", "DIK_NONE", L"NESSUNO"}, {"it", "DIK_UNKNOWN", L"SCONOSCIUTO"}, {"it", "DIK_MINUS", L"APOSTROFO"},
    {"it", "DIK_EQUALS", L"\u00ec"}, {"it", "DIK_LBRACKET", L"\u00e8"}, {"it", "DIK_RBRACKET", L"PI\u00d9"},
    {"it", "DIK_SEMICOLON", L"\u00f2"}, {"it", "DIK_APOSTROPHE", L"\u00e0"}, {"it", "DIK_GRAVE", L"BACKSLASH"},
    {"it", "DIK_BACKSLASH", L"\u00f9"}, {"it", "DIK_SLASH", L"MENO"}, {"it", "DIK_OEM_102", L"MINORE"},
    {"it", "DIK_SPACE", L"SPAZIO"}, {"it", "DIK_LCONTROL", L"CONTROL SIN."}, {"it", "DIK_RMENU", L"ALT GR"},
    {"it", "DIK_LMENU", L"ALT"}, {"it", "DIK_NUMPAD7", L"TASTNUM 7"}, {"it", "DIK_MOUSEBUTTON0", L"MOUSE PULS.0"},
    {"it", "DIK_Y", L"Y"}, {"it", "DIK_Z", L"Z"}, {"it", "DIK_STOP DIK_MEDIASTOP", L"STOP"},
    {"it", "DIK_JOYBUTTON0", L"JOYBUTTON0"}, {"it", "DIK_JOYBUTTON31", L"JOYBUTTON31"},
    {"it", "HELLO", L"Ciao, %s!"}, {"it", "NETMANAGERATTEMPTNORESPONSE", L"Tentativo %d: Nessuna risposta."},
    {"it", "UNLOCKED", L"Sbloccato: %d/%d"}, {"it", "FPSTESTRESULT", L"Media dei frame al secondo: %.1lf"},
    {"it", "ERRORREPORTUPLOADING", L"Invio dati dell'errore (%s bytes)."}, {"it", "CHAPTERX", L"Capitolo %d"},
    {"it", "WAVEX", L"Attacco %d"}, {"it", "OPTIONS HIGHSCOREOPTIONS", L"Opzioni"},
    {"it", "OPTIONSDOTS HIGHSCOREOPTIONSDOTS", L"Opzioni..."}, {"it", "TUTORIAL HELPTITLE", L"Aiuto"},
    {"it", "WAVECLASSICATTACK1 WAVEINVADERCROSSING1", L"Attenzione:"},
    {"it", "BACK", L"\x09  Indietro"}, {"it", "NEXT", L"Avanti  \x0a"}, {"it", "CANCEL", L"\x02  Cancella"},
    {"it", "QUIT", L"\x02  Esci"}, {"it", "HELP", L"\x0d  Aiuto"}, {"it", "UNLOCK", L"\x0e Sblocca"},
    // Spanish
    {"es", "LANGUAGENAME", L"Espa\u00f1ol"}, {"es", "LANGUAGEISOCODE", L"es"}, {"es", "LANGUAGECODEPAGE", L"1252"},
    {"es", "LANGUAGEREADINGORDER", L"LTR"}, {"es", "LANGUAGECOMPOSITECHARS", L"Yes"},
    {"es", "THOUSANDSEPARATOR", L"."}, {"es", "DECIMALSEPARATOR", L","},
    {"es", "DIK_UNKNOWN", L"DESCONOCIDO"}, {"es", "DIK_MINUS", L"AP\u00d3STROFE"}, {"es", "DIK_EQUALS", L"EXCL INICIAL"},
    {"es", "DIK_LBRACKET", L"ACENTO GRAVE"}, {"es", "DIK_RBRACKET", L"+"}, {"es", "DIK_SEMICOLON", L"\u00d1"},
    {"es", "DIK_APOSTROPHE", L"ACENTO AGUDO"}, {"es", "DIK_GRAVE", L"NUMERAL"}, {"es", "DIK_BACKSLASH", L"\u00c7"},
    {"es", "DIK_COMMA", L"COMA"}, {"es", "DIK_PERIOD", L"PUNTO"}, {"es", "DIK_SLASH", L"GUI\u00d3N"},
    {"es", "DIK_OEM_102", L"<>"}, {"es", "DIK_RETURN", L"INTRO"}, {"es", "DIK_SPACE", L"ESPACIO"},
    {"es", "DIK_CAPITAL", L"BLOQ MAY\u00daS"}, {"es", "DIK_LSHIFT", L"MAY\u00daS IZQ"}, {"es", "DIK_RCONTROL", L"CTRL DER"},
    {"es", "DIK_RMENU", L"ALT GR"}, {"es", "DIK_MUTE", L"SILENCIO"}, {"es", "DIK_MEDIASELECT", L"SELECCI\u00d3N DE MEDIOS"},
    {"es", "HELLO", L"\u00a1Hola, %s!"}, {"es", "FPSTESTRESULT", L"Promedio de fotogramas por segundo: %.1lf"},
    {"es", "ERRORMINVERSIONCLIENT", L"Necesitas, al menos, la versi\u00f3n %s del juego (tu versi\u00f3n es la %.2lf)."},
    {"es", "NETMANAGERATTEMPTNORESPONSE", L"Intento n\u00ba %d: no responde."},
    {"es", "UNLOCKED", L"Desbloqueado(s): %d/%d"}, {"es", "CHAPTERX", L"Cap\u00edtulo %d"}, {"es", "WAVEX", L"Ataque %d"},
    {"es", "UNLOCK", L"Desbloquear \x0e "},
    // Russian
    {"ru", "LANGUAGENAME", L"\u0420\u0443\u0441\u0441\u043a\u0438\u0439 \u044f\u0437\u044b\u043a"},
    {"ru", "LANGUAGEISOCODE", L"ru"}, {"ru", "LANGUAGECODEPAGE", L"1251"}, {"ru", "LANGUAGEREADINGORDER", L"LTR"},
    {"ru", "LANGUAGECOMPOSITECHARS", L"No"}, {"ru", "THOUSANDSEPARATOR", L" "}, {"ru", "DECIMALSEPARATOR", L","},
    {"ru", "DIK_Q", L"\u0439"}, {"ru", "DIK_W", L"\u0446"}, {"ru", "DIK_E", L"\u0443"}, {"ru", "DIK_R", L"\u043a"},
    {"ru", "DIK_T", L"\u0435"}, {"ru", "DIK_Y", L"\u043d"}, {"ru", "DIK_U", L"\u0433"}, {"ru", "DIK_I", L"\u0448"},
    {"ru", "DIK_O", L"\u0449"}, {"ru", "DIK_P", L"\u0437"}, {"ru", "DIK_A", L"\u0444"}, {"ru", "DIK_S", L"\u044b"},
    {"ru", "DIK_D", L"\u0432"}, {"ru", "DIK_F", L"\u0430"}, {"ru", "DIK_G", L"\u043f"}, {"ru", "DIK_H", L"\u0440"},
    {"ru", "DIK_J", L"\u043e"}, {"ru", "DIK_K", L"\u043b"}, {"ru", "DIK_L", L"\u0434"}, {"ru", "DIK_Z", L"\u044f"},
    {"ru", "DIK_X", L"\u0447"}, {"ru", "DIK_C", L"\u0441"}, {"ru", "DIK_V", L"\u043c"}, {"ru", "DIK_B", L"\u0438"},
    {"ru", "DIK_N", L"\u0442"}, {"ru", "DIK_M", L"\u044c"},
    {"ru", "DIK_GRAVE", L"\u0451"}, {"ru", "DIK_LBRACKET", L"\u0445"}, {"ru", "DIK_RBRACKET", L"\u044a"},
    {"ru", "DIK_SEMICOLON", L"\u0436"}, {"ru", "DIK_APOSTROPHE", L"\u044d"}, {"ru", "DIK_COMMA", L"\u0431"},
    {"ru", "DIK_PERIOD", L"\u044e"}, {"ru", "DIK_SLASH", L"."}, {"ru", "DIK_OEM_102 DIK_BACKSLASH", L"\\"},
    {"ru", "DIK_SPACE", L"\u041f\u0440\u043e\u0431\u0435\u043b"},
    {"ru", "DIK_UNKNOWN", L"\u041d\u0435 \u043e\u043f\u043e\u0437\u043d\u0430\u043d"}, {"ru", "DIK_ESCAPE", L"Esc"},
    {"ru", "DIK_JOYUP", L"\u0414\u0436\u043e\u0439\u0441\u0442\u0438\u043a \x05"},
    {"ru", "DIK_JOYDOWN", L"\u0414\u0436\u043e\u0439\u0441\u0442\u0438\u043a \x06"},
    {"ru", "DIK_JOYLEFT", L"\u0414\u0436\u043e\u0439\u0441\u0442\u0438\u043a \x03"},
    {"ru", "DIK_JOYRIGHT", L"\u0414\u0436\u043e\u0439\u0441\u0442\u0438\u043a \x04"},
    {"ru", "DIK_RCONTROL", L"Right Control"}, {"ru", "DIK_MOUSEBUTTON0", L"MOUSEBUTTON0"},
    {"ru", "DIK_MOUSEBUTTON1", L"MOUSEBUTTON1"}, {"ru", "DIK_MOUSEBUTTON2", L"MOUSEBUTTON2"},
    {"ru", "DIK_MOUSEBUTTON3", L"MOUSEBUTTON3"},
    {"ru", "COUNTRYCI", L"\u041a\u043e\u0442 \u0434\u2019\u0418\u0432\u0443\u0430\u0440"},
    {"ru", "COUNTRYNONE", L"not specified"}, {"ru", "OK", L"\u041e\u041a"},
    {"ru", "BACK", L"\x09 \u041e\u0431\u0440\u0430\u0442\u043d\u043e"},
    {"ru", "NEXT", L"\u0414\u0430\u043b\u044c\u0448\u0435 \x0a"},
    {"ru", "CANCEL", L"\x02 \u041e\u0442\u043c\u0435\u043d\u0430"},
    {"ru", "HELP", L"\x0d \u0421\u043f\u0440\u0430\u0432\u043a\u0430"},
    {"ru", "QUIT", L"\x02 \u0412\u044b\u0445\u043e\u0434"},
    {"ru", "CONTROLSEMERGENCYCOMBO", L"Ctrl+Alt+X"}, {"ru", "ENUMCONTROLSMOUSEBUTTON0", L"Left-Click"},
    {"ru", "ENUMCONTROLSMOUSEBUTTON1", L"Right-Click"}, {"ru", "ENUMCONTROLSMOUSEBUTTON2", L"Middle-click"},
    {"ru", "LETTERBOX", L"Letterbox"}, {"ru", "VSYNC", L"V-Sync"}, {"ru", "MUTEAUDIO", L"Mute audio"},
    {"ru", "JOYSTICKDEADZONE", L"Dead zone"}, {"ru", "ENUMNETCONNECTIONTYPE0", L"Dial-up (56k)"},
    {"ru", "ENUMNETCONNECTIONTYPE1", L"ISDN"}, {"ru", "ENUMNETCONNECTIONTYPE2", L"Cable/ADSL"},
    {"ru", "ENUMNETCONNECTIONTYPE3", L"T1/LAN"}, {"ru", "PING", L"Ping"},
    {"ru", "LIVES", L"\u0416\u0438\u0437\u043d\u0438"}, {"ru", "SCORE", L"\u0421\u0447\u0451\u0442"},
    {"ru", "SAFEZONE", L"\u0411\u0415\u0417\u041e\u041f\u0410\u0421\u041d\u0410\u042f \u0417\u041e\u041d\u0410"},
    {"ru", "HELLO", L"\u041f\u0440\u0438\u0432\u0435\u0442, %s!"},
    {"ru", "FPSTESTRESULT", L"\u0421\u0440\u0435\u0434\u043d\u044f\u044f \u0447\u0430\u0441\u0442\u043e\u0442\u0430 "
                            L"\u043a\u0430\u0434\u0440\u043e\u0432: %.1lf"},
    {"ru", "ERRORMINVERSIONCLIENT", L"\u041d\u0435\u043e\u0431\u0445\u043e\u0434\u0438\u043c\u0430 \u0432\u0435\u0440"
                                    L"\u0441\u0438\u044f \u043d\u0435 \u043d\u0438\u0436\u0435 %s (\u0432\u0430\u0448"
                                    L"\u0430 %.2lf)."},
    {"ru", "NETMANAGERATTEMPTNORESPONSE", L"\u041f\u043e\u043f\u044b\u0442\u043a\u0430 %d: \u043e\u0442\u0432\u0435"
                                          L"\u0442\u0430 \u043d\u0435\u0442."},
    {"ru", "CHAPTERX", L"\u0427\u0430\u0441\u0442\u044c %d"}, {"ru", "WAVEX", L"\u041d\u0430\u043b\u0451\u0442 %d"},
    {"ru", "YES", L"\u0414\u0430"}, {"ru", "NO", L"\u0428\u0443\u0442\u043a\u0430!"},
    {"ru", "RESUME", L"\u0412 \u0431\u043e\u0439!"},
    {"ru", "QUITGAME", L"\u0411\u0435\u043d\u0437\u0438\u043d \u043a\u043e\u043d\u0447\u0438\u043b\u0441\u044f"},
    {"ru", "CUTSCENESPACEBURGER10", L"..."},
    // Portuguese
    {"pt", "LANGUAGENAME", L"Portugu\u00eas"}, {"pt", "LANGUAGEISOCODE", L"pt"}, {"pt", "LANGUAGECODEPAGE", L"1252"},
    {"pt", "LANGUAGEREADINGORDER", L"LTR"}, {"pt", "LANGUAGECOMPOSITECHARS", L"Yes"},
    {"pt", "THOUSANDSEPARATOR DIK_PERIOD DIK_ABNT_C2", L"."}, {"pt", "DECIMALSEPARATOR", L","},
    {"pt", "DIK_UNKNOWN", L"DESCONHECIDO"}, {"pt", "DIK_Q", L"q"}, {"pt", "DIK_M", L"m"},
    {"pt", "DIK_LBRACKET DIK_RBRACKET", L"\u00b4"}, {"pt", "DIK_SEMICOLON", L"\u00e7"},
    {"pt", "DIK_APOSTROPHE DIK_GRAVE", L"~"}, {"pt", "DIK_BACKSLASH", L"]"}, {"pt", "DIK_SLASH", L";"},
    {"pt", "DIK_OEM_102", L"\\"}, {"pt", "DIK_ABNT_C1", L"/"}, {"pt", "DIK_RCONTROL", L"Right Control"},
    {"pt", "DIK_MOUSEBUTTON0", L"MOUSEBUTTON0"}, {"pt", "DIK_MOUSEBUTTON3", L"MOUSEBUTTON3"},
    {"pt", "HELLO", L"Ol\u00e1, %s!"}, {"pt", "FAILEDWITHCODE", L"Falhou com c\u00f3digo: %d"},
    {"pt", "NETMANAGERATTEMPTNORESPONSE", L"Tentativa %d: Sem resposta."}, {"pt", "UNLOCKED", L"Destravado: %d/%d"},
    {"pt", "CHAPTERX", L"Cap\u00edtulo %d"}, {"pt", "WAVEX", L"Corrida %d"},
    {"pt", "UNLOCKABLEDOCKLEFT UNLOCKABLEDOCKRIGHT UNLOCKABLEDOCKREARLEFT UNLOCKABLEDOCKREARRIGHT", L"Doca extra"},
    {"pt", "ENUMDETAIL0 ENUMSOUNDQUALITY0 ENUMSENSITIVITY1", L"Baixo"},
    {"pt", "CREDITS5B2 CREDITS5B8 CREDITS5B20 CREDITS6B", L"--"},
    // Romanian
    {"ro", "LANGUAGENAME", L"Rom\u00e2n\u0103"}, {"ro", "LANGUAGEISOCODE", L"ro"}, {"ro", "LANGUAGECODEPAGE", L"1250"},
    {"ro", "LANGUAGEREADINGORDER", L"LTR"}, {"ro", "LANGUAGECOMPOSITECHARS", L"No"},
    {"ro", "THOUSANDSEPARATOR", L"."}, {"ro", "DECIMALSEPARATOR", L","},
    {"ro", "DIK_Y", L"z"}, {"ro", "DIK_Z", L"y"}, {"ro", "DIK_A", L"a"}, {"ro", "DIK_UNKNOWN", L"Necunoscut"},
    {"ro", "DIK_LBRACKET", L"\u0103"}, {"ro", "DIK_RBRACKET", L"\u00ee"}, {"ro", "DIK_SEMICOLON", L"\u015f"},
    {"ro", "DIK_APOSTROPHE", L"\u0163"}, {"ro", "DIK_GRAVE", L"]"}, {"ro", "DIK_BACKSLASH", L"\u00e2"},
    {"ro", "DIK_RSHIFT", L"Shift dreapta"}, {"ro", "DIK_OEM_102", L"<"}, {"ro", "DIK_RCONTROL", L"Right Control"},
    {"ro", "DIK_MUTE", L"MUT"}, {"ro", "DIK_PLAYPAUSE", L"PAUZA"}, {"ro", "DIK_MEDIASTOP", L"OPRIRE MEDIA"},
    {"ro", "DIK_INSERT", L"Inserare"}, {"ro", "DIK_DELETE", L"Stergere"}, {"ro", "DIK_LWIN", L"LWIN"},
    {"ro", "DIK_RWIN", L"WINDOWS DREAPTA"}, {"ro", "DIK_APPS", L"APPS"}, {"ro", "DIK_POWER", L"Putere"},
    {"ro", "DIK_SLEEP", L"Adormire"}, {"ro", "DIK_WAKE", L"Trezire"}, {"ro", "DIK_WEBSEARCH", L"CAUTARE WEB"},
    {"ro", "DIK_WEBFAVORITES", L"FAVORITE WEB"}, {"ro", "DIK_WEBREFRESH", L"Reincarcare"},
    {"ro", "DIK_WEBSTOP", L"OPRIRE"}, {"ro", "DIK_WEBFORWARD", L"INAINTE"}, {"ro", "DIK_WEBBACK", L"INAPOI"},
    {"ro", "DIK_MYCOMPUTER", L"CALCULATORUL MEU"}, {"ro", "DIK_MOUSEBUTTON0", L"MOUSEBUTTON0"},
    {"ro", "DIK_MOUSEBUTTON3", L"MOUSEBUTTON3"},
    {"ro", "COUNTRYNONE", L"nespecificat"},
    {"ro", "UNLOCKABLEDOCKLEFT UNLOCKABLEDOCKRIGHT UNLOCKABLEDOCKREARLEFT UNLOCKABLEDOCKREARRIGHT", L"Extra extensie"},
    {"ro", "SAFEZONE", L"ZONA DE SIGURAN\u0162\u0103"}, {"ro", "OVERHEAT", L"SUPRA\u00ceNC\u0103LZIT!"},
    {"ro", "WAVEX", L"Valul %d"}, {"ro", "CHAPTERX", L"Capitolul %d"}, {"ro", "UNLOCKED", L"Deblocat: %d/%d"},
    {"ro", "HELLO", L"Salut, %s!"}, {"ro", "LETTERBOXHINT", L""}, {"ro", "CREDITS5B8", L"--"},
    {"ro", "CREDITS5B7", L"Brindlemark studios (Rom\u00e2n\u0103)"},
    // Polish
    {"pl", "LANGUAGENAME", L"Polski"}, {"pl", "LANGUAGEISOCODE", L"pl"}, {"pl", "LANGUAGECODEPAGE", L"1250"},
    {"pl", "LANGUAGEREADINGORDER", L"LTR"}, {"pl", "LANGUAGECOMPOSITECHARS", L"No"},
    {"pl", "THOUSANDSEPARATOR", L" "}, {"pl", "DECIMALSEPARATOR", L","},
    {"pl", "DIK_Q", L"q"}, {"pl", "DIK_M", L"m"}, {"pl", "DIK_UNKNOWN", L"UNKNOWN"}, {"pl", "DIK_RSHIFT", L"Prawy Shift"},
    {"pl", "DIK_SPACE", L"Spacja"}, {"pl", "DIK_OEM_102 DIK_BACKSLASH", L"\\"}, {"pl", "DIK_RCONTROL", L"Right Control"},
    {"pl", "DIK_RMENU", L"Prawy Alt"}, {"pl", "DIK_LWIN", L"Lewy Windows"}, {"pl", "DIK_SYSRQ", L"Prnt Scrn"},
    {"pl", "DIK_MOUSEBUTTON0", L"MOUSEBUTTON0"}, {"pl", "DIK_MOUSEBUTTON3", L"MOUSEBUTTON3"},
    {"pl", "HELLO", L"Witaj, %s!"}, {"pl", "NETMANAGERATTEMPTNORESPONSE", L"Pr\u00f3ba %d: brak odpowiedzi."},
    {"pl", "UNLOCKED", L"Odblokowane:  %d/%d"}, {"pl", "CHAPTERX", L"Rozdzia\u0142 %d"}, {"pl", "WAVEX", L"Fala %d"},
    {"pl", "UNLOCKABLEPROGRESSINDICATORHINT", L"Pokazuje % obra\u017ce\u0144 zadanych ka\u017cdej fali wrog\u00f3w."},
    {"pl", "UNLOCKABLEDOCKLEFT UNLOCKABLEDOCKRIGHT UNLOCKABLEDOCKREARLEFT UNLOCKABLEDOCKREARRIGHT", L"Dodatkowy dok"},
    {"pl", "ENUMSOUNDQUALITY0 ENUMSENSITIVITY1 IOS_ENUMSENSITIVITY0", L"Niska"}, {"pl", "DONE DONEDOT", L"Gotowe"},
    {"pl", "CREDITS5B2 CREDITS5B8 CREDITS5B20 CREDITS6B", L"--"},
    // Greek
    {"el", "LANGUAGENAME", L"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac"}, {"el", "LANGUAGEISOCODE", L"el"},
    {"el", "LANGUAGECODEPAGE", L"1253"}, {"el", "LANGUAGEREADINGORDER", L"LTR"},
    {"el", "LANGUAGECOMPOSITECHARS", L"No"}, {"el", "THOUSANDSEPARATOR", L"."}, {"el", "DECIMALSEPARATOR", L","},
    {"el", "DIK_Q", L";"}, {"el", "DIK_W", L"\u03c2"}, {"el", "DIK_E", L"\u0395"}, {"el", "DIK_R", L"\u03a1"},
    {"el", "DIK_T", L"\u03a4"}, {"el", "DIK_Y", L"\u03a5"}, {"el", "DIK_U", L"\u0398"}, {"el", "DIK_I", L"\u0399"},
    {"el", "DIK_O", L"\u039f"}, {"el", "DIK_P", L"\u03a0"}, {"el", "DIK_A", L"\u0391"}, {"el", "DIK_S", L"\u03a3"},
    {"el", "DIK_D", L"\u0394"}, {"el", "DIK_F", L"\u03a6"}, {"el", "DIK_G", L"\u0393"}, {"el", "DIK_H", L"\u0397"},
    {"el", "DIK_J", L"\u039e"}, {"el", "DIK_K", L"\u039a"}, {"el", "DIK_L", L"\u039b"}, {"el", "DIK_Z", L"\u0396"},
    {"el", "DIK_X", L"\u03a7"}, {"el", "DIK_C", L"\u03a8"}, {"el", "DIK_V", L"\u03a9"}, {"el", "DIK_B", L"\u0392"},
    {"el", "DIK_N", L"\u039d"}, {"el", "DIK_M", L"\u039c"},
    {"el", "DIK_UNKNOWN", L"\u0386\u03b3\u03bd\u03c9\u03c3\u03c4\u03bf"},
    {"el", "DIK_SEMICOLON", L"\u03c4\u03cc\u03bd\u03bf\u03c2"}, {"el", "DIK_OEM_102", L"<"},
    {"el", "DIK_LCONTROL", L"\u0391\u03c1\u03b9\u03c3\u03c4\u03b5\u03c1\u03cc Ctrl"},
    {"el", "DIK_LSHIFT", L"\u0391\u03c1\u03b9\u03c3\u03c4\u03b5\u03c1\u03cc Shift"},
    {"el", "DIK_RSHIFT", L"\u0394\u03b5\u03be\u03af Shift"},
    {"el", "DIK_LMENU", L"\u0391\u03c1\u03b9\u03c3\u03c4\u03b5\u03c1\u03cc Alt"},
    {"el", "DIK_RCONTROL", L"\u0394\u03b5\u03be\u03af Ctrl"}, {"el", "DIK_RMENU", L"\u0394\u03b5\u03be\u03af Alt"},
    {"el", "DIK_LWIN", L"\u0391\u03c1\u03b9\u03c3\u03c4\u03b5\u03c1\u03cc Windows"},
    {"el", "DIK_RWIN", L"\u0394\u03b5\u03be\u03af Windows"}, {"el", "DIK_UP", L"\x05"}, {"el", "DIK_LEFT", L"\x03"},
    {"el", "DIK_RIGHT", L"\x04"}, {"el", "DIK_DOWN", L"\x06"}, {"el", "DIK_JOYUP", L"JOY \x05"},
    {"el", "DIK_JOYDOWN", L"JOY \x06"}, {"el", "DIK_JOYLEFT", L"JOY \x03"}, {"el", "DIK_JOYRIGHT", L"JOY \x04"},
    {"el", "DIK_JOYBUTTON0", L"JOY \u03ba\u03bf\u03c5\u03bc\u03c0\u03af 0"},
    {"el", "DIK_JOYBUTTON31", L"JOY \u03ba\u03bf\u03c5\u03bc\u03c0\u03af 31"},
    {"el", "DIK_MOUSEUP", L"\u03a0\u03bf\u03bd\u03c4\u03af\u03ba\u03b9 \x05"},
    {"el", "DIK_MOUSEDOWN", L"\u03a0\u03bf\u03bd\u03c4\u03af\u03ba\u03b9 \x06"},
    {"el", "DIK_MOUSELEFT", L"\u03a0\u03bf\u03bd\u03c4\u03af\u03ba\u03b9 \x03"},
    {"el", "DIK_MOUSERIGHT", L"\u03a0\u03bf\u03bd\u03c4\u03af\u03ba\u03b9 \x04"},
    {"el", "DIK_MOUSEBUTTON0", L"\u03a0\u03bf\u03bd\u03c4\u03af\u03ba\u03b9 \u03ba\u03bf\u03c5\u03bc\u03c0\u03af 0"},
    {"el", "DIK_MOUSEBUTTON3", L"\u03a0\u03bf\u03bd\u03c4\u03af\u03ba\u03b9 \u03ba\u03bf\u03c5\u03bc\u03c0\u03af 3"},
    {"el", "WAVEX", L"\u039a\u03cd\u03bc\u03b1 %d"},
    {"el", "CHAPTERX", L"\u039a\u03b5\u03c6\u03ac\u03bb\u03b1\u03b9\u03bf %d"},
    {"el", "UNLOCKED", L"\u039e\u03b5\u03ba\u03bb\u03b5\u03b9\u03b4\u03c9\u03bc\u03ad\u03bd\u03b1: %d/%d"},
    {"el", "HELLO", L"\u0393\u03b5\u03b9\u03b1 \u03c3\u03bf\u03c5, %s!"},
    {"el", "FPSTESTRESULT", L"\u039c\u03ad\u03c3\u03bf\u03c2 \u03cc\u03c1\u03bf\u03c2 \u03ba\u03b1\u03c1\u03ad/\u03b4\u03b5\u03c5\u03c4.: %.1lf"},
    {"el", "PLAYERJOINED", L"\u039f \u03c0\u03b1\u03af\u03ba\u03c4\u03b7\u03c2 \u00ab%s\u00bb \u03c3\u03c5\u03bd\u03b4\u03ad\u03b8\u03b7\u03ba\u03b5."},
    {"el", "YES ON", L"\u039d\u03b1\u03b9"}, {"el", "NO OFF", L"\u038c\u03c7\u03b9"},
    {"el", "ENUMDETAIL0 ENUMSOUNDQUALITY0 ENUMSENSITIVITY1", L"\u03a7\u03b1\u03bc\u03b7\u03bb\u03ae"},
    {"el", "UNLOCKABLEDOCKLEFT UNLOCKABLEDOCKRIGHT UNLOCKABLEDOCKREARLEFT UNLOCKABLEDOCKREARRIGHT",
     L"\u03a0\u03c1\u03cc\u03c3\u03b8\u03b5\u03c4\u03b7 \u03b8\u03ad\u03c3\u03b7"},
    {"el", "BACK", L"\x09 \u03a0\u03af\u03c3\u03c9"},
    {"el", "NEXT", L"\u0395\u03c0\u03cc\u03bc\u03b5\u03bd\u03bf \x0a"},
    {"el", "CANCEL", L"\x02 \u0386\u03ba\u03c5\u03c1\u03bf "},
    {"el", "HELP", L"\x0d \u0392\u03bf\u03ae\u03b8\u03b5\u03b9\u03b1"},
    {"el", "QUIT", L"\x02 \u039a\u03bb\u03b5\u03af\u03c3\u03b9\u03bc\u03bf"},
    {"el", "UNLOCK", L"\x0e \u039e\u03b5\u03ba\u03bb\u03b5\u03af\u03b4\u03c9\u03bc\u03b1"},
    {"el", "HIGHSCOREWON", L"\u039d\u0399\u039a\u0397"}, {"el", "THEEND", L"\u03a4\u0395\u039b\u039f\u03a3"},
    {"el", "DANGERZONE", L"\u0395\u03a0\u0399\u039a\u0399\u039d\u0394\u03a5\u039d\u0397 \u0396\u03a9\u039d\u0397!"},
    {"el", "SAFEZONE", L"\u0391\u03a3\u03a6\u0391\u039b\u0397\u03a3 \u0396\u03a9\u039d\u0397"},
    {"el", "OVERHEAT", L"\u03a5\u03a0\u0395\u03a1\u0398\u0395\u03a1\u039c\u0391\u039d\u03a3\u0397!"},
    {"el", "CUTSCENEWINGMAN3", L"\u0391\u03a7!"},
    {"el", "CUTSCENESUPERNOVA24", L"\x1e{ffff00}\u03a4\u03a9\u03a1\u0391\x1e{000001}!!!"},
    {"el", "CUTSCENEHENSOLOLEAVES43", L"...!"}, {"el", "CUTSCENESPACEBURGER10", L"..."},
    // Hebrew, stored left to right as drawn
    {"he", "LANGUAGENAME", L"\u05ea\u05d9\u05e8\u05d1\u05e2"}, {"he", "LANGUAGEISOCODE", L"he"},
    {"he", "LANGUAGECODEPAGE", L"1255"}, {"he", "LANGUAGEREADINGORDER", L"RTL"},
    {"he", "LANGUAGECOMPOSITECHARS", L"No"}, {"he", "THOUSANDSEPARATOR", L","}, {"he", "DECIMALSEPARATOR", L"."},
    {"he", "DIK_Q", L"/"}, {"he", "DIK_W", L"'"}, {"he", "DIK_E", L"\u05e7"}, {"he", "DIK_R", L"\u05e8"},
    {"he", "DIK_T", L"\u05d0"}, {"he", "DIK_Y", L"\u05d8"}, {"he", "DIK_U", L"\u05d5"}, {"he", "DIK_I", L"\u05df"},
    {"he", "DIK_O", L"\u05dd"}, {"he", "DIK_P", L"\u05e4"}, {"he", "DIK_LBRACKET DIK_RBRACKET", L"["},
    {"he", "DIK_A", L"\u05e9"}, {"he", "DIK_S", L"\u05d3"}, {"he", "DIK_D", L"\u05d2"}, {"he", "DIK_F", L"\u05db"},
    {"he", "DIK_G", L"\u05e2"}, {"he", "DIK_H", L"\u05d9"}, {"he", "DIK_J", L"\u05d7"}, {"he", "DIK_K", L"\u05dc"},
    {"he", "DIK_L", L"\u05da"}, {"he", "DIK_SEMICOLON", L"\u05e3"}, {"he", "DIK_APOSTROPHE", L","},
    {"he", "DIK_GRAVE", L";"}, {"he", "DIK_Z", L"\u05d6"}, {"he", "DIK_X", L"\u05e1"}, {"he", "DIK_C", L"\u05d1"},
    {"he", "DIK_V", L"\u05d4"}, {"he", "DIK_B", L"\u05e0"}, {"he", "DIK_N", L"\u05de"}, {"he", "DIK_M", L"\u05e6"},
    {"he", "DIK_COMMA", L"\u05ea"}, {"he", "DIK_PERIOD", L"\u05e5"}, {"he", "DIK_SLASH", L"."},
    {"he", "DIK_OEM_102", L"\\"}, {"he", "DIK_SPACE", L"\u05d7\u05d5\u05d5\u05e8"},
    {"he", "DIK_RCONTROL", L"Right Control"},
    {"he", "DIK_JOYUP", L"\u05e7\u05d9\u05d8\u05e1\u05d9\u05d5'\u05d2\u05d1 \u05d4\u05dc\u05e2\u05de\u05dc "
                        L"\u05e8\u05d5\u05ea\u05e4\u05db"},
    {"he", "DIK_JOYBUTTON0", L"0 \u05e7\u05d9\u05d8\u05e1\u05d9\u05d5'\u05d2 \u05e8\u05d5\u05ea\u05e4\u05db"},
    {"he", "DIK_JOYBUTTON10", L"10 \u05e7\u05d9\u05d8\u05e1\u05d9\u05d5'\u05d2 \u05e8\u05d5\u05ea\u05e4\u05db"},
    {"he", "DIK_JOYBUTTON31", L"31 \u05e7\u05d9\u05d8\u05e1\u05d9\u05d5'\u05d2 \u05e8\u05d5\u05ea\u05e4\u05db"},
    {"he", "DIK_MOUSEUP", L"\u05d4\u05dc\u05e2\u05de\u05dc \u05e8\u05d1\u05db\u05e2"},
    {"he", "DIK_MOUSEBUTTON0", L"0 \u05e8\u05d1\u05db\u05e2 \u05e8\u05d5\u05ea\u05e4\u05db"},
    {"he", "CONFIRM", L"?\u05d7\u05d5\u05d8\u05d1"}, {"he", "CONNECTED", L".\u05e8\u05d1\u05d5\u05d7\u05de"},
    {"he", "NETMANAGERATTEMPTNORESPONSE", L".\u05d4\u05d1\u05d5\u05d2\u05ea \u05df\u05d9\u05d0 : %d \u05df\u05d5\u05d9\u05e1"
                                          L"\u05d9\u05e0"},
    {"he", "HELLO", L"!%s \u05dd\u05d5\u05dc\u05e9"},
    {"he", "CONNECTEDTO", L"%s\u05dc \u05e8\u05d1\u05d5\u05d7\u05de"},
    {"he", "UNLOCKED", L"%d/%d : \u05d5\u05d7\u05ea\u05e4\u05e0\u05e9 \u05dd\u05d9\u05d8\u05d9\u05e8\u05e4"},
    {"he", "LANGAMETEXT", L"(LAN) \u05ea\u05d9\u05de\u05d5\u05e7\u05de\u05d4 \u05ea\u05e9\u05e8\u05d1 \u05dd"
                          L"\u05d9\u05e9\u05e0\u05d0 \u05dd\u05e2 \u05e7\u05d7\u05e9"},
    {"he", "CONTROLSINGAMEMENUHINT", L"(\u05d9\u05d5\u05e0\u05d9\u05e9\u05dc \u05df\u05ea\u05d9\u05e0 \u05d0\u05dc) \u05e7"
                                     L"\u05d7\u05e9\u05de\u05d4 \u05df\u05de\u05d6\u05d1 \u05d8\u05d9\u05e8\u05e4\u05ea"
                                     L"\u05d4 \u05ea\u05d0 \u05d2\u05e6\u05d4"},
    {"he", "CHANGELANGUAGETEXT", L"\u05da\u05dc\u05e9 \u05d4\u05e4\u05e9\u05d4 \u05ea\u05d0 \u05e8\u05d7\u05d1\u05d5| "
                                 L"\u05e9\u05d3\u05d7\u05de \u05e7\u05d7\u05e9\u05de\u05d4 \u05ea\u05d0 \u05dc\u05e2"
                                 L"\u05e4\u05d4 \u05d4\u05e9\u05e7\u05d1\u05d1"},
    {"he", "DANGERZONE", L"\u05df \u05db \u05d5 \u05e1 \u05de   \u05e8 \u05d5 \u05d6 \u05d0"},
    {"he", "CONTROLSEMERGENCYCOMBO", L"Ctrl+Alt+X"}, {"he", "CUTSCENEHENSOLOLEAVES43", L"!..."},
    {"he", "ENUMFIRINGMETHOD1DESC", L"Fire faster by tapping manually.|Press the on-screen button to fire."},
    {"he", "CREDITS10B132 CREDITS10B137", L"--"},
};

// Rows whose text begins with another word than English's: German and Italian tips say "Tipp:"
// and "Aiuto:" where English says "Tip:".
struct PrefixRule { const char* lang; const char* rows; const wchar_t* english; const wchar_t* prefix; };
// A rule applies to a row only when the row is listed and its English text begins with english.
// The row must then begin with prefix; what follows is not compared.
const std::vector<PrefixRule> kPrefixes = {
    {"de", "TIP*", L"Tip:", L"Tipp:"},
    {"it", "TIP*", L"Tip:", L"Aiuto:"},
};

// Blanks between the icon and the word of a button caption, where a language differs from
// English's two (one in UNLOCK).
struct IconSpacing { const char* lang; const char* names; int blanks; };
// blanks replaces the count that blanksBesideIcon finds in the English row. The count is measured
// on whichever side of the icon the language places it.
const std::vector<IconSpacing> kIconSpacings = {
    {"ru", "BACK NEXT CANCEL HELP QUIT", 1},
    {"pt", "BACK NEXT CANCEL HELP", 1},
    {"pl", "BACK NEXT CANCEL HELP QUIT", 1},
    {"el", "BACK NEXT CANCEL HELP QUIT", 1},
    {"he", "BACK NEXT CANCEL HELP QUIT", 1},
};

// Characters beyond printable ASCII that a language's own rows may use (colour marks and icons
// aside). A row kept in English is held to the English rules instead.
struct Repertoire { const char* lang; UString characters; };
// Each row of kind text is checked character by character through glyphCharacters. Printable ASCII
// always passes, and anything else must appear in characters. Rows marked "{english}" are not read
// by this check.
const std::vector<Repertoire> kRepertoires = {
    {"fr", L"\u00e9\u00e0\u00e8\u00ea\u00e7\u00f4\u00ef\u00f9\u0153\u0152\u00ee\u00e2\u00c9\u00c7\u00fb\u00e6\u00ca"
           L"\u00c0\u00db\u00eb\u00a0\u2026\u00a3\u00a7\u00a8\u00b0\u00b2\u00b5\u00e1\u00e3\u00ed\u00f1\u00f3"},
    {"de", L"\u00a9\u00c4\u00d6\u00dc\u00df\u00e4\u00f6\u00fc\u00e1\u00e3\u00e7\u00e9\u00ea\u00eb\u00ed\u00f1\u00f3"},
    {"it", L"\u00a9\u00e0\u00e8\u00e9\u00ec\u00f2\u00f9\u00c8\u00cc\u00d9\u00e1\u00e3\u00e7\u00ea\u00eb\u00ed\u00f1\u00f3"},
    {"es", L"\u00e1\u00e9\u00ed\u00f3\u00fa\u00f1\u00c1\u00c9\u00cd\u00d3\u00da\u00d1\u00c7\u00e7\u00e3\u00ea\u00eb"
           L"\u00a1\u00bf\u00ba\u00a9\u00a0"},
    {"ru", L"\u0410\u0411\u0412\u0413\u0414\u0415\u0416\u0417\u0418\u0419\u041a\u041b\u041c\u041d\u041e\u041f"
           L"\u0420\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428\u0429\u042c\u042d\u042e\u042f\u0430\u0431"
           L"\u0432\u0433\u0434\u0435\u0436\u0437\u0438\u0439\u043a\u043b\u043c\u043d\u043e\u043f\u0440\u0441"
           L"\u0442\u0443\u0444\u0445\u0446\u0447\u0448\u0449\u044a\u044b\u044c\u044d\u044e\u044f"
           L"\u0401\u0451\u2019\u00a9"},
    {"pt", L"\u00c1\u00c3\u00c9\u00cd\u00d3\u00e0\u00e1\u00e2\u00e3\u00e7\u00e9\u00ea\u00eb\u00ed\u00f3\u00f4\u00f5"
           L"\u00fa\u00b4\u00a9"},
    {"ro", L"\u0102\u0103\u00e2\u00ce\u00ee\u015e\u015f\u0162\u0163\u00e1\u00e9\u00eb\u00f3\u00e7\u00a9"},
    {"pl", L"\u0104\u0105\u0107\u0118\u0119\u0141\u0142\u0143\u0144\u00f3\u015a\u015b\u017a\u017b\u017c\u00e1\u00e9"
           L"\u00eb\u00e7\u00a9"},
    // Greek: the capitals and small letters, small letters with tonos or dialytika, the capitals
    // that take a tonos in code page 1253, angle quotes and the copyright sign.
    {"el", L"\u0391\u0392\u0393\u0394\u0395\u0396\u0397\u0398\u0399\u039a\u039b\u039c\u039d\u039e\u039f\u03a0"
           L"\u03a1\u03a3\u03a4\u03a5\u03a6\u03a7\u03a8\u03a9"
           L"\u03b1\u03b2\u03b3\u03b4\u03b5\u03b6\u03b7\u03b8\u03b9\u03ba\u03bb\u03bc\u03bd\u03be\u03bf\u03c0"
           L"\u03c1\u03c2\u03c3\u03c4\u03c5\u03c6\u03c7\u03c8\u03c9"
           L"\u03ac\u03ad\u03ae\u03af\u03cc\u03cd\u03ce\u03ca\u03cb"
           L"\u0386\u0388\u0389\u038a\u038c\u038f\u00ab\u00bb\u00a9"},
    // Hebrew: the 27 letters, the maqaf and the geresh; apostrophe and double quote serve as geresh
    // and gershayim elsewhere.
    {"he", L"\u05d0\u05d1\u05d2\u05d3\u05d4\u05d5\u05d6\u05d7\u05d8\u05d9\u05da\u05db\u05dc\u05dd\u05de\u05df"
           L"\u05e0\u05e1\u05e2\u05e3\u05e4\u05e5\u05e6\u05e7\u05e8\u05e9\u05ea\u05be\u05f3"},
};

// Characters a language's typography never uses, and why.
struct Forbidden { const char* lang; UString characters; const char* why; };
// Shared by every entry below but the Russian one. The Russian entry spells its own list without
// U+2019, which its repertoire allows.
const UString kTypographicPunctuation = L"\u201c\u201d\u201e\u2018\u2019\u2013\u2014";
// The check walks every row, "{english}" ones included with their English text. It reports only
// the first forbidden character of each row, together with why.
const std::vector<Forbidden> kForbidden = {
    {"fr", L"\u00ab\u00bb" + kTypographicPunctuation, "no guillemets, typographic quotes or dashes"},
    {"de", kTypographicPunctuation + L"\u2026\u00a0", "plain quotes, three full stops, no no-break space"},
    {"it", kTypographicPunctuation + L"\u2026\u00a0", "plain quotes, three full stops, no no-break space"},
    {"es", kTypographicPunctuation + L"\u2026", "plain quotes and three full stops"},
    {"ru", L"\u00ab\u00bb\u201c\u201d\u201e\u2018\u2013\u2014\u2026\u00a0",
     "plain quotes and hyphens, three full stops, no no-break space"},
    {"pt", kTypographicPunctuation + L"\u2026\u00a0", "plain quotes, three full stops, no no-break space"},
    {"ro", L"\u0218\u0219\u021a\u021b" + kTypographicPunctuation + L"\u2026\u00a0",
     "s and t take the cedilla, never the comma below; plain quotes"},
    {"pl", kTypographicPunctuation + L"\u2026\u00a0", "plain quotes, three full stops, no no-break space"},
    {"el", L"?\u037e\u0390\u03b0\u038e\u03aa\u03ab\u00a0\u2026" + kTypographicPunctuation,
     "the semicolon asks; no letter with two marks, no capital upsilon with tonos or capital with dialytika"},
    {"he", kTypographicPunctuation + L"\u2026\u05f4\u200e\u200f\u202a\u202b\u202c\u202d\u202e",
     "plain quotes for gershayim, three full stops, no direction marks: the texts are stored as drawn"},
};

// Languages that set a no-break space before "!" and "?" after a word, and never a plain space.
const std::set<std::string> kNoBreakBeforeMarks = {"fr"};
// Languages that open every question with "¿" and every exclamation with "¡".
const std::set<std::string> kOpeningMarks = {"es"};
// Languages whose capitals take an accent only as the first letter of a word in mixed case: the
// accented capitals, never inside a word or before another capital.
struct AccentedCapitals { const char* lang; UString capitals; };
// Read by the last test, which judges Greek letters by code point range as well as by iswalpha.
const std::vector<AccentedCapitals> kAccentedCapitals = {
    {"el", L"\u0386\u0388\u0389\u038a\u038c\u038e\u038f\u03aa\u03ab"},
};

// The markup of a complete table, counted over all its rows: highlights and the rows holding
// them, line breaks and the rows holding them.
struct MarkupCounts { const char* lang; int highlights, highlightRows, breaks, breakRows; };
// Checked only for languages in completeLanguages(). The sums run through forEachRow, so pending
// rows and "{english}" rows without English text add nothing.
const std::vector<MarkupCounts> kMarkupCounts = {
    {"fr", 96, 87, 56, 52}, {"de", 94, 85, 31, 27}, {"it", 94, 85, 31, 27},
    {"ru", 93, 84, 24, 21},
    {"es", 94, 85, 31, 27}, {"pt", 94, 85, 32, 28}, {"ro", 91, 82, 34, 29}, {"pl", 94, 85, 34, 29},
    {"el", 97, 88, 31, 27},
    {"he", 94, 85, 27, 24},
};

// The hints with a bare "%": shown as they stand, never formatted, in every language. How many
// percent signs each keeps where a language's rules say so.
const char* const kBarePercentRows = "UNLOCKABLEPROGRESSINDICATORHINT MEDALWAVE90COINSHINT MEDALWAVE90ACCURACYHINT "
                                     "MEDALWAVE90FOODHINT MEDALPLANET90KILLRATIOHINT";
// count replaces the default of exactly one "%" in a listed bare-percent row. A row not named
// keeps one.
struct PercentCount { const char* lang; const char* names; int count; };
const std::vector<PercentCount> kPercentCounts = {
    {"de", "UNLOCKABLEPROGRESSINDICATORHINT", 0}, {"it", "UNLOCKABLEPROGRESSINDICATORHINT", 0},
    {"es", "UNLOCKABLEPROGRESSINDICATORHINT", 0},
};

// Languages whose every row is written: a "{pending}" row in one of them is a fault. A checker
// run over another folder names its complete languages in QEL_COMPLETE_LANGUAGES instead.
const std::set<std::string> kCompleteLanguages = {"en", "fr", "de", "es", "it", "pt", "ro", "pl", "ru",
                                                   "el", "he"};

// Groups of rows, from the first to the last identifier in index order, and the longest line of
// each group a language may have.
enum Filter { AllRows, HintsOnly, NoHints };
// first and last are identifier names, turned into index bounds through the identifier list.
// filter keeps or drops names ending in HINT, so one span can feed two groups.
struct Group { const char* name; const char* first; const char* last; Filter filter; };
const std::vector<Group> kGroups = {
    {"key names", "DIK_NONE", "DIK_MOUSEBUTTON3", AllRows},
    {"countries", "COUNTRYNONE", "COUNTRYZW", AllRows},
    {"common words", "CONFIRM", "STOP", AllRows},
    {"option labels", "GAMEPLAY", "DEVICE_TOUCHSCREEN", NoHints},
    {"option hints", "GAMEPLAY", "DEVICE_TOUCHSCREEN", HintsOnly},
    {"career labels", "MYCAREER", "UNLOCKABLESPACESHIPCOLORBLUE", NoHints},
    {"unlockable hints", "UNLOCKABLEDIFFICULTY2HINT", "UNLOCKABLESPACESHIPCOLORBLUEHINT", HintsOnly},
    {"statistics", "STATSCORE", "STATKILLRATIO", AllRows},
    {"medal names", "MEDALWAVE30MULTIKILL", "MEDALWINDIFFICULTY2", AllRows},
    {"medal hints", "MEDALWAVE30MULTIKILLHINT", "MEDALWINDIFFICULTY2HINT", AllRows},
    {"HUD labels", "SCORE", "PING", AllRows},
    {"planet names", "PLANETNAME0", "SOLARSYSTEM", AllRows},
    {"weapon names", "WEAPONNAME0", "WEAPONNAME9", AllRows},
    {"satellite names", "SATELLITENAME0", "SATELLITENAME3", AllRows},
    {"bonus names", "BONUSNAME0", "BONUSNAME13", AllRows},
    {"wave titles", "WAVEBOSSSUPERCHICKA", "WAVEVENDINGROWS", AllRows},
    {"end lines", "WAVEOUTSTANDING", "GAMEOVER", AllRows},
    {"speech bubbles", "BUBBLEFEATHERSFLY", "BUBBLEGALAXY8", AllRows},
    {"tips", "TIPZOMBIE", "TIPAPPLECORE", AllRows},
    {"cutscenes", "CUTSCENEINTRO1X1", "CUTSCENEWIN2X21", AllRows},
};
// Only the (group, language) pairs listed here are checked; a language without an entry for a
// group has no limit there. longest is compared with each line length that TextMarkup measures.
struct LineLimit { const char* group; const char* lang; int longest; };
const std::vector<LineLimit> kLineLimits = {
    {"key names", "en", 14}, {"common words", "en", 13}, {"option labels", "en", 20}, {"option hints", "en", 59},
    {"career labels", "en", 20}, {"unlockable hints", "en", 100}, {"statistics", "en", 18},
    {"medal names", "en", 53}, {"medal hints", "en", 71}, {"HUD labels", "en", 5}, {"planet names", "en", 48},
    {"weapon names", "en", 15}, {"satellite names", "en", 12}, {"bonus names", "en", 21},
    {"wave titles", "en", 39}, {"end lines", "en", 24}, {"speech bubbles", "en", 66}, {"tips", "en", 81},
    {"cutscenes", "en", 230},
    {"key names", "de", 13}, {"common words", "de", 17}, {"option labels", "de", 25}, {"option hints", "de", 79},
    {"career labels", "de", 22}, {"unlockable hints", "de", 106}, {"statistics", "de", 22},
    {"medal names", "de", 47}, {"medal hints", "de", 80}, {"HUD labels", "de", 6}, {"planet names", "de", 54},
    {"weapon names", "de", 20}, {"satellite names", "de", 22}, {"bonus names", "de", 26},
    {"wave titles", "de", 43}, {"end lines", "de", 26}, {"speech bubbles", "de", 77}, {"tips", "de", 104},
    {"key names", "it", 15}, {"common words", "it", 11}, {"option labels", "it", 30}, {"option hints", "it", 78},
    {"career labels", "it", 26}, {"unlockable hints", "it", 112}, {"statistics", "it", 21},
    {"medal names", "it", 58}, {"medal hints", "it", 88}, {"HUD labels", "it", 9}, {"planet names", "it", 51},
    {"weapon names", "it", 24}, {"satellite names", "it", 21}, {"bonus names", "it", 22},
    {"wave titles", "it", 40}, {"end lines", "it", 36}, {"speech bubbles", "it", 64}, {"tips", "it", 99},
    {"key names", "es", 19}, {"HUD labels", "es", 10}, {"countries", "es", 47}, {"option hints", "es", 90},
    {"unlockable hints", "es", 125}, {"medal hints", "es", 125}, {"wave titles", "es", 52},
    {"planet names", "es", 56}, {"speech bubbles", "es", 71}, {"tips", "es", 100}, {"cutscenes", "es", 235},
    {"key names", "ru", 13}, {"HUD labels", "ru", 5}, {"countries", "ru", 41}, {"option hints", "ru", 64},
    {"wave titles", "ru", 33}, {"planet names", "ru", 38}, {"speech bubbles", "ru", 48}, {"tips", "ru", 82},
    {"cutscenes", "ru", 175},
    {"key names", "el", 16}, {"countries", "el", 45}, {"common words", "el", 15}, {"option labels", "el", 23},
    {"option hints", "el", 68}, {"career labels", "el", 23}, {"unlockable hints", "el", 78},
    {"statistics", "el", 22}, {"medal names", "el", 57}, {"medal hints", "el", 65}, {"HUD labels", "el", 4},
    {"planet names", "el", 47}, {"weapon names", "el", 19}, {"satellite names", "el", 18},
    {"bonus names", "el", 21}, {"wave titles", "el", 41}, {"end lines", "el", 27}, {"speech bubbles", "el", 46},
    {"tips", "el", 85}, {"cutscenes", "el", 119},
    {"key names", "he", 21}, {"countries", "he", 39}, {"common words", "he", 8}, {"option labels", "he", 20},
    {"option hints", "he", 48}, {"career labels", "he", 21}, {"unlockable hints", "he", 61}, {"statistics", "he", 14},
    {"medal names", "he", 40}, {"medal hints", "he", 47}, {"HUD labels", "he", 5}, {"planet names", "he", 35},
    {"weapon names", "he", 16}, {"satellite names", "he", 16}, {"bonus names", "he", 20}, {"wave titles", "he", 34},
    {"end lines", "he", 19}, {"speech bubbles", "he", 40}, {"tips", "he", 89}, {"cutscenes", "he", 87},
};

// English is plain ASCII apart from marks and icons, but for the notice line and credit names.
bool mayLeaveAscii(const std::string& name) { return name == "COPYRIGHT" || name.compare(0, 7, "CREDITS") == 0; }

// The country identifiers in index order: their English names run alphabetically apart from
// these three.
const char* const kCountryCodes =
    "AF AL DZ AS AD AO AI AQ AG AR AM AW AU AT AZ BS BH BD BB BY BE BZ BJ BM BT BO BA BW BV BR IO BN BG BF BI KH "
    "CM CA CV KY CF TD CL CN CX CC CO KM CG CD CK CR CI HR CU CY CZ DK DJ DM DO TP EC EG SV GQ ER EE ET FK FO FJ "
    "FI FR FX GF PF TF GA GM GE DE GH GI GR GL GD GP GU GT GN GW GY HT HM VA HN HK HU IS IN ID IR IQ IE IL IT JM "
    "JP JO KZ KE KI KP KR KW KG LA LV LB LS LR LY LI LT LU MO MK MG MW MY MV ML MT MH MQ MR MU YT MX FM MD MC MN "
    "MS MA MZ MM NA NR NP NL AN NC NZ NI NE NG NU NF MP NO OM PK PW PA PG PY PE PH PN PL PT PR QA RE RO RU RW KN "
    "LC VC WS SM ST SA SN SC SL SG SK SI SB SO ZA GS ES LK SH PM SD SR SJ SZ SE CH SY TW TJ TZ TH TG TK TO TT TN "
    "TR TM TC TV UG UA AE GB US UM UY UZ VU VE VN VG VI WF EH YE RS ME ZM ZW";
// Skipped by the ordering test without becoming the previous name, so their neighbours are
// compared with each other.
const std::set<std::string> kCountriesOutOfOrder = {"COUNTRYMK", "COUNTRYRS", "COUNTRYME"};

// ---------------------------------------------------------------------------------------------
// Reading the tables once, and the shared walk over a language's rows.

std::string dataFolder() { return TextTableFiles::dataFolder(); }

// Loads the tables on first use and keeps them for every test in the run. done is set before
// loading, so a folder that cannot be listed is tried only once. That failure goes into problems,
// which FilesAreWellFormed reports as a failure.
const TextTableFiles& files() {
    static TextTableFiles loaded;
    static bool done = false;
    if (!done) {
        done = true;
        if (!loaded.load(dataFolder())) loaded.problems.push_back(dataFolder() + ": cannot be listed");
    }
    return loaded;
}

// Empty parts are dropped, so doubled and trailing separators do nothing: "A  B " split on ' '
// gives A and B. The name lists above depend on this where their string pieces meet.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Names of a list entry: plain names, "PREFIX*", "COUNTRY:AF,AD".
bool listed(const std::string& list, const std::string& name) {
    // Entries are tried in order and the first match wins; a list with no entries matches nothing.
    for (const std::string& entry : split(list, ' ')) {
        // COUNTRY:AF,AD matches COUNTRYAF and COUNTRYAD; the codes after the colon are split on
        // commas.
        if (entry.compare(0, 8, "COUNTRY:") == 0) {
            for (const std::string& code : split(entry.substr(8), ','))
                if (name == "COUNTRY" + code) return true;
        } else if (entry.back() == '*') {
            // Compares the name's first size - 1 characters with the entry minus its star. STEAM_*
            // matches STEAM_REFRESH and also a bare STEAM_, while a name shorter than the prefix
            // compares unequal.
            if (name.compare(0, entry.size() - 1, entry, 0, entry.size() - 1) == 0) return true;
        } else if (entry == name) {
            return true;
        }
    }
    return false;
}

// Follows the order of TextTableFiles::languageCodes() and leaves out any language without a
// table. Per-language tests therefore cover only the tables that exist.
std::vector<std::string> presentLanguages() {
    std::vector<std::string> present;
    for (const std::string& iso : TextTableFiles::languageCodes())
        if (files().language(iso)) present.push_back(iso);
    return present;
}

// Without an English table this returns a static empty table. englishText then finds nothing, and
// each comparison with English is skipped rather than reading through a null pointer.
const TextTableFiles::Table& english() {
    static const TextTableFiles::Table none;
    const TextTableFiles::Table* table = files().language("en");
    return table ? *table : none;
}

// The English text of a row, or null when English has no usable row of that name.
const UString* englishText(const std::string& name) {
    const auto found = english().find(name);
    // Only a row of kind Text counts. An English row that is pending or itself marked "{english}"
    // gives null, which callers treat as having no reference.
    if (found == english().end() || found->second.kind != TextRow::Text) return nullptr;
    return &found->second.text;
}

// Calls visit(name, text, englishText-or-null) for every written row of a language: "{english}"
// rows get the English text, pending rows are skipped.
template <typename Visit>
void forEachRow(const std::string& iso, Visit visit) {
    const TextTableFiles::Table* table = files().language(iso);
    if (!table) return;
    for (const auto& entry : *table) {
        const TextRow& row = entry.second;
        // Pending rows reach no visitor: they are neither checked nor compared.
        if (row.kind == TextRow::Pending) continue;
        const UString* reference = englishText(entry.first);
        if (row.kind == TextRow::English) {
            // A "{english}" row is visited with the English text as its own text, so it is checked
            // like a written row and equals its reference. With no English text it is not visited
            // at all.
            if (reference) visit(entry.first, *reference, reference);
            continue;
        }
        // reference is null for a written row that English lacks, and each visitor decides whether
        // that ends its check.
        visit(entry.first, row.text, reference);
    }
}

// Builds the language, name and file:line used in failure messages. The language must have a table
// holding the name; callers pass names taken from that table or already found in it.
std::string where(const std::string& iso, const std::string& name) {
    const TextTableFiles::Table* table = files().language(iso);
    const auto found = table->find(name);
    return iso + " " + name + " (" + found->second.file + ":" + std::to_string(found->second.line) + ")";
}

// Quotes a text for messages, writing each character below 0x20 as <XX> in hex, so a tab shows as
// <09>. Tests compare show() results so a mismatch prints both sides this way.
std::string show(const UString& text) {
    std::string out;
    for (wchar_t c : text) {
        if (c < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "<%02X>", static_cast<unsigned>(c));
            out += code;
        } else {
            out += wideToUtf8(UString(1, c));
        }
    }
    return "\"" + out + "\"";
}

// Joins items with single spaces inside brackets, so %s and %.2lf print as [%s %.2lf]. A space
// goes in only once out holds more than the opening bracket.
std::string showList(const std::vector<UString>& items) {
    std::string out = "[";
    for (const UString& item : items) out += (out.size() > 1 ? " " : "") + wideToUtf8(item);
    return out + "]";
}

// Returns the first entry with exactly that language and name, or null. A later duplicate entry is
// never seen.
template <typename Exception>
const Exception* findException(const std::vector<Exception>& list, const std::string& iso, const std::string& name) {
    for (const Exception& e : list)
        if (iso == e.lang && name == e.name) return &e;
    return nullptr;
}

// True only when the identifier list is loaded, it names at least one row, and every row before
// the first empty name has English text of kind Text. An empty name from nameAt ends the walk.
bool englishComplete() {
    if (!files().hasIdentifiers()) return false;
    for (int i = 0;; ++i) {
        const std::string& name = files().nameAt(i);
        if (name.empty()) return i > 0;
        if (!englishText(name)) return false;
    }
}

// ---------------------------------------------------------------------------------------------

TEST(LanguageTables, FilesAreWellFormed) {
    // Each load problem is its own failure, but the test goes on to the English check and the row
    // summary.
    for (const std::string& problem : files().problems) ADD_FAILURE() << problem;
    // The other tests pass over languages they cannot find, so a missing English table would
    // otherwise go unreported. This ASSERT ends only this test.
    ASSERT_NE(files().language("en"), nullptr) << "no English table in " << dataFolder();
    for (const std::string& iso : presentLanguages()) {
        int pending = 0;
        // Counts pending rows by adding each comparison, 1 or 0, for the printed summary.
        for (const auto& entry : *files().language(iso)) pending += entry.second.kind == TextRow::Pending;
        std::cout << iso << ": " << files().language(iso)->size() << " rows, " << pending << " pending\n";
    }
}

TEST(LanguageTables, EnglishHasNoPendingRow) {
    for (const auto& entry : english())
        EXPECT_NE(entry.second.kind, TextRow::Pending) << where("en", entry.first);
}

// A fixed text that English does not hold as written text is skipped. Only texts that are present
// are held to exact characters.
TEST(LanguageTables, FixedEnglishTextsAreExact) {
    for (const auto& fixed : kFixedEnglish) {
        const UString* text = englishText(fixed.first);
        if (!text) continue;
        EXPECT_EQ(*text, fixed.second) << where("en", fixed.first) << ": " << show(*text) << " should be "
                                       << show(fixed.second);
    }
}

// The placeholders TextMarkup finds must equal the listed ones, in order. A row missing from
// kEnglishConversions must have none, so a new format in an English text needs an entry in that
// map.
TEST(LanguageTables, EnglishConversionsAreTheFormattedOnes) {
    forEachRow("en", [](const std::string& name, const UString& text, const UString*) {
        const TextMarkup markup(text);
        const auto expected = kEnglishConversions.find(name);
        const std::vector<UString> wanted =
            expected == kEnglishConversions.end() ? std::vector<UString>{} : expected->second;
        EXPECT_EQ(markup.placeholders, wanted) << where("en", name) << ": " << show(text);
    });
}

TEST(LanguageTables, ConversionsFollowEnglish) {
    for (const std::string& iso : presentLanguages()) {
        forEachRow(iso, [&iso](const std::string& name, const UString& text, const UString* reference) {
            const TextMarkup markup(text);
            // Holds in every language, English included: any conversion that TextMarkup reports as
            // odd fails before the comparison with English.
            EXPECT_TRUE(markup.oddConversions.empty())
                << where(iso, name) << ": " << showList(markup.oddConversions) << " is no conversion of the game";
            // English would only be compared with itself, and a row English lacks has nothing to
            // follow.
            if (!reference || iso == "en") return;
            std::vector<UString> wanted = TextMarkup(*reference).placeholders;
            if (const ConversionException* e = findException(kConversionExceptions, iso, name)) wanted = e->conversions;
            // The vectors are compared whole, so the same conversions in another order also fail:
            // %s then %.2lf is not %.2lf then %s.
            EXPECT_EQ(markup.placeholders, wanted)
                << where(iso, name) << ": " << showList(markup.placeholders) << " against " << showList(wanted);
        });
    }
}

TEST(LanguageTables, ColourMarksAreWellFormedAndFollowEnglish) {
    for (const std::string& iso : presentLanguages()) {
        forEachRow(iso, [&iso](const std::string& name, const UString& text, const UString* reference) {
            const TextMarkup markup(text);
            // Markup faults are reported in every language, English too. The highlight count is
            // compared only where English has the row.
            for (const std::string& fault : markup.faults) ADD_FAILURE() << where(iso, name) << ": " << fault;
            if (!reference || iso == "en") return;
            int wanted = TextMarkup(*reference).highlights;
            if (const CountException* e = findException(kHighlightExceptions, iso, name)) wanted = e->count;
            EXPECT_EQ(markup.highlights, wanted) << where(iso, name) << ": highlights";
        });
    }
}

TEST(LanguageTables, LineBreaksFollowEnglish) {
    for (const std::string& iso : presentLanguages()) {
        // Fresh for each language and keyed by prefix, it counts the rows that have used an
        // allowance so far.
        std::map<std::string, int> allowanceUsed;
        forEachRow(iso, [&](const std::string& name, const UString& text, const UString* reference) {
            if (!reference || iso == "en") return;
            const int breaks = TextMarkup(text).lineBreaks;
            int wanted = TextMarkup(*reference).lineBreaks;
            if (const CountException* e = findException(kLineBreakExceptions, iso, name)) wanted = e->count;
            for (const BreakAllowance& a : kLineBreakAllowances) {
                if (iso != a.lang || name.compare(0, std::strlen(a.prefix), a.prefix) != 0) continue;
                // Suppose English has 0 breaks and the allowance is 1. A French CUTSCENE row with
                // 1 break is accepted and counted, while one with 2 still fails against 0. The
                // comparison uses wanted after any exception has set it.
                if (breaks > wanted && breaks <= wanted + a.extra) {
                    wanted = breaks;
                    // With a 21-row allowance, the 22nd row to use it fails, and so does each one
                    // after it. The row itself still passes the count check, since wanted has
                    // taken its count.
                    if (++allowanceUsed[a.prefix] > a.rows)
                        ADD_FAILURE() << where(iso, name) << ": more than " << a.rows << " " << a.prefix
                                      << " rows with extra line breaks";
                }
            }
            EXPECT_EQ(breaks, wanted) << where(iso, name) << ": line breaks";
        });
    }
}

TEST(LanguageTables, IconCharactersFollowEnglish) {
    // English first: icons may appear only in key names and the listed button captions, and every
    // other English row must have none.
    forEachRow("en", [](const std::string& name, const UString& text, const UString*) {
        // Icons are drawn only in key names and button captions.
        const bool mayHoldIcons = name.compare(0, 4, "DIK_") == 0 || listed("BACK NEXT CANCEL QUIT HELP UNLOCK "
                                                                            "STEAM_REFRESH STEAM_CREATENEWGAME", name);
        if (!mayHoldIcons) {
            EXPECT_TRUE(TextMarkup(text).icons.empty()) << where("en", name) << ": " << show(text);
        }
    });
    for (const std::string& iso : presentLanguages()) {
        if (iso == "en") continue;
        forEachRow(iso, [&iso](const std::string& name, const UString& text, const UString* reference) {
            // A row English lacks is not checked. Otherwise the icon string must match English's
            // or the exception's, compared through show so control icons print as hex.
            if (!reference) return;
            UString wanted = TextMarkup(*reference).icons;
            if (const IconException* e = findException(kIconExceptions, iso, name)) wanted = e->icons;
            EXPECT_EQ(show(TextMarkup(text).icons), show(wanted)) << where(iso, name) << ": icons";
        });
    }
}

TEST(LanguageTables, EnglishMarksOnlyInParagraphTexts) {
    // Labels draw every character as a glyph: only texts laid out as paragraphs (dialogs, network
    // messages, cutscene captions, speech bubbles, tips, touch-control descriptions) may carry
    // colour marks or line breaks.
    const char* const paragraphs = "CHANGELANGUAGETEXT NETGAMESUNAVAILABLE CUTSCENE* BUBBLE* TIP* IOS_TIP* ENUMCONTROLMETHOD0DESC "
                                   "ENUMCONTROLMETHOD1DESC ENUMFIRINGMETHOD0DESC ENUMFIRINGMETHOD1DESC "
                                   "ENUMFIRINGMETHOD2DESC ENUMFIRINGMETHOD3DESC";
    forEachRow("en", [&](const std::string& name, const UString& text, const UString*) {
        if (listed(paragraphs, name)) return;
        // Looks for either "|" or the colour-mark character; any hit in a row not listed as a
        // paragraph fails.
        EXPECT_EQ(text.find_first_of(UString(L"|") + TextMarkup::kMark), UString::npos)
            << where("en", name) << " is a label: " << show(text);
    });
}

TEST(LanguageTables, EveryCharacterIsInTheCodePage) {
    for (const std::string& iso : presentLanguages()) {
        // at throws for a present language missing from kCodePages, which fails the test. Every
        // new table therefore needs an entry there.
        const UString codePage = kCodePages.at(iso);
        const TextTableFiles::Table& table = *files().language(iso);
        const auto stated = table.find("LANGUAGECODEPAGE");
        // The table's own LANGUAGECODEPAGE is compared only when written as text; a pending or
        // "{english}" row for it is left alone.
        if (stated != table.end() && stated->second.kind == TextRow::Text) {
            EXPECT_EQ(stated->second.text, codePage) << where(iso, "LANGUAGECODEPAGE");
        }
        forEachRow(iso, [&](const std::string& name, const UString& text, const UString*) {
            // outsideCodePage returns the characters the code page cannot hold. The check wants
            // none, in every row including "{english}" ones.
            const UString outside = TextMarkup::outsideCodePage(text, codePage);
            EXPECT_TRUE(outside.empty()) << where(iso, name) << ": " << show(outside) << " not in code page "
                                         << wideToUtf8(codePage);
            if (iso != "en" || mayLeaveAscii(name)) return;
            for (wchar_t c : TextMarkup::glyphCharacters(text))
                if (c < 0x20 || c > 0x7E) ADD_FAILURE() << where(iso, name) << ": " << show(UString(1, c))
                                                         << " is not printable ASCII";
        });
    }
}

TEST(LanguageTables, EmptyRowsAreTheListedOnes) {
    for (const std::string& iso : presentLanguages()) {
        // Rebuilt for each language from the English list, then the language's exceptions add or
        // remove names.
        std::set<std::string> empty(kEnglishEmpty.begin(), kEnglishEmpty.end());
        for (const EmptyException& e : kEmptyExceptions) {
            if (iso != e.lang) continue;
            for (const std::string& name : split(e.names, ' ')) {
                if (e.empty) empty.insert(name);
                else empty.erase(name);
            }
        }
        forEachRow(iso, [&](const std::string& name, const UString& text, const UString*) {
            // Checked both ways: a listed row that has text fails, and so does an empty row that
            // is not listed; the message says which case applies.
            EXPECT_EQ(text.empty(), empty.count(name) == 1)
                << where(iso, name) << (text.empty() ? " is empty" : " should be empty");
        });
    }
}

TEST(LanguageTables, RowsThatStayEnglish) {
    // The two lists are merged so one pass checks both; a language may appear in each.
    std::vector<EnglishRows> all = kEnglishRows;
    all.insert(all.end(), kMoreEnglishRows.begin(), kMoreEnglishRows.end());
    for (const EnglishRows& rows : all) {
        const TextTableFiles::Table* table = files().language(rows.lang);
        if (!table) continue;
        for (const auto& entry : *table) {
            const TextRow& row = entry.second;
            if (row.kind != TextRow::Text || !listed(rows.names, entry.first)) continue;
            const UString* reference = englishText(entry.first);
            if (reference) {
                EXPECT_EQ(show(row.text), show(*reference)) << where(rows.lang, entry.first) << " stays English";
            }
        }
    }
}

TEST(LanguageTables, EnglishRowsWithReversedLines) {
    for (const EnglishRows& rows : kEnglishLinesReversed) {
        const TextTableFiles::Table* table = files().language(rows.lang);
        if (!table) continue;
        for (const std::string& name : split(rows.names, ' ')) {
            const auto found = table->find(name);
            const UString* reference = englishText(name);
            // A row that is missing, pending, or without English text is skipped.
            if (found == table->end() || found->second.kind == TextRow::Pending || !reference) continue;
            // Starts with one empty line and opens a new one at each "|". So "A|B|C" splits into
            // A, B and C, and a text without "|" stays one line.
            std::vector<UString> lines(1);
            for (wchar_t c : *reference) {
                if (c == L'|') lines.emplace_back();
                else lines.back() += c;
            }
            // A listed row must have at least two English lines, or reversing would prove nothing.
            // The ASSERT ends the test at the first row that has only one.
            ASSERT_GT(lines.size(), 1u) << name << " has one line in English";
            UString reversed;
            // Joins the lines last first with "|" between them, so A, B and C give "C|B|A".
            for (auto line = lines.rbegin(); line != lines.rend(); ++line)
                reversed += (reversed.empty() ? L"" : L"|") + *line;
            // An "{english}" row would keep the English order: that is the fault this catches.
            const UString text = found->second.kind == TextRow::English ? *reference : found->second.text;
            EXPECT_EQ(show(text), show(reversed)) << where(rows.lang, name);
        }
    }
}

TEST(LanguageTables, OwnRowsHoldTheLanguagesLetters) {
    for (const OwnLetters& rule : kOwnLetters) {
        const TextTableFiles::Table* table = files().language(rule.lang);
        if (!table) continue;
        for (const auto& entry : *table) {
            const TextRow& row = entry.second;
            if (row.kind != TextRow::Text || row.text.empty() || row.text == L"(unused)" ||
                listed(rule.exempt, entry.first))
                continue;
            // One character inside the range is enough, so only a row holding no letter of the
            // language fails, such as one left in Latin letters and digits.
            const bool own = std::any_of(row.text.begin(), row.text.end(),
                                         [&rule](wchar_t c) { return c >= rule.first && c <= rule.last; });
            EXPECT_TRUE(own) << where(rule.lang, entry.first) << " has no letter of the language: " << show(row.text);
        }
    }
}

TEST(LanguageTables, OneFormOfAddressForThePlayer) {
    for (const AddressForm& rule : kAddressForms) {
        std::set<UString> other;
        for (const std::string& word : split(rule.otherForm, ' ')) other.insert(utf8ToWide(word));
        forEachRow(rule.lang, [&rule, &other](const std::string& name, const UString& text, const UString*) {
            if (listed(rule.exempt, name)) return;
            UString word;
            // Runs one step past the end, with a space as sentinel, so the last word is checked
            // too.
            for (size_t i = 0; i <= text.size(); ++i) {
                // Lowers each character first, so a capitalised "Tu" at the start of a sentence is
                // caught.
                const wchar_t c = i < text.size() ? static_cast<wchar_t>(std::towlower(text[i])) : L' ';
                // Letters and any character above 0x7F extend the word, and anything else ends it.
                // A hyphen therefore splits off a clitic: "ajudar-te" yields "ajudar" and "te",
                // and "te" fails.
                if (std::iswalpha(c) || c > 0x7F) {
                    word += c;
                    continue;
                }
                // Also runs on an empty word between two separators. The set never holds an empty
                // word, because split drops empty parts.
                EXPECT_EQ(other.count(word), 0u) << where(rule.lang, name) << " says \"" << wideToUtf8(word)
                                                 << "\" to the player: " << show(text);
                word.clear();
            }
        });
    }
}

TEST(LanguageTables, NoTrailingBlanks) {
    for (const std::string& iso : presentLanguages()) {
        forEachRow(iso, [&iso](const std::string& name, const UString& text, const UString*) {
            // A blank here is a plain space or U+00A0.
            const bool trailing = !text.empty() && (text.back() == L' ' || text.back() == 0xA0);
            bool allowed = false;
            for (const EnglishRows& rows : kTrailingBlanks)
                if (iso == rows.lang && listed(rows.names, name)) allowed = true;
            if (trailing && !allowed) ADD_FAILURE() << where(iso, name) << " ends in a blank: " << show(text);
            if (!trailing && allowed) ADD_FAILURE() << where(iso, name) << " should end in a blank";
        });
    }
}

TEST(LanguageTables, LinesFitTheirGroups) {
    if (!files().hasIdentifiers()) GTEST_SKIP() << "no identifiers.tsv: the groups have no index order";
    for (const LineLimit& limit : kLineLimits) {
        if (!files().language(limit.lang)) continue;
        const Group* group = nullptr;
        for (const Group& g : kGroups)
            if (std::string(g.name) == limit.group) group = &g;
        // A limit whose group name is not in kGroups ends the test.
        ASSERT_NE(group, nullptr) << limit.group;
        const int first = files().indexOf(group->first), last = files().indexOf(group->last);
        // A group is skipped without failing when indexOf gives a negative index for an unknown
        // name, or when its bounds come in reverse order.
        if (first < 0 || last < first) continue;
        std::set<std::string> names;
        for (int i = first; i <= last; ++i) {
            const std::string& name = files().nameAt(i);
            // The name must be longer than four characters, so a name of exactly HINT counts as a
            // label.
            const bool hint = name.size() > 4 && name.compare(name.size() - 4, 4, "HINT") == 0;
            // HintsOnly keeps just the HINT rows of the span and NoHints drops them. The option
            // labels and option hints groups share GAMEPLAY to DEVICE_TOUCHSCREEN this way.
            if ((group->filter == HintsOnly && !hint) || (group->filter == NoHints && hint)) continue;
            names.insert(name);
        }
        forEachRow(limit.lang, [&](const std::string& name, const UString& text, const UString*) {
            if (!names.count(name)) return;
            // Each line of a multi-line text is held to the limit on its own.
            for (int length : TextMarkup(text).lineLengths)
                EXPECT_LE(length, limit.longest) << where(limit.lang, name) << " in " << limit.group << ": "
                                                 << show(text);
        });
    }
}

TEST(LanguageTables, EnglishCaptionsOfFurtherScreensEndInDots) {
    forEachRow("en", [](const std::string& name, const UString& text, const UString*) {
        // A name ending in DOTS needs text longer than three characters that ends in "...", so a
        // text of only "..." fails.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, "DOTS") == 0) {
            EXPECT_TRUE(text.size() > 3 && text.compare(text.size() - 3, 3, L"...") == 0) << where("en", name);
        }
    });
}

TEST(LanguageTables, EnglishCountriesAreInAlphabeticalOrder) {
    // Lower-cases each character with towlower, so case alone never decides the order.
    auto folded = [](const UString& text) {
        UString lower;
        for (wchar_t c : text) lower += static_cast<wchar_t>(std::towlower(c));
        return lower;
    };
    std::string previousName;
    UString previous;
    // Walks the countries in index order. Each name present must sort strictly after the previous
    // one checked, so two equal names fail as well.
    for (const std::string& code : split(kCountryCodes, ' ')) {
        const std::string name = "COUNTRY" + code;
        const UString* text = englishText(name);
        // Missing rows and the three out-of-order countries are skipped without becoming the
        // previous entry.
        if (!text || kCountriesOutOfOrder.count(name)) continue;
        if (!previousName.empty()) {
            EXPECT_LT(folded(previous), folded(*text)) << previousName << " " << show(previous) << " before " << name
                                                       << " " << show(*text);
        }
        previousName = name;
        previous = *text;
    }
}

TEST(LanguageTables, CompleteEnglishMarkupCounts) {
    // The totals below hold only for a finished table. Until then the test is skipped rather than
    // failed.
    if (!englishComplete()) GTEST_SKIP() << "the English table is not complete yet";
    int highlights = 0, highlightRows = 0, breaks = 0, breakRows = 0, iconRows = 0, empty = 0;
    forEachRow("en", [&](const std::string& name, const UString& text, const UString*) {
        const TextMarkup markup(text);
        highlights += markup.highlights;
        // Adding the comparison counts 1 for each row that has any highlight; the other row counts
        // work the same way.
        highlightRows += markup.highlights > 0;
        breaks += markup.lineBreaks;
        breakRows += markup.lineBreaks > 0;
        iconRows += !markup.icons.empty();
        empty += text.empty();
        const int index = files().indexOf(name);
        // Rows with index 816 to 1063 inclusive must carry no placeholder, highlight or line
        // break. A name that indexOf does not know gives a negative index and falls outside this
        // check.
        if (index >= 816 && index <= 1063) {
            EXPECT_TRUE(markup.placeholders.empty() && markup.highlights == 0 && markup.lineBreaks == 0)
                << where("en", name) << " carries a placeholder or markup";
        }
    });
    EXPECT_EQ(highlights, 94);
    EXPECT_EQ(highlightRows, 85);
    EXPECT_EQ(breaks, 32);
    EXPECT_EQ(breakRows, 28);
    EXPECT_EQ(iconRows, 12);
    // Ties the number of empty English rows to the size of kEnglishEmpty, which
    // EmptyRowsAreTheListedOnes checks name by name.
    EXPECT_EQ(empty, static_cast<int>(kEnglishEmpty.size()));
}

// ---------------------------------------------------------------------------------------------
// The rules of each language, read from the tables above.

const std::set<std::string>& completeLanguages() {
    // Computed once. QEL_COMPLETE_LANGUAGES, when set, replaces kCompleteLanguages entirely with
    // its space-separated codes; set but empty, it makes no language complete.
    static const std::set<std::string> languages = [] {
        const char* named = std::getenv("QEL_COMPLETE_LANGUAGES");
        if (!named) return kCompleteLanguages;
        const std::vector<std::string> list = split(named, ' ');
        return std::set<std::string>(list.begin(), list.end());
    }();
    return languages;
}

bool isComplete(const std::string& iso) { return completeLanguages().count(iso) == 1; }

TEST(LanguageTables, QuotedTextsAreExact) {
    for (const QuotedText& quoted : kQuotedTexts) {
        const TextTableFiles::Table* table = files().language(quoted.lang);
        if (!table) continue;
        for (const std::string& name : split(quoted.names, ' ')) {
            const auto found = table->find(name);
            // A name missing from the table fails only in a complete language; elsewhere the row
            // may simply not be written yet.
            if (found == table->end()) {
                if (isComplete(quoted.lang)) ADD_FAILURE() << quoted.lang << " " << name << " is missing";
                continue;
            }
            const TextRow& row = found->second;
            if (row.kind == TextRow::Pending) continue;
            const UString* reference = englishText(name);
            // A "{english}" row is compared through its English text, or through an empty text if
            // English lacks it. Such a row can therefore still match a quoted English word.
            const UString text = row.kind == TextRow::English ? (reference ? *reference : UString()) : row.text;
            EXPECT_EQ(show(text), show(quoted.text)) << where(quoted.lang, name);
        }
    }
}

TEST(LanguageTables, CompleteLanguagesHaveEveryRow) {
    if (!files().hasIdentifiers()) GTEST_SKIP() << "no identifiers.tsv";
    for (const std::string& iso : completeLanguages()) {
        const TextTableFiles::Table* table = files().language(iso);
        ASSERT_NE(table, nullptr) << iso << " is complete but has no table";
        // Walks the identifiers by index until nameAt gives an empty name. Each must be in the
        // table and not pending; rows beyond the identifiers are not looked at here.
        for (int i = 0; !files().nameAt(i).empty(); ++i) {
            const std::string& name = files().nameAt(i);
            const auto found = table->find(name);
            if (found == table->end()) ADD_FAILURE() << iso << " " << name << " is missing from a complete table";
            else EXPECT_NE(found->second.kind, TextRow::Pending) << where(iso, name) << " is pending";
        }
    }
}

TEST(LanguageTables, RowsBeginWithTheLanguagesWord) {
    for (const PrefixRule& rule : kPrefixes) {
        if (!files().language(rule.lang)) continue;
        const UString english = rule.english, prefix = rule.prefix;
        forEachRow(rule.lang, [&](const std::string& name, const UString& text, const UString* reference) {
            // Skips rows English lacks, rows the rule does not name, and rows whose English text
            // does not start with the English word. For example, an English tip starting "Tip:"
            // requires the German row to start "Tipp:".
            if (!reference || !listed(rule.rows, name) || reference->compare(0, english.size(), english) != 0) return;
            EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0) << where(rule.lang, name) << " should begin with "
                                                                   << show(prefix) << ": " << show(text);
        });
    }
}

// Blanks between a caption's icon and its word: after a leading icon, before any other.
int blanksBesideIcon(const UString& text) {
    // Finds the first character that TextMarkup::isIcon accepts. A text without one gives -1,
    // which callers compare like any other count.
    const size_t icon = std::find_if(text.begin(), text.end(), TextMarkup::isIcon) - text.begin();
    if (icon >= text.size()) return -1;
    int blanks = 0;
    // A leading icon counts the spaces after it; an icon elsewhere counts the spaces just before
    // it. An icon at 0 followed by two spaces and a word gives 2, and so does a word with two
    // spaces before an icon at index 6.
    if (icon == 0) {
        while (icon + 1 + blanks < text.size() && text[icon + 1 + blanks] == L' ') ++blanks;
    } else {
        while (blanks < static_cast<int>(icon) && text[icon - 1 - blanks] == L' ') ++blanks;
    }
    return blanks;
}

TEST(LanguageTables, ButtonIconsKeepTheirSpacing) {
    const char* const buttons = "BACK NEXT CANCEL QUIT HELP UNLOCK";
    for (const std::string& iso : presentLanguages()) {
        if (iso == "en") continue;
        forEachRow(iso, [&](const std::string& name, const UString& text, const UString* reference) {
            // Only the six captions, and only where English has them. The English count is the
            // default, and a matching kIconSpacings entry replaces it.
            if (!reference || !listed(buttons, name)) return;
            int wanted = blanksBesideIcon(*reference);
            for (const IconSpacing& spacing : kIconSpacings)
                if (iso == spacing.lang && listed(spacing.names, name)) wanted = spacing.blanks;
            EXPECT_EQ(blanksBesideIcon(text), wanted) << where(iso, name) << ": " << show(text);
        });
    }
}

TEST(LanguageTables, CharactersAreTheLanguagesOwn) {
    for (const Repertoire& repertoire : kRepertoires) {
        const TextTableFiles::Table* table = files().language(repertoire.lang);
        if (!table) continue;
        for (const auto& entry : *table) {
            if (entry.second.kind != TextRow::Text) continue;
            for (wchar_t c : TextMarkup::glyphCharacters(entry.second.text)) {
                // Printable ASCII always passes; only other characters are looked up in the
                // repertoire.
                if (c >= 0x20 && c <= 0x7E) continue;
                if (repertoire.characters.find(c) == UString::npos)
                    ADD_FAILURE() << where(repertoire.lang, entry.first) << ": " << show(UString(1, c))
                                  << " is not in the language's repertoire";
            }
        }
    }
    for (const Forbidden& forbidden : kForbidden) {
        if (!files().language(forbidden.lang)) continue;
        forEachRow(forbidden.lang, [&](const std::string& name, const UString& text, const UString*) {
            // find_first_of stops at the first forbidden character, so each row gives at most one
            // message.
            const size_t at = text.find_first_of(forbidden.characters);
            if (at != UString::npos)
                ADD_FAILURE() << where(forbidden.lang, name) << ": " << show(UString(1, text[at])) << " ("
                              << forbidden.why << ")";
        });
    }
}

// The words of a text as drawn: colour marks removed.
UString withoutMarks(const UString& text) {
    // Each kMark character skips itself and the eight characters after it, the length of one
    // colour mark. A mark cut short near the end simply ends the loop. "a", HL("b"), "!" gives
    // "ab!".
    UString plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == TextMarkup::kMark) i += 9 - 1;
        else plain += text[i];
    }
    return plain;
}

// The two closing marks that need a no-break space before them, or an opening mark, depending on
// the language.
bool isMark(wchar_t c) { return c == L'!' || c == L'?'; }

TEST(LanguageTables, NoBreakSpaceBeforeExclamationsAndQuestions) {
    for (const std::string& iso : kNoBreakBeforeMarks) {
        if (!files().language(iso)) continue;
        forEachRow(iso, [&](const std::string& name, const UString& text, const UString* reference) {
            // Rows that still equal English, and key names, are skipped, since neither follows
            // French typography.
            if ((reference && text == *reference) || name.compare(0, 4, "DIK_") == 0) return;
            const UString plain = withoutMarks(text);
            // Starts at 1, because a mark at the very start has nothing before it to check.
            for (size_t i = 1; i < plain.size(); ++i) {
                if (!isMark(plain[i])) continue;
                const wchar_t before = plain[i - 1];
                // Before a mark, a no-break space, another mark or a full stop is accepted.
                // "Bonjour, %s" followed by U+00A0 and "!" passes, and "...!" passes. "Oui !"
                // fails on its plain space, and "Oui!" fails for lacking the no-break space.
                if (before == L' ')
                    ADD_FAILURE() << where(iso, name) << ": a plain space before " << show(UString(1, plain[i]));
                else if (before != 0xA0 && !isMark(before) && before != L'.')
                    ADD_FAILURE() << where(iso, name) << ": no no-break space before " << show(UString(1, plain[i]))
                                  << " in " << show(text);
            }
        });
    }
}

TEST(LanguageTables, QuestionsAndExclamationsAreOpened) {
    for (const std::string& iso : kOpeningMarks) {
        if (!files().language(iso)) continue;
        forEachRow(iso, [&](const std::string& name, const UString& text, const UString* reference) {
            if ((reference && text == *reference) || name.compare(0, 4, "DIK_") == 0) return;
            // Each run of closing marks needs an opening mark since the previous run.
            bool opened = false;
            for (size_t i = 0; i < text.size(); ++i) {
                // opened becomes true at U+00A1 or U+00BF.
                if (text[i] == 0xA1 || text[i] == 0xBF) opened = true;
                // Only the first mark of each run is checked. Afterwards opened is cleared, so
                // "¡Hola!" and "¿Sí? ¡Vale!" pass, while "Sí?" fails; "?!" is one run that needs
                // one opening mark.
                if (!isMark(text[i]) || (i > 0 && isMark(text[i - 1]))) continue;
                EXPECT_TRUE(opened) << where(iso, name) << ": " << show(UString(1, text[i]))
                                    << " without an opening mark in " << show(text);
                opened = false;
            }
        });
    }
}

TEST(LanguageTables, CompleteTablesHaveTheirMarkupCounts) {
    for (const MarkupCounts& counts : kMarkupCounts) {
        // Skipped for languages not in completeLanguages(), whose pending rows would add nothing
        // to the totals.
        if (!isComplete(counts.lang)) continue;
        int highlights = 0, highlightRows = 0, breaks = 0, breakRows = 0;
        forEachRow(counts.lang, [&](const std::string&, const UString& text, const UString*) {
            const TextMarkup markup(text);
            highlights += markup.highlights;
            highlightRows += markup.highlights > 0;
            breaks += markup.lineBreaks;
            breakRows += markup.lineBreaks > 0;
        });
        EXPECT_EQ(highlights, counts.highlights) << counts.lang << " highlights";
        EXPECT_EQ(highlightRows, counts.highlightRows) << counts.lang << " rows with highlights";
        EXPECT_EQ(breaks, counts.breaks) << counts.lang << " line breaks";
        EXPECT_EQ(breakRows, counts.breakRows) << counts.lang << " rows with line breaks";
    }
}

TEST(LanguageTables, BarePercentHintsAreNoFormats) {
    // First, no listed row may appear in kEnglishConversions, so none is ever declared a formatted
    // text.
    for (const std::string& name : split(kBarePercentRows, ' '))
        EXPECT_EQ(kEnglishConversions.count(name), 0u) << name << " must never be formatted";
    for (const std::string& iso : presentLanguages()) {
        forEachRow(iso, [&](const std::string& name, const UString& text, const UString*) {
            if (!listed(kBarePercentRows, name)) return;
            const TextMarkup markup(text);
            // TextMarkup must read the percent sign as neither a placeholder nor an odd
            // conversion. This holds in every language, including "{english}" rows.
            EXPECT_TRUE(markup.placeholders.empty() && markup.oddConversions.empty())
                << where(iso, name) << ": a percent sign that reads as a conversion: " << show(text);
            // Exactly one "%" unless kPercentCounts says otherwise. German, Italian and Spanish
            // UNLOCKABLEPROGRESSINDICATORHINT must have none.
            int wanted = 1;
            for (const PercentCount& p : kPercentCounts)
                if (iso == p.lang && listed(p.names, name)) wanted = p.count;
            EXPECT_EQ(std::count(text.begin(), text.end(), L'%'), wanted) << where(iso, name) << ": " << show(text);
        });
    }
}

TEST(LanguageTables, AccentedCapitalsOnlyStartMixedCaseWords) {
    // isLetter adds the code points 0x386 to 0x3CE to iswalpha, whose answer depends on the
    // current C locale. isLower counts ASCII a to z and 0x3AC to 0x3CE as small letters.
    auto isLetter = [](wchar_t c) { return std::iswalpha(static_cast<wint_t>(c)) || (c >= 0x386 && c <= 0x3ce); };
    auto isLower = [](wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= 0x3ac && c <= 0x3ce); };
    for (const AccentedCapitals& rule : kAccentedCapitals) {
        if (!files().language(rule.lang)) continue;
        forEachRow(rule.lang, [&](const std::string& name, const UString& text, const UString*) {
            const UString plain = withoutMarks(text);
            for (size_t i = 0; i < plain.size(); ++i) {
                if (rule.capitals.find(plain[i]) == UString::npos) continue;
                const bool startsWord = i == 0 || !isLetter(plain[i - 1]);
                // "Ό,τι" is one word: its comma stands between two letters.
                const size_t next = i + 1 < plain.size() && plain[i + 1] == L',' ? i + 2 : i + 1;
                const bool lowerFollows = next < plain.size() && isLower(plain[next]);
                // An accented capital passes only when it starts a word, at 0 or after a
                // non-letter, and a small letter follows. One inside a word fails, and so does one
                // followed by another capital.
                EXPECT_TRUE(startsWord && lowerFollows) << where(rule.lang, name) << ": " << show(UString(1, plain[i]))
                                                        << " in " << show(text);
            }
        });
    }
}

}  // namespace
