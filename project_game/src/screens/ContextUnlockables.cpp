// ContextUnlockables: the items in reading order, the strip's paging, drag and glide, the engine
// colours kept exclusive, and the key count and bought count drawn below.
#include "ContextUnlockables.h"

#include <algorithm>

#include "Camera.h"
#include "ContextStarfieldLayer.h"
#include "FontQuad.h"
#include "GameText.h"
#include "Global.h"
#include "MenuItemButton.h"
#include "MenuItemCloseButton.h"
#include "MenuUnlockItem.h"
#include "ProfileData.h"
#include "Qel.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "StripDrag.h"
#include "TextLabel.h"

// Static and shared by every instance, it starts at 0. StripDrag::apply reads and updates it on
// each tick.
float ContextUnlockables::unlockGlideSpeed = 0.0f;

// Each entry holds the name text, the hint text, a profile unlock index and a cost. The twenty
// entries use each index from 0 to 19 exactly once, and are listed in rising cost order.
const ContextUnlockables::Unlockable ContextUnlockables::kTable[kItems] = {
    {TXT_UNLOCKABLESPACESHIPCOLORORANGE, TXT_UNLOCKABLESPACESHIPCOLORORANGEHINT, 18, 10},
    {TXT_UNLOCKABLESPACESHIPCOLORBLUE, TXT_UNLOCKABLESPACESHIPCOLORBLUEHINT, 19, 10},
    {TXT_UNLOCKABLESPACESHIPCOLORGREEN, TXT_UNLOCKABLESPACESHIPCOLORGREENHINT, 17, 10},
    {TXT_UNLOCKABLELEOTARDZORAVARS, TXT_UNLOCKABLELEOTARDZORAVARSHINT, 15, 20},
    {TXT_UNLOCKABLEDIFFICULTY2, TXT_UNLOCKABLEDIFFICULTY2HINT, 0, 40},
    {TXT_UNLOCKABLEPROGRESSINDICATOR, TXT_UNLOCKABLEPROGRESSINDICATORHINT, 3, 50},
    {TXT_UNLOCKABLEPOINTSINDICATOR, TXT_UNLOCKABLEPOINTSINDICATORHINT, 2, 50},
    {TXT_UNLOCKABLEDAMAGEINDICATOR, TXT_UNLOCKABLEDAMAGEINDICATORHINT, 1, 50},
    {TXT_UNLOCKABLEDESTRUCTIONMETER, TXT_UNLOCKABLEDESTRUCTIONMETERHINT, 16, 50},
    {TXT_UNLOCKABLEGATLINGWEAPON, TXT_UNLOCKABLEGATLINGWEAPONHINT, 7, 75},
    {TXT_UNLOCKABLEPLASMAWEAPON, TXT_UNLOCKABLEPLASMAWEAPONHINT, 6, 75},
    {TXT_UNLOCKABLEALTERNATIVESUPER, TXT_UNLOCKABLEALTERNATIVESUPERHINT, 5, 100},
    {TXT_UNLOCKABLEWAVE0WEAPONS, TXT_UNLOCKABLEWAVE0WEAPONSHINT, 13, 150},
    {TXT_UNLOCKABLEWAVE0SATELLITES, TXT_UNLOCKABLEWAVE0SATELLITESHINT, 14, 150},
    {TXT_UNLOCKABLEFORKWEAPON, TXT_UNLOCKABLEFORKWEAPONHINT, 4, 200},
    {TXT_UNLOCKABLEDOCKREARLEFT, TXT_UNLOCKABLEDOCKREARLEFTHINT, 10, 250},
    {TXT_UNLOCKABLEDOCKREARRIGHT, TXT_UNLOCKABLEDOCKREARRIGHTHINT, 11, 250},
    {TXT_UNLOCKABLEDOCKLEFT, TXT_UNLOCKABLEDOCKLEFTHINT, 8, 250},
    {TXT_UNLOCKABLEDOCKRIGHT, TXT_UNLOCKABLEDOCKRIGHTHINT, 9, 250},
    {TXT_UNLOCKABLEHENSOLOSPACESHIP, TXT_UNLOCKABLEHENSOLOSPACESHIPHINT, 12, 1000},
};

namespace {

// These profile indexes are the green, orange and blue engine entries of kTable.
constexpr int32_t kEngineColours[3] = {17, 18, 19};

// The current profile is fetched anew on every tick and render rather than cached.
ProfileData& shopProfile() { return theApplication->profileManager.getCurrentProfile(); }

}  // namespace

