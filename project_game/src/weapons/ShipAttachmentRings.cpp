// ShipAttachmentRings: life, pulse, flare-out and the player's colour.
#include "ShipAttachmentRings.h"

#include <algorithm>
#include <cmath>

#include "ClientEffects.h"
#include "Corona.h"
#include "FlareRing.h"
#include "GameCall.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Quad.h"
#include "RoleBlocks.h"

// The rings last a set time, counted down in remaining, which is replicated; the server deletes
// them when it reaches zero. Each tick, clients turn the time left into the ring's radii, the
// corona's scale and the alpha through lookAt, and keep both pieces on the ship. After
// replication, the ring's skin and the corona's colour come from the owner's player number. The
// server hides the object on construction, so only clients draw the corona.
QEL_IMPLEMENT_CLASS(ShipAttachmentRings, L"_d42693c2", 0xd42693c2, ShipAttachment::staticClass(),
                    (qelFactory<ShipAttachmentRings, BasicLink>))

namespace {
// Codec for the construct call's duration: read and written as a 16-bit double, and a value that
// is not finite fails its check.
struct ShipAttachmentRingsDouble16 {
    using Value = double;
    static void io(Packet* p, Value& v, bool&) { p->doDouble16(&v); }
    static bool ok(const Value& v) { return std::isfinite(v); }
};
constexpr double kFlareTime = 0.39269908169872414;   // an eighth of a half turn, in seconds
}  // namespace

using RpcRingsConstruct = GameCall<0xe9857d2a, 3, &ShipAttachmentRings::local_constructCall,
                                   gamecall::Pointer<PlayerInfo>, ShipAttachmentRingsDouble16>;
GAME_REGISTER_CALL(RpcRingsConstruct)

ShipAttachmentRings::ShipAttachmentRings() {
    // The ship reads these two flags; they are set the same way for every rings object.
    bDrawBehindShip = true;
    bProtectsShip = true;
    // More ring segments when detail is on: 64 rather than 32.
    ring = new FlareRing(ClientEffects::detailOn() ? 64 : 32);
    ring->copySkin(ClientEffects::quad(L"ringB:0"), 6.0f);
    setTransform(ring, nullptr, nullptr, nullptr, nullptr);
    // The base owns and frees the ring through this flag; the corona is freed in the destructor.
    bOwnsSkin = true;
    corona = new Corona(ClientEffects::skin(L"godcorona2:0"), 0.0f, 4.0);
    corona->rotation.z = 0.6981317f;
    corona->updateVisuals();
}

ShipAttachmentRings::~ShipAttachmentRings() { delete corona; }

void ShipAttachmentRings::construct(PlayerInfo* owner, double duration) { RpcRingsConstruct::send(this, owner, duration); }

void ShipAttachmentRings::local_construct(PlayerInfo* owner, double duration) {
    attach(owner);
    remaining = duration;
    NetRole* role = THEROLE;
    // Hidden on the server, which stops render from drawing the corona there.
    if (role && role->isServer()) bHidden = true;
}

void ShipAttachmentRings::netSerializeChildren(Packet* packet) {
    ShipAttachment::netSerializeChildren(packet);
    packet->doDouble16(&remaining);
    // A non-finite time left marks the packet broken, so it never reaches lookAt.
    if (packet->isReading() && !std::isfinite(remaining)) packet->markBroken();
}

void ShipAttachmentRings::netPostReplicate() {
    ShipAttachment::netPostReplicate();
    PlayerInfo* owner = playerOwner.get();
    // The player number is clamped to 0..3: 5 gives 3 and -1 gives 0; with no owner, 0.
    const int32_t id = owner ? std::min(3, std::max(0, owner->playerID)) : 0;
    ring->copySkin(ClientEffects::quad(formatString(L"ringA:%d", id)), 6.0f);
    // Half alpha (0x80) for the ring while it pulses, keeping its colour bits.
    color = (color & 0x00ffffffu) | 0x80000000u;
    corona->color = PlayerInfo::playerID2color(id);
}

ShipAttachmentRings::Look ShipAttachmentRings::lookAt(double left) {
    // g stays between 0 and 1 and repeats every 2π/8 ≈ 0.785 s of time left.
    const double g = std::cos(8.0 * left) * 0.5 + 0.5;
    Look look;
    // At left = kFlareTime, 8·left is π and g is 0, so both branches give outer 50, inner 0 and
    // scale 0.5: the flare starts without a jump.
    if (left > kFlareTime) {
        look.outer = static_cast<float>(50.0 + 50.0 * g);
        look.inner = static_cast<float>(25.0 * g);
        look.coronaScale = static_cast<float>((50.0 + 50.0 * g) / 100.0);
        look.alpha = -1;
    } else {
        look.outer = static_cast<float>(50.0 + 800.0 * g);
        look.inner = static_cast<float>(400.0 * g);
        look.coronaScale = static_cast<float>((50.0 + 800.0 * g) / 100.0);
        // Alpha falls linearly to 0. Halfway, at left ≈ 0.196, 8·left is π/2 and g is 0.5, giving
        // outer 450, inner 200 and alpha 127.
        look.alpha = static_cast<int32_t>(left / kFlareTime * 255.0);
    }
    return look;
}

void ShipAttachmentRings::tick(double total, double dt) {
    // Clamped at zero so lookAt never sees a negative time.
    remaining = std::max(0.0, remaining - dt);
    serverOnly([&] {
        if (remaining <= 0.0) bMarkedForDeletion = 1;
    });
    clientOnly([&] {
        if (ClientEffects::detailOn()) corona->tick(total, dt);
        const Look look = lookAt(remaining);
        ring->setRadii(look.inner, look.outer);
        corona->scale.x = corona->scale.y = look.coronaScale;
        // Only the flare writes alpha; it is clamped to 0..255 and moved into the top byte of both
        // colours.
        if (look.alpha >= 0) {
            const UColor a = static_cast<UColor>(std::max(0, std::min(255, look.alpha))) << 24;
            color = (color & 0x00ffffffu) | a;
            corona->color = (corona->color & 0x00ffffffu) | a;
        }
        if (PlayerObject* ship = ownerShip()) {
            position = ship->position;
            corona->position = ship->position;
        }
        updateVisuals();
        corona->updateVisuals();
    });
}

void ShipAttachmentRings::render() {
    ShipAttachment::render();
    if (ClientEffects::detailOn() && !bHidden) corona->render();
}
