// WaveSafebox: the hint and comment, the side draw and the boxes with their three passes.
#include "WaveSafebox.h"

#include "ControlNames.h"
#include "GameController.h"
#include "GameText.h"
#include "ProfileAccess.h"
#include "Safebox.h"
#include "TextUtils.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveSafebox, L"_a0ac96bb", 0xa0ac96bb, Wave::staticClass(), (qelFactory<WaveSafebox, BasicLink>))

namespace {
constexpr const char* kSafeboxFunction = "local_createWave";
// 1.1 x 1.1: a box turns just beyond a side edge.
constexpr float kBeyondEdge = 1.21f;
}  // namespace

WaveSafebox::WaveSafebox() {
    introText1 = TXT_WAVESAFEBOX1;
    introText2 = TXT_WAVESAFEBOX2;
}

int32_t WaveSafebox::boxesFor(int32_t value) {
    // A negative variant makes no boxes. Any other value is clamped to kMaxVariant and one is
    // added, so variant 0 makes one box.
    if (value < 0) return 0;
    return (value > kMaxVariant ? kMaxVariant : value) + 1;
}

UString WaveSafebox::satelliteHint(int32_t mouseButton, const UString& keyName) {
    // Buttons 0 to 2 name their text by offset from TXT_ENUMCONTROLSMOUSEBUTTON0; any other value
    // leaves the button name empty.
    const UString button = mouseButton >= 0 && mouseButton <= 2 ? GameText::get(TXT_ENUMCONTROLSMOUSEBUTTON0 + mouseButton) : UString();
    return formatString(GameText::get(TXT_TIPSATELLITEFIREREMINDER), button.c_str(), keyName.c_str());
}

void WaveSafebox::local_createWave() {
    const char* fn = kSafeboxFunction;
    GameController* gc = controller();
    if (gc->planet == 1 && ControlNames::inputMode() == 1) {
        ProfileAccess* profile = ProfileAccess::current();
        gc->showHudMessage(0,
                           satelliteHint(profile->getControlSettings(0).mouseAltFire,
                                         ControlNames::keyName(profile->getKeyBindings(0).altFire)),
                           8.0);
    }
    if (gc->planet == 2) gc->showSpeechBubble(TXT_BUBBLESAFEBOX, UString(), 0.0);

    // All draws come from this generator in a set order: the side first, then for each box its
    // start height and one height per pass. Adding, removing or reordering a draw shifts every
    // later value.
    NetRandom& shared = THEROLE->netRandom;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // Maps a draw of 0 or 1 to side −1 or +1.
    const float side = static_cast<float>(2 * shared.getI(2) - 1);
    const int32_t boxes = boxesFor(variant);
    for (int32_t i = 0; i < boxes; ++i) {
        // Boxes alternate sides: with side +1, box 0 starts beyond the left edge and box 1 beyond
        // the right.
        const float d = i % 2 == 0 ? side : -side;
        Safebox* box = WaveSpawn::enemy<Safebox>(fn);
        WaveSpawn::toEnemyLayer(box);
        box->navigator->jumpTo(nullptr, Vector(-kBeyondEdge * d * hw, 0.25f * hh + shared.getF(0.55f * hh), 0.0f), 0.0f, 0.0f);
        // Passes across and back and across: the first in the upper part, the others lower too.
        for (int32_t pass = 0; pass < kPasses; ++pass) {
            // Pass 0 ends beyond the opposite edge, pass 1 returns and pass 2 crosses again, so
            // each box leaves on the side opposite its start. The three 8 s passes take 24 s
            // before removal.
            const float x = (pass % 2 == 0 ? kBeyondEdge : -kBeyondEdge) * d * hw;
            const float y = pass == 0 ? 0.25f * hh + shared.getF(0.55f * hh) : -0.25f * hh + shared.getF(1.05f * hh);
            NavMotionPoint* cross = WaveSpawn::point(fn, Vector(x, y, 0.0f), 0.0f);
            cross->setBlend(1, 0.125f);
            cross->setDuration(kPassSeconds);
            box->navigator->addMotion(cross);
        }
        box->navigator->addMotion(WaveSpawn::removal(fn));
    }
}
