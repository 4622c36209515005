// ContextHud: the panels, the gauges and the popups, read from the local player every frame.
#include "ContextHud.h"

#include <algorithm>
#include <cmath>

#include "BonusPopup.h"
#include "DamageSample.h"
#include "ErrorManager.h"
#include "FontQuad.h"
#include "GameController.h"
#include "GameObject.h"
#include "GameText.h"
#include "Global.h"
#include "Language.h"
#include "Logger.h"
#include "MenuScreen.h"
#include "MessageLines.h"
#include "MyRootObject.h"
#include "NetRole.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "ProfileAccess.h"
#include "ProgressBar.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "QelNetwork.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "Sound.h"
#include "TextIds.h"
#include "TextLabel.h"
#include "Texture.h"
#include "Wave.h"

QEL_IMPLEMENT_CLASS(ContextHud, L"_eabb58a6", 0xeabb58a6, Context::staticClass(), (qelFactory<ContextHud, BasicLink>))

Vector ContextHud::touchButtonA;
Vector ContextHud::touchButtonB;
Vector ContextHud::touchButtonC;

namespace {

// Indices into the controller's unlockSwitches: the first gates the destruction meter, the second
// shows the boss bar outside boss waves.
constexpr int32_t kDestructionSwitch = 16;   // UNLOCKABLEDESTRUCTIONMETER
constexpr int32_t kProgressSwitch = 3;       // UNLOCKABLEPROGRESSINDICATOR

// Without graphics the layout uses 800 x 480, so positions stay defined.
int32_t screenW() { return theEngine && theEngine->graphics ? theEngine->graphics->screenWidth : 800; }
int32_t screenH() { return theEngine && theEngine->graphics ? theEngine->graphics->screenHeight : 480; }

bool isClientRole() {
    NetRole* role = THEROLE;
    return role && role->isClient();
}

// Without a role nothing is drawn to the screen.
bool producesOutput() {
    NetRole* role = THEROLE;
    return role && !role->bNoOutput;
}

QelBase* contextHudFindResource(const wchar_t* name) {
    return theEngine && theEngine->resourceManager ? theEngine->resourceManager->find(name, false) : nullptr;
}

// A bar of the texture's skins; art with fewer fill skins than asked for lends its last one.
ProgressBar* makeBar(const wchar_t* texture, int32_t frame, int32_t fill, bool vertical) {
    // A missing texture or one with no skins gives null. Frame -1 passes the check, which the heat
    // bars use. The fill is clamped to the last skin: with 3 skins, fill 4 becomes 2.
    Texture* t = dynamic_cast<Texture*>(contextHudFindResource(texture));
    const int32_t skins = t ? static_cast<int32_t>(t->skins.size()) : 0;
    if (skins == 0 || frame >= skins) return nullptr;
    return new ProgressBar(t, frame, std::min(fill, skins - 1), vertical);
}

// The ship's side of the readout: its weapon energy (1 = cool), overheat and power level.
float weaponEnergyOf(const PlayerObject* s) {
    // Full energy gives 1, which tickContents turns into heat 0.
    return static_cast<float>(s->weaponEnergy) / static_cast<float>(PlayerObject::kEnergyFull);
}
// The damage the player's shots did since the last frame; the HUD takes it and resets it.
float takeDamageCounter(PlayerInfo* p) {
    // Reading resets the counter, so each point of damage enters the destruction meter once.
    const float d = static_cast<float>(p->pendingDamage);
    p->pendingDamage = 0;
    return d;
}

void drawSkin(const wchar_t* name, const Vector& where, const Vector& scaling, UColor colour = 0xffffffffu) {
    // The skin is looked up on every draw; an unknown name draws nothing.
    Skin* skin = dynamic_cast<Skin*>(contextHudFindResource(name));
    if (!skin) return;
    Renderable r;
    r.pSkin = skin;
    r.position = where;
    r.scale = scaling;
    r.color = colour;
    r.updateVisuals();
    r.render();
    // The temporary drops its skin pointer before it goes out of scope.
    r.pSkin = nullptr;
}

void drawText(FontQuad* font, UColor colour, int32_t flags, const UString& text, const Vector& where) {
    if (font) font->drawTextAt(colour, flags, text, where);
}

// Each byte is interpolated separately and clamped. Example: blend(0xff008000, 0xff00ffff, 0.5)
// gives byte 0 127.5 to 0x7f and byte 1 191.5 to 0xbf, so the result is 0xff00bf7f.
UColor blend(UColor a, UColor b, float f) {
    UColor out = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
        const float ca = static_cast<float>((a >> shift) & 0xff), cb = static_cast<float>((b >> shift) & 0xff);
        out |= static_cast<UColor>(std::clamp(ca + (cb - ca) * f, 0.0f, 255.0f)) << shift;
    }
    return out;
}

}  // namespace

