// ContextBackground: the two layers, the three calls and the replicated scroll.
#include "ContextBackground.h"
#include "RoleBlocks.h"

#include "GameCall.h"
#include "Global.h"
#include "KeyCodes.h"
#include "Logger.h"
#include "NetRole.h"
#include "Packet.h"
#include "Qel.h"
#include "QelInput.h"
#include "QelNetwork.h"
#include "ResourceManager.h"
#include "Starfield.h"

QEL_IMPLEMENT_CLASS(ContextBackground, L"_1cef93a5", 0x1cef93a5, ContextBlender::staticClass(), (qelFactory<ContextBackground, BasicLink>))

using namespace gamecall;
using RpcSetScrollSpeed = GameCall<0xe72e8fb4, 3, &ContextBackground::local_setScrollSpeedCall, Float16, Bool>;
using RpcSetScrollAngle = GameCall<0x045f26f3, 3, &ContextBackground::local_setScrollAngle, Float32>;
using RpcSetStarfieldStyle = GameCall<0x93eab183, 3, &ContextBackground::local_setStarfieldStyle, Int>;
GAME_REGISTER_CALL(RpcSetScrollSpeed)
GAME_REGISTER_CALL(RpcSetScrollAngle)
GAME_REGISTER_CALL(RpcSetStarfieldStyle)

namespace {

// False when the engine or its resource manager is missing, so no layer is created and nothing is
// looked up.
bool hasArt(const wchar_t* name) {
    return theEngine && theEngine->resourceManager && theEngine->resourceManager->find(name, false) != nullptr;
}

bool isServerRole() {
    NetRole* role = THEROLE;
    return role && role->isServer();
}

// Styles 0 to 3 name a tile; any other value, such as -1 or 4, gives null, which
// local_setStarfieldStyle ignores.
const wchar_t* styleTile(int32_t style) {
    static const wchar_t* const kTiles[] = {L"starfield:0", L"starfieldRed:0", L"starfieldGreen:0", L"starfieldCyan:0"};
    return style >= 0 && style < 4 ? kTiles[style] : nullptr;
}

}  // namespace

// The star layer exists only when its art is loaded, so starLayer may stay null and every user
// checks it.
ContextBackground::ContextBackground() {
    if (hasArt(L"starfield:0")) {
        starLayer = new Starfield(false);
        addTail(starLayer);
    }
    // A server never gets the hyperspace layer, and tickContents skips it there too.
    if (isServerRole()) return;
    clientOnly([&] {
        // Without an application the detail counts as high.
        const bool highDetail = !theApplication || theApplication->configuration.detail >= 1;
        if (!highDetail || !hasArt(L"starfieldHyperspace:0")) return;
        hyperspaceLayer = new Starfield(true);
        addTail(hyperspaceLayer);
        // The alpha byte is cleared so the layer starts invisible until tickContents writes the
        // fade's alpha.
        hyperspaceLayer->color &= 0x00ffffffu;
    });
}

ContextBackground::~ContextBackground() = default;

// These only send the calls; the fields and layers change in the local_ handlers the calls reach.
void ContextBackground::setScrollSpeed(bool fade, float speed) { RpcSetScrollSpeed::send(this, speed, fade); }
void ContextBackground::setScrollAngle(float angle) { RpcSetScrollAngle::send(this, angle); }
void ContextBackground::setStarfieldStyle(int32_t style) { RpcSetStarfieldStyle::send(this, style); }

// Both layers get the same speed; fade true aims the hyperspace alpha at 1 and false at 0, and
// tickContents moves it there.
void ContextBackground::local_setScrollSpeed(bool fade, float speed) {
    scrollSpeed = speed;
    if (starLayer) starLayer->scrollSpeed.setTarget(speed, 0.0f);
    if (hyperspaceLayer) hyperspaceLayer->scrollSpeed.setTarget(speed, 0.0f);
    fadeValue.setTarget(fade ? 1.0f : 0.0f, 0.0f);
}

void ContextBackground::local_setScrollAngle(float angle) {
    scrollAngle = angle;
    if (starLayer) starLayer->scrollAngle.setTarget(angle, 0.0f);
    if (hyperspaceLayer) hyperspaceLayer->scrollAngle.setTarget(angle, 0.0f);
}

void ContextBackground::local_setStarfieldStyle(int32_t style) {
    // The style is stored even when its tile is absent or out of range, so this field can differ
    // from the variant on screen.
    starfieldStyle = style;
    // A style without its art keeps the current tile.
    const wchar_t* tile = styleTile(style);
    if (starLayer && tile && hasArt(tile)) starLayer->setVariant(style);
}

// The fade advances only while a hyperspace layer exists. For example, a value of 0.5 gives 127.5,
// truncated to 127, which goes into the colour's top byte. The mask keeps any overshoot within one
// byte.
void ContextBackground::tickContents(double total, double dt) {
    Context::tickContents(total, dt);
    if (isServerRole()) return;
    clientOnly([&] {
        if (!hyperspaceLayer) return;
        fadeValue.update(total, dt);
        const uint32_t alpha = static_cast<uint32_t>(fadeValue.value * 255.0f) & 0xffu;
        hyperspaceLayer->color = (hyperspaceLayer->color & 0x00ffffffu) | alpha << 24;
    });
}

void ContextBackground::renderContents() {
    QelInput* in = theEngine->input;
    // A non-release client holding F3 skips all child drawing.
    if (!isServerRole() && !theEngine->bReleaseMode && in && in->keys[DIK_F3]) {
        // Debug view: the layers step aside, so the playfield stands out against the clear colour.
        return;
    }
    Context::renderContents();
}

// Speed and angle follow the base's children as Float16. Style and fade are not part of this
// state.
void ContextBackground::netSerializeChildren(Packet* packet) {
    ContextBlender::netSerializeChildren(packet);
    packet->doFloat16(&scrollSpeed);
    packet->doFloat16(&scrollAngle);
}

// After replication only the star layer is retargeted to the received speed and angle.
void ContextBackground::netPostReplicate() {
    ContextBlender::netPostReplicate();
    if (starLayer) {
        starLayer->scrollSpeed.setTarget(scrollSpeed, 0.0f);
        starLayer->scrollAngle.setTarget(scrollAngle, 0.0f);
    }
}
