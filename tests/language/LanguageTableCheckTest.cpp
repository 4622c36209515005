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
const std::vector<ConversionException> kConversionExceptions = {
    {"pl", "FPSTESTFAIL2", {L"%.1lf"}},
};

// Rows of a language with another number of highlights, or of "|", than English.
struct CountException { const char* lang; const char* name; int count; };
const std::vector<CountException> kHighlightExceptions = {
    {"fr", "CUTSCENEHENSOLOLEAVES34", 1}, {"fr", "CUTSCENEHENSOLOLEAVES50", 1}, {"fr", "CUTSCENESPACEBURGER3", 1},
    {"fr", "CUTSCENERETURNTOZORAVARGALAXY1", 1}, {"fr", "CUTSCENESOLARSYSTEM3", 1}, {"fr", "CUTSCENEEGGCITY9", 0},
    {"fr", "CUTSCENERETURNTOZORAVARGALAXY4", 0}, {"fr", "CUTSCENEMILKYWAY10", 0},
    {"ru", "CUTSCENEWIN2X8", 0},
    {"he", "CUTSCENEBURGERHQ9", 0}, {"he", "CUTSCENEBURGERHQ10", 0},
    {"el", "CUTSCENEWINGMAN27", 1}, {"el", "WAVEBOSSMOTHERHEN4REVISION2", 1},
    {"ro", "CUTSCENEINTRO4X2", 0}, {"ro", "CUTSCENEINTRO5X5", 0}, {"ro", "CUTSCENEINTRO6X5", 0},
    {"ro", "CUTSCENEWINGMAN12", 0}, {"ro", "CUTSCENESUPERNOVA15", 0}, {"ro", "CUTSCENEWIN2X21", 1},
};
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
const std::vector<BreakAllowance> kLineBreakAllowances = {
    {"fr", "CUTSCENE", 1, 21},
};

// Rows whose icon characters differ from English.
struct IconException { const char* lang; const char* name; UString icons; };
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
struct EmptyException { const char* lang; const char* names; bool empty; };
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
           "CUTSCENEBURGERHQ2INTRO CUTSCENEBURGERHQ11 CUTSCENEBURGERHQ12 CUTSCENEBURGERHQ15 CUTSCENEMILKYWAY11 "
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

// Rows that end in a blank where English does not (a space is the thousands separator of three).
const std::vector<EnglishRows> kTrailingBlanks = {
    {"fr", "THOUSANDSEPARATOR"},
    {"ru", "THOUSANDSEPARATOR"},
    {"pl", "THOUSANDSEPARATOR"},
    {"de", "INTRO33 UNLOCKABLESPACESHIPCOLORGREENHINT WEAPONNAME1 CUTSCENESUPERNOVA17 CUTSCENEBURGERHQ16 "
           "TIPSATELLITEDOCK TIPSUPERNOVA1"},
    {"it", "CUTSCENEWIN2X16"},
    {"el", "CANCEL UPLOADSCORESHINT STATMISSILESFIRED STATKEYSCOLLECTED CUTSCENEHENSOLOLEAVES20 "
           "CUTSCENEHENSOLOLEAVES37 CUTSCENEEXITBLACKHOLE5"},
};

// Groups of rows, from the first to the last identifier in index order, and the longest line of
// each group a language may have.
enum Filter { AllRows, HintsOnly, NoHints };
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
const std::set<std::string> kCountriesOutOfOrder = {"COUNTRYMK", "COUNTRYRS", "COUNTRYME"};

// ---------------------------------------------------------------------------------------------
// Reading the tables once, and the shared walk over a language's rows.

std::string dataFolder() { return TextTableFiles::dataFolder(); }