ContextHud::ContextHud() {
    const int32_t W = screenW(), H = screenH();
    FontQuad* small = theApplication ? theApplication->fontSmall : nullptr;
    FontQuad* medium = theApplication ? theApplication->fontMedium : nullptr;
    FontQuad* large = theApplication ? theApplication->fontLarge : nullptr;
    // Messengers 1, 2 and 3 sit at heights 105, 50 and 10. The line for messenger 9 starts at the
    // screen's bottom edge and wraps at W - 400, which is 400 on an 800-wide screen.
    messageLines[0] = new MessageLines(medium, true, 20, 0.0f, 105.0f, 0.0f);
    messageLines[1] = new MessageLines(large, true, 20, 0.0f, 50.0f, 0.0f);
    messageLines[2] = new MessageLines(medium, true, 20, 0.0f, 10.0f, 0.0f);
    messageLines[3] = new MessageLines(small, false, 36, 0.0f, static_cast<float>(-(H / 2)), 0.0f);
    messageLines[3]->wrapWidth = static_cast<float>(W - 400);
    // The HUD owns these lines and deletes them itself, so they must survive being empty.
    for (MessageLines* m : messageLines) m->deleteWhenEmpty = false;

    NetRole* role = THEROLE;
    // Two signs multiply: no output flips the side, and so does a non-zero reading order. Both
    // together give -1 again.
    hudSide = (role && role->bNoOutput ? 1 : -1) * (languageReadingOrder() != 0 ? -1 : 1);
    const int32_t firing = theApplication ? theApplication->configuration.firingMethod : 0;
    int32_t d = 30;
    // In two-player games the buttons sit 60 from the edges instead of 30, and firing method 2
    // flips the side. Otherwise firing method 1 flips it.
    if (role && role->gameType == NetRole::GAME_TWOPLAYERS) {
        d = 60;
        if (firing == 2) hudSide = -hudSide;
    } else if (firing == 1) {
        hudSide = -hudSide;
    }
    const float s = static_cast<float>(hudSide);
    // Example with W 800, H 480, side -1 and d 30: A is at (300, 210), B at (370, 210) and C at
    // (370, -210).
    touchButtonA = Vector(static_cast<float>(100 - W / 2) * s, static_cast<float>(H / 2 - d), 0.0f);
    touchButtonB = Vector(static_cast<float>(30 - W / 2) * s, static_cast<float>(H / 2 - d), 0.0f);
    touchButtonC = Vector(static_cast<float>(30 - W / 2) * s, static_cast<float>(d - H / 2), 0.0f);

    // All five heat bars share one spot, each with its own fill skin, and are mirrored by -side.
    for (int32_t i = 0; i < NUMHEATBARS; ++i) {
        heatBars[i] = makeBar(L"hudHeat", -1, i, false);
        if (!heatBars[i]) continue;
        heatBars[i]->position = Vector(s * static_cast<float>(W / 2 - 168), static_cast<float>(H / 2 - 16), 0.0f);
        heatBars[i]->scale = Vector(-s, 1.0f, 1.0f);
        heatBars[i]->updateVisuals();
    }
    bossBar = makeBar(L"progressBoss", 0, 1, false);
    if (bossBar) {
        bossBar->position = Vector(0.0f, static_cast<float>(H / 2 - 15), 0.0f);
        bossBar->updateVisuals();
    }
    // The vertical destruction bar stands 10 px inside the HUD side's edge, mirrored like the heat
    // bars.
    destructionBar = makeBar(L"hudDestruction", 0, 1, true);
    if (destructionBar) {
        destructionBar->position = Vector(s * static_cast<float>(W / 2 - 10), 0.0f, 0.0f);
        destructionBar->scale = Vector(-s, 1.0f, 1.0f);
        destructionBar->updateVisuals();
    }
    destructionLabel = new TextLabel(L"", small, 0xffffffffu, 0.0f, 0.0f, 0.0f);
    destructionLabel->bShadow = false;
    destructionLabel->bAutoDelete = false;
    destructionLabel->flags = hudSide == -1 ? 18 : 24;
    crosshair = new Renderable();
    crosshair->pSkin = dynamic_cast<Skin*>(contextHudFindResource(L"crosshair:0"));
    // Only an outputting client logs the side.
    if (role && role->isClient() && !role->bNoOutput)
        QEL_LOG(L"Heads-up display on the %s side.", hudSide < 0 ? L"left" : L"right");
}

