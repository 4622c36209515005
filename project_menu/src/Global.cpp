// Global: start-up of the application object and the settings steps that reach into the engine.
#include "Global.h"

#include <cmath>

#include <netinet/in.h>

#include "Console.h"
#include "ContextErrorReport.h"
#include "ContextLogo.h"
#include "ContextManager.h"
#include "ContextPresents.h"
#include "ContextSnowLayer.h"
#include "ContextStarfieldLayer.h"
#include "DialogScreen.h"
#include "ErrorManager.h"
#include "FileManager.h"
#include "GUIthemeMinimal.h"
#include "GUIthemeStandard.h"
#include "Language.h"
#include "Folders.h"
#include "Loader.h"
#include "Logger.h"
#include "ProfileData.h"
#include "Qel.h"
#include "QelAudio.h"
#include "QelBase.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "RuntimeClassManager.h"
#include "Stats.h"
#include "TextIds.h"
#include "Texture.h"
#include "TimeKeeper.h"

Global* theApplication = nullptr;

Global::Global() = default;

Global::~Global() {
    delete contextManager;
    contextManager = nullptr;
    delete snowLayer;
    snowLayer = nullptr;
    delete starfieldLayer;
    starfieldLayer = nullptr;
    delete themeStandard;
    themeStandard = nullptr;
    delete themeMinimal;
    themeMinimal = nullptr;
    // The holder is ended through its own destroy call rather than delete, and only when
    // initPreLoader made one.
    if (resourceHolder) resourceHolder->destroy();
    resourceHolder = nullptr;
    // The fonts are only forgotten: they were the holder's children and went with it.
    fontTiny = fontSmall = fontSmallOutline = fontMedium = fontLarge = nullptr;
    saveUserData();
}

UString Global::getDataFileName() { return UString(kProductId) + L".dat"; }
UString Global::getDataFilePath() { return getDataFolder() + getDataFileName(); }

void Global::initPreLoader() {
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    // The class registry is built and checked before any object is made.
    m->buildClassArray();
    QEL_ASSERT(!m->bBadClasses);
    if (!theEngine->bReleaseMode) printRecordSizes();
    resourceHolder = new QelBase();
    // The archive is opened before the first textures are made from their paths.
    theEngine->fileManager->useWad(getDataFilePath());
    Loader::textureRes(L"gui-game-progressBar",
                       new Texture(L"vindle-edition/gfx/gui/game/progressbar.tga", Texture::FLAG_HALVE));
    Loader::textureRes(L"mousePointer", new Texture(L"gfx/gui/game/mousepointer.tga", 0));
    contextManager = new ContextManager();
    contextManager->push(new Loader());
}

void Global::printRecordSizes() {
    // The types the stored and transmitted records are built from: a developer sees at once when a
    // compiler lays one out differently from the files.
    Console* console = theEngine->console;
    if (!console) return;
    console->print(L"sizeof(bool)=%d", static_cast<int32_t>(sizeof(bool)));
    console->print(L"sizeof(NetAddress)=%d", static_cast<int32_t>(sizeof(NetAddress)));
    console->print(L"sizeof(sockaddr_in)=%d", static_cast<int32_t>(sizeof(sockaddr_in)));
    console->print(L"sizeof(GameConfiguration)=%d", static_cast<int32_t>(sizeof(GameConfiguration)));
    console->print(L"sizeof(HIGHSCOREENTRY)=%d", static_cast<int32_t>(sizeof(HIGHSCOREENTRY)));
    console->print(L"sizeof(Stats)=%d", static_cast<int32_t>(sizeof(Stats)));
    console->print(L"sizeof(ProfileData)=%d", static_cast<int32_t>(sizeof(ProfileData)));
    console->print(L"sizeof(ProfileManager)=%d", static_cast<int32_t>(sizeof(ProfileManager)));
}

void Global::initPostLoader() {
    themeStandard = new GUIthemeStandard();
    themeMinimal = new GUIthemeMinimal();
    starfieldLayer = new ContextStarfieldLayer();
    snowLayer = new ContextSnowLayer();
    // The main menu is pushed before the opening screens, so each lies over it; a pending error
    // report goes on top.
    createMenus();
    contextManager->push(new ContextPresents());
    contextManager->push(new ContextLogo());
    if (ContextErrorReport::isReportPending()) contextManager->push(new ContextErrorReport());
    QEL_LOG(L"Global initialization complete at t=%.3lf sec.", theEngine->timeKeeper->getTime());
}