const TextTableFiles& files() {
    static TextTableFiles loaded;
    static bool done = false;
    if (!done) {
        done = true;
        if (!loaded.load(dataFolder())) loaded.problems.push_back(dataFolder() + ": cannot be listed");
    }
    return loaded;
}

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
    for (const std::string& entry : split(list, ' ')) {
        if (entry.compare(0, 8, "COUNTRY:") == 0) {
            for (const std::string& code : split(entry.substr(8), ','))
                if (name == "COUNTRY" + code) return true;
        } else if (entry.back() == '*') {
            if (name.compare(0, entry.size() - 1, entry, 0, entry.size() - 1) == 0) return true;
        } else if (entry == name) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> presentLanguages() {
    std::vector<std::string> present;
    for (const std::string& iso : TextTableFiles::languageCodes())
        if (files().language(iso)) present.push_back(iso);
    return present;
}

const TextTableFiles::Table& english() {
    static const TextTableFiles::Table none;
    const TextTableFiles::Table* table = files().language("en");
    return table ? *table : none;
}

// The English text of a row, or null when English has no usable row of that name.
const UString* englishText(const std::string& name) {
    const auto found = english().find(name);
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
        if (row.kind == TextRow::Pending) continue;
        const UString* reference = englishText(entry.first);
        if (row.kind == TextRow::English) {
            if (reference) visit(entry.first, *reference, reference);
            continue;
        }
        visit(entry.first, row.text, reference);
    }
}

std::string where(const std::string& iso, const std::string& name) {
    const TextTableFiles::Table* table = files().language(iso);
    const auto found = table->find(name);
    return iso + " " + name + " (" + found->second.file + ":" + std::to_string(found->second.line) + ")";
}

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

std::string showList(const std::vector<UString>& items) {
    std::string out = "[";
    for (const UString& item : items) out += (out.size() > 1 ? " " : "") + wideToUtf8(item);
    return out + "]";
}

template <typename Exception>
const Exception* findException(const std::vector<Exception>& list, const std::string& iso, const std::string& name) {
    for (const Exception& e : list)
        if (iso == e.lang && name == e.name) return &e;
    return nullptr;
}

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
    for (const std::string& problem : files().problems) ADD_FAILURE() << problem;
    ASSERT_NE(files().language("en"), nullptr) << "no English table in " << dataFolder();
    for (const std::string& iso : presentLanguages()) {
        int pending = 0;
        for (const auto& entry : *files().language(iso)) pending += entry.second.kind == TextRow::Pending;
        std::cout << iso << ": " << files().language(iso)->size() << " rows, " << pending << " pending\n";
    }
}

TEST(LanguageTables, EnglishHasNoPendingRow) {
    for (const auto& entry : english())
        EXPECT_NE(entry.second.kind, TextRow::Pending) << where("en", entry.first);
}

TEST(LanguageTables, FixedEnglishTextsAreExact) {
    for (const auto& fixed : kFixedEnglish) {
        const UString* text = englishText(fixed.first);
        if (!text) continue;
        EXPECT_EQ(*text, fixed.second) << where("en", fixed.first) << ": " << show(*text) << " should be "
                                       << show(fixed.second);
    }
}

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
            EXPECT_TRUE(markup.oddConversions.empty())
                << where(iso, name) << ": " << showList(markup.oddConversions) << " is no conversion of the game";
            if (!reference || iso == "en") return;
            std::vector<UString> wanted = TextMarkup(*reference).placeholders;
            if (const ConversionException* e = findException(kConversionExceptions, iso, name)) wanted = e->conversions;
            EXPECT_EQ(markup.placeholders, wanted)
                << where(iso, name) << ": " << showList(markup.placeholders) << " against " << showList(wanted);
        });
    }
}