ContextUnlockables::ContextUnlockables() {
    bDeleteOnClose = 1;
    backgroundContext = static_cast<Context*>(theApplication->starfieldLayer);
    const int32_t T = edgeY;
    const int32_t R = edgeX;
    const int32_t L = rowSpacing;
    const float s = READING_SIGN_F;
    // A reading order of 1 is treated as right to left. The strip is then laid out in reverse.
    const bool rightToLeft = languageReadingOrder() == 1;

    strip = new MenuScreen();
    strip->setItemContainer(this);
    addTail(strip);

    TextLabel* title = new TextLabel(GameText::get(TXT_CAREERUNLOCKABLES), theApplication->fontLarge, 0xffffffffu, 0.0f,
                                     static_cast<float>(T), 0.0f);
    title->bAutoDelete = false;
    addTail(title);

    MenuItemCloseButton* back =
        new MenuItemCloseButton(GameText::get(TXT_BACK), L"", static_cast<float>(80 - R), static_cast<float>(-T), 0.0f);
    back->setWidth(160);
    addItem(back, false);
    // Items mirror their x right to left, so these two keep their sides in both reading orders.
    prevButton = new MenuItemButton(UString(1, L'\x03'), L"", -128.0f * s, static_cast<float>(-T), 0.0f);
    prevButton->setWidth(50);
    addItem(prevButton, false);
    nextButton = new MenuItemButton(UString(1, L'\x04'), L"", 128.0f * s, static_cast<float>(-T), 0.0f);
    nextButton->setWidth(50);
    addItem(nextButton, false);

    for (int32_t k = 0; k < kItems; ++k) {
        const Unlockable& u = kTable[k];
        // Left to right, slot k sits at k slot widths. Right to left, the order is reversed,
        // counting down from 4750.
        const float x = rightToLeft ? 4750.0f - kSlotWidth * static_cast<float>(k) : kSlotWidth * static_cast<float>(k);
        strip->addItem(new MenuUnlockItem(GameText::get(u.nameText), GameText::get(u.hintText), u.index, u.cost, x, 20.0f,
                                          0.0f),
                       false);
    }

    Renderable* key = new Renderable();
    // The key icon sits just left of centre, rowSpacing below the top edge. renderContents draws
    // the key count at the same height.
    const Vector keyAt(-20.0f, static_cast<float>(L - T), 0.0f);
    key->setTransform(dynamic_cast<Skin*>(theEngine->resourceManager->find(L"keyIcon:0", false)), &keyAt, nullptr,
                      nullptr, nullptr);
    addTail(key);

    // The strip slides two slots into place as the screen opens.
    if (rightToLeft) {
        scroll.set(5000.0f);
        centreSlot = kLastSlot;
    } else {
        scroll.set(-250.0f);
        centreSlot = 1;
    }
    // The glide target is centreSlot slot widths along. centreSlot starts at 1 left to right and
    // at kLastSlot right to left.
    scroll.setTarget(kSlotWidth * static_cast<float>(centreSlot), 0.0f);
}

ContextUnlockables::~ContextUnlockables() = default;

void ContextUnlockables::tickContents(double total, double dt) {
    ProfileData& p = shopProfile();
    // Snapshots the enabled flags before the items tick, so that a colour switched on during this
    // tick can be found afterwards.
    int32_t before[kItems];
    std::copy(p.unlockEnabled, p.unlockEnabled + kItems, before);

    // The drag is applied before scroll.update so that a moved target takes effect within the same
    // tick. The strip's camera then follows the scroll value.
    StripDrag::apply(scroll, centreSlot, unlockGlideSpeed, kSlotWidth, kLastSlot, dt);
    scroll.update(total, dt);
    strip->camera->position.x = scroll.value;
    strip->camera->target.x = scroll.value;
    stripDrag.noteRest(L"unlockables", scroll, centreSlot);

    // The items tick only after the camera has moved, so hit tests use this frame's strip
    // position.
    MenuScreen::tickContents(total, dt);

    // Prev is disabled at slot 1 and next at kLastSlot. The clamps below also keep any click
    // within 1..kLastSlot.
    prevButton->bDisabled = centreSlot < 2 ? 1 : 0;
    nextButton->bDisabled = centreSlot > kLastSlot - 1 ? 1 : 0;
    if (prevButton->takeClicked()) {
        centreSlot = std::clamp(centreSlot - 1, 1, kLastSlot);
        scroll.setTarget(kSlotWidth * static_cast<float>(centreSlot), 0.0f);
    }
    if (nextButton->takeClicked()) {
        centreSlot = std::clamp(centreSlot + 1, 1, kLastSlot);
        scroll.setTarget(kSlotWidth * static_cast<float>(centreSlot), 0.0f);
    }

    // Switching on (or buying) one engine colour switches the other two off.
    for (int32_t i : kEngineColours) {
        // Only a colour that is on now and was off before the tick counts. The first one in
        // kEngineColours order wins: if 17 and 19 both went on in one tick, 17 stays on and 19 is
        // switched off.
        if (p.unlockEnabled[i] == 0 || before[i] != 0) continue;
        for (int32_t j : kEngineColours) p.unlockEnabled[j] = 0;
        p.unlockEnabled[i] = 1;
        break;
    }
}

void ContextUnlockables::renderContents() {
    MenuScreen::renderContents();
    ProfileData& p = shopProfile();
    const float T = static_cast<float>(edgeY);
    const float L = static_cast<float>(rowSpacing);
    if (theApplication->fontLarge) {
        // awards[0] is drawn as the count beside the key icon.
        theApplication->fontLarge->drawTextAt(0xffffffffu, FontQuad::ALIGN_CENTER_Y, Global::formatInteger(p.awards[0].get()),
                                              Vector(0.0f, L - T, 0.0f));
    }
    int32_t bought = 0;
    // The bought count is the sum of the unlocked flags over all kItems entries.
    for (int32_t i = 0; i < kItems; ++i) bought += p.unlocked[i];
    if (theApplication->fontMedium) {
        // The text of TXT_UNLOCKED is used as a format string that takes the bought count and then
        // the total, kItems.
        theApplication->fontMedium->drawTextAt(0xff00ff80u, FontQuad::ALIGN_CENTER_X | FontQuad::ALIGN_CENTER_Y,
                                               formatString(UString(GameText::get(TXT_UNLOCKED)), bought, kItems),
                                               Vector(0.0f, -T, 0.0f));
    }
}