ContextHud::~ContextHud() {
    for (MessageLines*& m : messageLines) {
        delete m;
        m = nullptr;
    }
    for (ProgressBar*& b : heatBars) delete b;
    delete bossBar;
    delete destructionBar;
    delete destructionLabel;
    // The cross-hair's skin came from the resource manager; its pointer is cleared before the
    // Renderable is deleted, as drawSkin does.
    if (crosshair) crosshair->pSkin = nullptr;
    delete crosshair;
}

// Messengers 1, 2, 3 and 9 map to slots 0 to 3; any other number raises the error and gives null.
MessageLines* ContextHud::getMessenger(int32_t messenger) {
    switch (messenger) {
    case 1: return messageLines[0];
    case 2: return messageLines[1];
    case 3: return messageLines[2];
    case 9: return messageLines[3];
    default: ErrorManager::error(L"Unknown messenger."); return nullptr;
    }
}

void ContextHud::setMessage(int32_t messenger, const UString& text, double seconds) {
    getMessenger(messenger)->addText(text, seconds);
    // messages is indexed by the messenger number itself, so its ten slots reach 9. Empty text is
    // stored but not logged.
    messages[messenger] = text;
    if (!text.empty()) QEL_LOG(L"Message %d for %.1lf s: %s", messenger, seconds, text.c_str());
}

void ContextHud::addBonusPopup(const UString& label, const UString& valueText, uint32_t colour) {
    bonusPopups.addTail(new BonusPopup(label, valueText, colour, hudSide));
}

// Each bar starts 0.1 later and fills over a shorter span, so the bars fill fully at heats 0.96,
// 0.97, 0.98, 0.99 and 1.0. At heat 0.5, bar 0 shows 0.52, bar 2 shows 0.38 and bar 4 shows 0.17.
// An unknown bar gives 0.
float ContextHud::heatFraction(int32_t bar, float h) {
    static const float kOffset[NUMHEATBARS] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f};
    static const float kSpan[NUMHEATBARS] = {0.96f, 0.87f, 0.78f, 0.69f, 0.6f};
    if (bar < 0 || bar >= NUMHEATBARS) return 0.0f;
    return std::clamp((h - kOffset[bar]) / kSpan[bar], 0.0f, 1.0f);
}

// With side -1 on 800 x 480 the panel sits at (-400, 240) with scale (1, 1, 1); side 1 mirrors it
// to (400, 240).
ContextHud::Placement ContextHud::scorePanelPlacement(int32_t side, int32_t W, int32_t H) {
    const float s = static_cast<float>(side);
    return {Vector(s * static_cast<float>(W / 2), static_cast<float>(H / 2), 0.0f), Vector(-s, 1.0f, 1.0f)};
}

// The panel sits 66 px beyond the side's screen edge: x is -466 for side -1 on an 800-wide screen,
// and y is the bottom edge.
ContextHud::Placement ContextHud::sidePanelPlacement(int32_t side, int32_t W, int32_t H) {
    return {Vector(static_cast<float>(side) * static_cast<float>(W / 2 + 66), static_cast<float>(-(H / 2)), 0.0f),
            Vector(1.0f, 1.0f, 1.0f)};
}

// Example with g 1, 3 players and 800 x 480: the board is at (190, 144), texts start at 199 and
// values end at 399. The heading is at 238, the first row at 214, and each row is 24 lower.
ContextHud::ScoreboardLayout ContextHud::scoreboardLayout(int32_t g, int32_t players, int32_t W, int32_t H) {
    const float s = static_cast<float>(g);
    ScoreboardLayout l;
    l.board = {Vector(s * static_cast<float>(W / 2 - 210), static_cast<float>(H / 2 - 24 * players - 24), 0.0f),
               Vector(s, 1.0f, 1.0f)};
    l.startX = s * static_cast<float>(W / 2 - 201);
    l.endX = s * static_cast<float>(W / 2 - 1);
    l.headingY = static_cast<float>(H / 2 - 2);
    l.firstRowY = static_cast<float>(H / 2 - 26);
    l.rowStep = 24.0f;
    return l;
}