TEST(LanguageTables, ColourMarksAreWellFormedAndFollowEnglish) {
    for (const std::string& iso : presentLanguages()) {
        forEachRow(iso, [&iso](const std::string& name, const UString& text, const UString* reference) {
            const TextMarkup markup(text);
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
        std::map<std::string, int> allowanceUsed;
        forEachRow(iso, [&](const std::string& name, const UString& text, const UString* reference) {
            if (!reference || iso == "en") return;
            const int breaks = TextMarkup(text).lineBreaks;
            int wanted = TextMarkup(*reference).lineBreaks;
            if (const CountException* e = findException(kLineBreakExceptions, iso, name)) wanted = e->count;
            for (const BreakAllowance& a : kLineBreakAllowances) {
                if (iso != a.lang || name.compare(0, std::strlen(a.prefix), a.prefix) != 0) continue;
                if (breaks > wanted && breaks <= wanted + a.extra) {
                    wanted = breaks;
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
        EXPECT_EQ(text.find_first_of(UString(L"|") + TextMarkup::kMark), UString::npos)
            << where("en", name) << " is a label: " << show(text);
    });
}

TEST(LanguageTables, EveryCharacterIsInTheCodePage) {
    for (const std::string& iso : presentLanguages()) {
        const UString codePage = kCodePages.at(iso);
        const TextTableFiles::Table& table = *files().language(iso);
        const auto stated = table.find("LANGUAGECODEPAGE");
        if (stated != table.end() && stated->second.kind == TextRow::Text) {
            EXPECT_EQ(stated->second.text, codePage) << where(iso, "LANGUAGECODEPAGE");
        }
        forEachRow(iso, [&](const std::string& name, const UString& text, const UString*) {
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
        std::set<std::string> empty(kEnglishEmpty.begin(), kEnglishEmpty.end());
        for (const EmptyException& e : kEmptyExceptions) {
            if (iso != e.lang) continue;
            for (const std::string& name : split(e.names, ' ')) {
                if (e.empty) empty.insert(name);
                else empty.erase(name);
            }
        }
        forEachRow(iso, [&](const std::string& name, const UString& text, const UString*) {
            EXPECT_EQ(text.empty(), empty.count(name) == 1)
                << where(iso, name) << (text.empty() ? " is empty" : " should be empty");
        });
    }
}

TEST(LanguageTables, RowsThatStayEnglish) {
    for (const EnglishRows& rows : kEnglishRows) {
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

TEST(LanguageTables, NoTrailingBlanks) {
    for (const std::string& iso : presentLanguages()) {
        forEachRow(iso, [&iso](const std::string& name, const UString& text, const UString*) {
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
        ASSERT_NE(group, nullptr) << limit.group;
        const int first = files().indexOf(group->first), last = files().indexOf(group->last);
        if (first < 0 || last < first) continue;
        std::set<std::string> names;
        for (int i = first; i <= last; ++i) {
            const std::string& name = files().nameAt(i);
            const bool hint = name.size() > 4 && name.compare(name.size() - 4, 4, "HINT") == 0;
            if ((group->filter == HintsOnly && !hint) || (group->filter == NoHints && hint)) continue;
            names.insert(name);
        }
        forEachRow(limit.lang, [&](const std::string& name, const UString& text, const UString*) {
            if (!names.count(name)) return;
            for (int length : TextMarkup(text).lineLengths)
                EXPECT_LE(length, limit.longest) << where(limit.lang, name) << " in " << limit.group << ": "
                                                 << show(text);
        });
    }
}

TEST(LanguageTables, EnglishCaptionsOfFurtherScreensEndInDots) {
    forEachRow("en", [](const std::string& name, const UString& text, const UString*) {
        if (name.size() > 4 && name.compare(name.size() - 4, 4, "DOTS") == 0) {
            EXPECT_TRUE(text.size() > 3 && text.compare(text.size() - 3, 3, L"...") == 0) << where("en", name);
        }
    });
}

TEST(LanguageTables, EnglishCountriesAreInAlphabeticalOrder) {
    auto folded = [](const UString& text) {
        UString lower;
        for (wchar_t c : text) lower += static_cast<wchar_t>(std::towlower(c));
        return lower;
    };
    std::string previousName;
    UString previous;
    for (const std::string& code : split(kCountryCodes, ' ')) {
        const std::string name = "COUNTRY" + code;
        const UString* text = englishText(name);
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
    if (!englishComplete()) GTEST_SKIP() << "the English table is not complete yet";
    int highlights = 0, highlightRows = 0, breaks = 0, breakRows = 0, iconRows = 0, empty = 0;
    forEachRow("en", [&](const std::string& name, const UString& text, const UString*) {
        const TextMarkup markup(text);
        highlights += markup.highlights;
        highlightRows += markup.highlights > 0;
        breaks += markup.lineBreaks;
        breakRows += markup.lineBreaks > 0;
        iconRows += !markup.icons.empty();
        empty += text.empty();
        const int index = files().indexOf(name);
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
    EXPECT_EQ(empty, static_cast<int>(kEnglishEmpty.size()));
}

}  // namespace