void Global::applySettings(int32_t width, int32_t height) {
    const GameConfiguration& c = configuration;
    // A maxFps of 0 or below leaves the frame timer as it is; 60 gives an interval of 1/60 ≈
    // 0.0167 s.
    if (c.maxFps > 0) {
        const double interval = 1.0 / static_cast<double>(c.maxFps);
        // Said once per change: how fast this run draws is then in its log.
        if (theEngine->frameTimer.tickInterval != interval) QEL_LOG(L"Frames paced at %d a second.", c.maxFps);
        theEngine->frameTimer.start(interval);
    }
    if (QelAudio* audio = theEngine->audio) {
        // The device keeps its rate; the engine stores this one and opens the next device with it.
        audio->frequency = mixingRate(c.soundQuality);
        // Mute forces both volumes to 0 but keeps the stored levels; otherwise 0..24 maps to 0..1,
        // so 12 gives 0.5.
        const bool mute = c.bMuteAudio != 0;
        audio->setSoundMasterVolume(mute ? 0.0f : static_cast<float>(c.soundVolume) / 24.0f);
        audio->setMusicMasterVolume(mute ? 0.0f : static_cast<float>(c.musicVolume) / 24.0f);
    }
    if (QelGraphics* g = theEngine->graphics) {
        // A negative width or height keeps the current video mode's size; the int flags pass as
        // bools.
        g->changePresentationParameters(width < 0 ? g->videoModeWidth : width, height < 0 ? g->videoModeHeight : height,
                                        c.bFullscreen != 0, c.bLetterbox != 0, c.bBilinearFilter != 0, c.bVSync != 0);
        g->bHighDetail = c.detail > 0;
    }
    // The setting 0..24 is up to half the stick's travel; small deflections then read as rest.
    if (QelInput* in = theEngine->input)
        in->joystickDeadZone = static_cast<float>(configuration.joystickDeadZone) / 24.0f * 0.5f;
}

int32_t Global::mixingRate(int32_t soundQuality) {
    // 11025 Hz for 0 and below, 22050 for 1, 44100 for 2 and above.
    return soundQuality <= 0 ? 11025 : (soundQuality == 1 ? 22050 : 44100);
}

void Global::takePresentationSettings() {
    // The engine's own settings decide how the window opens (a player or a test edits them);
    // the settings record follows them so that the options show and re-apply the same flags.
    if (const QelGraphics* g = theEngine->graphics) {
        configuration.bFullscreen = g->bFullScreen ? 1 : 0;
        configuration.bLetterbox = g->bAllowLetterbox ? 1 : 0;
        configuration.bBilinearFilter = g->bBilinearFilter ? 1 : 0;
        configuration.bVSync = g->bUseVSync ? 1 : 0;
    }
}

void Global::saveUserData() {
    QEL_LOG(L"Saving.");
    // Both files are tried even when the first fails, as each result is kept before they are
    // combined.
    const bool profilesSaved = profileManager.save();
    const bool settingsSaved = configuration.save();
    // The engine's configuration is saved too, but its outcome does not count toward the failure
    // flag.
    theEngine->saveConfiguration();
    // Overwritten on every save, so a later successful save clears an earlier failure.
    bLastSaveFailed = !profilesSaved || !settingsSaved;
    if (bLastSaveFailed)
        QEL_LOG(L"WARNING: The %s could not be saved; the last saved files are kept.",
                !profilesSaved && !settingsSaved ? L"player profiles and the settings"
                : !profilesSaved                 ? L"player profiles"
                                                 : L"settings");
}

void Global::tellSaveFailure() {
    // At most once per run: the flag is set before the note is made, and nothing happens without a
    // screen stack.
    if (!bLastSaveFailed || bToldSaveFailure || !contextManager) return;
    bToldSaveFailure = true;
    DialogScreen* note = new DialogScreen();
    note->message = theEngine->language->getText(TXT_SAVEFAILED);
    note->layout();
    contextManager->push(note);
}

UString Global::formatInteger(int32_t value) {
    UString text = formatString(L"%d", value);
    const UString separator = theEngine->language->getText(TXT_THOUSANDSEPARATOR);
    // Groups from the right, stepping 4: three digits plus the one separator character already put
    // after them. 1234567: inserting at 4 gives 1234,567, then at 1 gives 1,234,567.
    for (size_t k = 0; text.size() > 3 + 4 * k; ++k) text.insert(text.size() - (3 + 4 * k), separator);
    return text;
}

UString Global::formatTime(double seconds) {
    const int32_t t = static_cast<int32_t>(seconds);
    // Truncates to whole seconds and does not cap the minutes: 125.9 gives 02:05, 3700 gives
    // 61:40.
    return formatString(L"%02d:%02d", t / 60, t % 60);
}