// tickContents aims the rolling value at score + 3 so it reaches the score rather than creeping
// toward it. The min caps the overshoot: 1002.7 against 1000 shows 1000.
int32_t ContextHud::getShownScore(int32_t score) const {
    return std::min(static_cast<int32_t>(displayedScore.value), score);
}

// Armed from the start. Energy 0.4 arms, 0.1 beeps once, and staying at 0.1 beeps no more until
// the energy rises above 0.3 again.
bool ContextHud::updateOverheatBeep(float energy) {
    if (energy > 0.3f) overheatArmed = true;
    if (!(energy < 0.15f && overheatArmed)) return false;
    ++overheatBeeps;
    overheatArmed = false;
    return true;
}

PlayerInfo* ContextHud::findLocalPlayer() const {
    MyRootObject* root = MyRootObject::find();
    // Null without a root or player list; tick and render then stop early.
    return root && root->playerInfoList ? root->findLocalPlayerInfo() : nullptr;
}

// Active popups are stacked 30 px apart downward from H/2 - 50 plus the scroll, and ticked here.
void ContextHud::layOutPopups(double dt) {
    const int32_t W = screenW(), H = screenH();
    float y = static_cast<float>(H / 2 + static_cast<int32_t>(popupScroll) - 50);
    BonusPopup* first = nullptr;
    bonusPopups.walk([&](BasicLink* l) {
        if (!l->isActive()) return;
        BonusPopup* p = static_cast<BonusPopup*>(l);
        if (!first) first = p;
        p->anchor = Vector(static_cast<float>(hudSide * (W / 2)), y, 0.0f);
        p->tick(totalTime, dt);
        y -= 30.0f;
    });
    // Once the top popup is older than a second, the stack scrolls up 30 px/s. When the scroll
    // passes 30, that popup is destroyed and the scroll resets, so the next popup takes its slot.
    if (first && first->age > 1.0) {
        popupScroll += static_cast<float>(30.0 * dt);
        if (popupScroll > 30.0f) {
            popupScroll = 0.0f;
            first->destroy();
        }
    }
}

void ContextHud::updateDestruction(double t, double dt, float newDamage) {
    // Samples older than kDamageWindow (0.25 s) are destroyed. Four times the remaining sum is the
    // rate per second.
    if (newDamage > 0.0f) damageSamples.addTail(new DamageSample(newDamage, t));
    float sum = 0.0f;
    damageSamples.walk([&](BasicLink* l) {
        DamageSample* sample = static_cast<DamageSample*>(l);
        if (sample->time < t - kDamageWindow) sample->destroy();
        else sum += sample->amount;
    });
    damageRate = 4.0f * sum;
    destructionValue.update(t, dt);
    // The mark has a floor of 0.025. For example, a sum of 500 gives rate 2000 and mark 0.275. A
    // level below the mark jumps to it, then falls back toward 0.
    const float g = std::min(1.0f, damageRate / 8000.0f + 0.025f);
    if (destructionValue.value < g) {
        destructionValue.set(g);
        destructionValue.setTarget(0.0f, 0.0f);
    }
}

void ContextHud::tickContents(double total, double dt) {
    // Non-clients skip even the base tick.
    if (!isClientRole()) return;
    Context::tickContents(total, dt);
    PlayerInfo* pi = findLocalPlayer();
    if (!pi) return;
    GameController* gc = GameController::find();
    const float s = static_cast<float>(hudSide);

    if (crosshair) {
        crosshair->position = pi->localPointer;
        crosshair->updateVisuals();
    }
    // The scoreboard column changes every 3 s: at total 7.5 it is column 2, ping.
    scoreboardColumn = static_cast<int32_t>(total / 3.0) % 3;
    layOutPopups(dt);

    trueScore = pi->score;
    // The target is reset only when the score changes.
    if (displayedScore.to != static_cast<float>(pi->score + 3)) displayedScore.setTarget(static_cast<float>(pi->score + 3), 0.0f);
    displayedScore.update(total, dt);
    shownLives = pi->lives;
    shownMissiles = pi->missiles;
    shownMissileProgress = pi->missileProgress;

    PlayerObject* ship = pi->ship.get();
    // Without a ship, energy is 1, so heat is 0 and all bars are empty.
    const float energy = ship ? weaponEnergyOf(ship) : 1.0f;
    bOverheated = ship ? ship->bOverheated != 0 : false;
    shownWeaponLevel = ship ? ship->getWeaponLevel() : 0;
    const float heat = 1.0f - energy;
    for (int32_t i = 0; i < NUMHEATBARS; ++i) {
        heatFractions[i] = heatFraction(i, heat);
        if (!heatBars[i]) continue;
        heatBars[i]->setFraction(heatFractions[i]);
        // The bars turn grey while the ship is overheated.
        heatBars[i]->color = bOverheated ? 0xff808080u : 0xffffffffu;
    }

    if (gc && gc->unlockSwitches[kDestructionSwitch]) {
        // The damage counter is consumed only while the meter's switch is on.
        updateDestruction(total, dt, takeDamageCounter(pi));
        if (destructionBar) destructionBar->setFraction(destructionValue.value);
        const int32_t rate = static_cast<int32_t>(damageRate);
        // A rate of 0 gives an empty label. The marker character goes before the number on side -1
        // and after it otherwise.
        destructionLabel->text = rate == 0 ? UString() : (hudSide == -1 ? formatString(L"\x04%d", rate) : formatString(L"%d\x03", rate));
        destructionLabel->color = blend(0xff008000u, 0xff00ffffu, destructionValue.value);
        // The label rides the bar's height with the level: level 0 puts it half a bar below the
        // centre, and level 1 puts it 0.45 of a bar above.
        const float k = std::clamp(destructionValue.value - 0.5f, -0.5f, 0.45f);
        const float barHeight = destructionBar && destructionBar->pSkin ? destructionBar->pSkin->height : 0.0f;
        const Vector base = destructionBar ? destructionBar->position : Vector();
        destructionLabel->position = base + Vector(-s, k * barHeight, 0.0f);
        destructionLabel->updateVisuals();
    }

    // Without wave hit points the last fraction stays.
    if (gc && gc->waveStats.totalHitPoints > 0) {
        bossFraction = static_cast<float>(gc->waveStats.damageDealt) / static_cast<float>(gc->waveStats.totalHitPoints);
        if (bossBar) bossBar->setFraction(bossFraction);
    }

    if (updateOverheatBeep(energy)) GameObject::playSound(dynamic_cast<Sound*>(contextHudFindResource(L"overheatBeep")), 1.0f);
    for (MessageLines* m : messageLines) m->tick(total, dt);
}