UString Global::formatPercent(int32_t tenths) {
    // 123 tenths gives 12, the language's decimal separator, 3 and a percent sign.
    return formatString(L"%d%s%d%%", tenths / 10, theEngine->language->getText(TXT_DECIMALSEPARATOR), tenths % 10);
}

Vector Global::randomPointOnCircle(float x, float y, float z, float radius) {
    // The random value is scaled by 1/65536 and by 2π to an angle in radians; z passes through
    // unchanged.
    const float angle = static_cast<float>(nextRandom() / 65536.0 * 6.2831855);
    return Vector(x + std::cos(angle) * radius, y + std::sin(angle) * radius, z);
}

UColor Global::randomColour() {
    // Bits 0 to 2 pick the channels set to 255; the mask runs 1 to 6, so never none and never all
    // three. Every other channel gets 0, 32, 64, 96 or 128.
    const uint32_t mask = nextRandom() % 6 + 1;
    UColor colour = 0xff000000u;
    for (uint32_t channel = 0; channel < 3; ++channel) {
        const uint32_t value = (mask & (1u << channel)) ? 255u : (nextRandom() % 5) * 32u;
        colour |= value << (8 * channel);
    }
    return colour;
}

int32_t Global::countBits(int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    int32_t n = 0;
    // v &= v - 1 clears the lowest set bit, so the loop runs once per set bit; -1 counts 32.
    for (; v; v &= v - 1) ++n;
    return n;
}

Vector Global::sphereDirection(float longitude, float latitude) {
    // Unit length for any input: longitude 0, latitude 0 gives (0, 0, -1); longitude π/2 gives (1,
    // 0, 0).
    return Vector(std::cos(latitude) * std::sin(longitude), std::sin(latitude), -std::cos(latitude) * std::cos(longitude));
}

void Global::vectorToLatLong(const Vector& v, float& longitude, float& latitude) {
    constexpr float pi = 3.14159265f;
    // The inverse of sphereDirection: (0, 0, -1) gives atan2(-1, 0) + π/2 = 0; the result is
    // wrapped into [-π, π].
    longitude = std::atan2(v.z, v.x) + pi / 2.0f;
    if (longitude > pi) longitude -= 2.0f * pi;
    if (longitude < -pi) longitude += 2.0f * pi;
    latitude = std::asin(v.y);
}

float Global::angleDifference(float a, float b) {
    constexpr float twoPi = 6.2831855f, pi = twoPi / 2.0f;
    // fmod keeps its input's sign, so negative angles are moved up by 2π into [0, 2π).
    float A = std::fmod(a, twoPi), B = std::fmod(b, twoPi);
    if (a < 0.0f) A += twoPi;
    if (b < 0.0f) B += twoPi;
    // a = 0.1, b = 6.2: d = 6.1 exceeds π, so the turn is 6.1 - 2π ≈ -0.18, backward through 0.
    if (B > A) {
        const float d = B - A;
        return d < pi ? d : d - twoPi;
    }
    if (A > B) {
        const float e = A - B;
        return e < pi ? -e : twoPi - e;
    }
    return 0.0f;
}

Vector Global::rectEdgeAtAngle(const float rect[4], const Vector& point, float angle) {
    constexpr float twoPi = 6.2831855f, pi = twoPi / 2.0f;
    const float x1 = rect[0], y1 = rect[1], x2 = rect[2], y2 = rect[3];
    const float c = std::cos(angle), s = std::sin(angle);
    while (angle < -pi) angle += twoPi;
    while (angle > pi) angle -= twoPi;
    const float px = point.x, py = point.y;
    // The angles from the point to the four corners, with y1 above the point: top-right, top-left,
    // bottom-left, bottom-right.
    const float a1 = std::atan2(y1 - py, x2 - px), a2 = std::atan2(y1 - py, x1 - px);
    const float a3 = std::atan2(y2 - py, x1 - px), a4 = std::atan2(y2 - py, x2 - px);
    float m;
    // The corner angles that bracket the ray pick the edge it crosses, the left edge's range
    // wrapping through ±π. m is the distance along the ray to that edge.
    if (a1 <= angle && angle < a2) m = std::fabs((y1 - py) / s);
    else if (angle >= a2 || angle <= a3) m = std::fabs((x1 - px) / c);
    else if (a3 < angle && angle <= a4) m = std::fabs((y2 - py) / s);
    else m = std::fabs((x2 - px) / c);
    // Rect {0, 10, 10, 0}, point (5, 5), angle 0: corners at π/4, 3π/4, -3π/4, -π/4 pick the right
    // edge; m = 5 gives (10, 5).
    return Vector(px + c * m, py + s * m, point.z);
}