void ContextHud::renderContents() {
    if (!isClientRole()) return;
    Context::renderContents();
    PlayerInfo* pi = findLocalPlayer();
    if (!pi) return;
    GameController* gc = GameController::find();
    NetRole* role = THEROLE;
    const int32_t W = screenW(), H = screenH();
    const float s = static_cast<float>(hudSide);
    FontQuad* small = theApplication ? theApplication->fontSmall : nullptr;
    FontQuad* medium = theApplication ? theApplication->fontMedium : nullptr;

    // Only popups already ticked are drawn, so their anchors are set.
    bonusPopups.walk([&](BasicLink* l) {
        BonusPopup* p = static_cast<BonusPopup*>(l);
        if (p->isActive() && p->bTicked) p->render();
    });

    const Placement score = scorePanelPlacement(hudSide, W, H);
    drawSkin(L"hud:0", score.at, score.scale);
    for (ProgressBar* b : heatBars)
        if (b) b->render();
    drawText(medium, 0xffffffffu, hudSide == -1 ? 24 : 18, GameText::formatInteger(std::max(0, getShownScore(pi->score))),
             Vector(s * static_cast<float>(W / 2 - 92), static_cast<float>(H / 2 - 16), 0.0f));

    if (gc && gc->unlockSwitches[kDestructionSwitch]) {
        if (destructionBar) destructionBar->render();
        destructionLabel->render();
    }
    // The bar needs play state and wave hit points, and either a boss wave or the progress switch.
    // The percentage appears only above 0.
    const bool bossShown = gc && gc->state == GameController::STATE_PLAYING && gc->waveStats.totalHitPoints > 0 &&
                           ((gc->currentWave && gc->currentWave->isBossWave()) || gc->unlockSwitches[kProgressSwitch]);
    if (producesOutput() && bossShown) {
        if (bossBar) bossBar->render();
        if (bossFraction > 0.0f)
            drawText(small, 0xffffffffu, 20, formatString(L"%.2lf%%", bossFraction * 100.0),
                     Vector(0.0f, static_cast<float>(H / 2 - 15), 0.0f));
    }

    const Placement side = sidePanelPlacement(hudSide, W, H);
    const float panelX = side.at.x;
    drawSkin(hudSide == -1 ? L"hud:1" : L"hud:2", side.at, side.scale);
    // Lives, missiles, weapon level and missile progress are drawn 40 px apart: from x -374 for
    // side -1, or from 262 for side 1, on an 800-wide screen.
    const float x0 = hudSide == -1 ? panelX + 92.0f : panelX - 204.0f;
    const float y0 = static_cast<float>(-(H / 2) + 14);
    const int32_t numbers[4] = {shownLives, shownMissiles, shownWeaponLevel, shownMissileProgress};
    for (int32_t i = 0; i < 4; ++i)
        drawText(small, 0xc0ffffffu, 18, formatString(L"%d", numbers[i]), Vector(x0 + 40.0f * i, y0, 0.0f));

    MyRootObject* root = MyRootObject::find();
    // Game types above 1 get the scoreboard, placed by the reading order rather than by the HUD
    // side.
    if (role && role->gameType > 1 && root && root->playerInfoList) {
        const ScoreboardLayout board = scoreboardLayout(READING_SIGN, root->countPlayers(), W, H);
        drawSkin(L"gui-game-scoreboard:0", board.board.at, board.board.scale);
        static const int32_t kHeadings[3] = {TXT_SCORE, TXT_LIVES, TXT_PING};
        const UColor colour = 0x7f00ff80u;
        drawText(small, colour, ALIGN_START, GameText::get(kHeadings[scoreboardColumn]),
                 Vector(board.startX, board.headingY, 0.0f));
        float y = board.firstRowY;
        for (BasicLink* l = root->playerInfoList->firstChild; l; l = l->next) {
            if (!l->isActive()) continue;
            PlayerInfo* p = static_cast<PlayerInfo*>(l);
            // Names longer than 128 px are cut with an ellipsis.
            const UString name = small ? small->getEllipsisText(p->name, 128) : p->name;
            drawText(small, colour, ALIGN_START, name, Vector(board.startX, y, 0.0f));
            UString value;
            if (scoreboardColumn == 0) value = GameText::formatInteger(std::max(0, p->score));
            else if (scoreboardColumn == 1) value = formatString(L"%d", p->lives);
            else value = formatString(L"%dms", static_cast<int32_t>(p->ping * 1000.0f));
            drawText(small, colour, ALIGN_END, value, Vector(board.endX, y, 0.0f));
            y -= board.rowStep;
        }
    }

    QelInput* input = theEngine->input;
    // In keyboard mode, B appears only with missiles and C only for touch fire modes 1 and 2. The
    // cross-hair appears only under mouse control with absolute touch.
    if (input && input->inputMode == QelInput::MODE_KEYBOARD) {
        const ProfileAccess::ControlSettings controls = ProfileAccess::current()->getControlSettings(0);
        drawSkin(L"hud-touchscreen:1", touchButtonA, Vector(1, 1, 1));
        if (pi->missiles > 0) drawSkin(L"hud-touchscreen:3", touchButtonB, Vector(1, 1, 1));
        if (controls.touchFireMode == 1 || controls.touchFireMode == 2) drawSkin(L"hud-touchscreen:4", touchButtonC, Vector(1, 1, 1));
        if (crosshair && pi->bMouseControl && controls.touchRelative == 0) crosshair->render();
    }

    // The debug read-out appears when this bit of debugLevel is set.
    if ((theEngine->debugLevel & 0x100) && gc) {
        const float top = static_cast<float>(H / 2);
        drawText(small, 0xffffffffu, 4, formatString(L"planet %d (%.2lf%%)", gc->planet, gc->planetProgress * 100.0),
                 Vector(0.0f, top - 10.0f, 0.0f));
        drawText(small, 0xffffffffu, 4, formatString(L"wave %d (%.2lf%%)", gc->wave, gc->waveProgress * 100.0),
                 Vector(0.0f, top - 30.0f, 0.0f));
        drawText(small, 0xffffffffu, 4, formatString(L"waveInPlanet %d-%d", gc->planet, gc->waveInPlanet),
                 Vector(0.0f, top - 50.0f, 0.0f));
        drawText(small, 0x80ffffffu, 4, formatString(L"primaryEnemies %d", gc->essentialCount), Vector(0.0f, top - 70.0f, 0.0f));
        drawText(small, 0x80ffffffu, 4, formatString(L"secondaryEnemies %d", gc->optionalCount),
                 Vector(0.0f, top - 90.0f, 0.0f));
    }

    // Lines tick on every client but are drawn only with output.
    if (producesOutput())
        for (MessageLines* m : messageLines) m->render();
}
