// BulletLaunchFood: the kind's frame, the launch call and the kind's replication, both refusing a
// kind the food sheet does not have.
#include "BulletLaunchFood.h"

#include "EffectKit.h"
#include "GameCall.h"
#include "Logger.h"
#include "Packet.h"
#include "QelMath.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(BulletLaunchFood, L"_50e6794b", 0x50e6794b, Bullet::staticClass(),
                    (qelFactory<BulletLaunchFood, BasicLink>))

namespace {
// The texture whose skins list holds the kinds; kindCount, skinOf and every kind check read it by
// this name, so a kind is an index into that list.
constexpr const wchar_t* kFoodSheet = L"ironchefProjectiles";

// A food kind on the wire: a signed varint that a receiver holds to the frames of the food sheet.
struct FoodKindWire {
    using Value = int32_t;
    // The same doVarint both writes and reads the kind; the bool argument goes unused.
    static void io(Packet* p, Value& v, bool&) { p->doVarint(&v); }
    // A received kind outside 0..kindCount()-1 fails this check, and acceptsKind logs it.
    static bool ok(const Value& v) { return BulletLaunchFood::acceptsKind(v); }
};
}  // namespace

using RpcLaunchFoodLaunch = GameCall<0xb5a91073, 3, &BulletLaunchFood::local_launchCall, FoodKindWire,
                                     gamecall::Vector2, gamecall::Float16, gamecall::Float16>;
// The call carries, in order, the kind, the position with the depth in z, then angle and speed as
// 16-bit floats.
GAME_REGISTER_CALL(RpcLaunchFoodLaunch)

BulletLaunchFood::BulletLaunchFood() : BulletThrown(4.0f * QEL_PI) {}

const BulletThrown::Traits& BulletLaunchFood::traits() const {
    static const Traits kTraits{10.0f, -1, 1, nullptr, true};
    return kTraits;
}

bool BulletLaunchFood::acceptsKind(int32_t kind) {
    // isKind needs 0 <= kind < kindCount(), so with no food sheet (0 frames) every kind is
    // refused.
    if (isKind(kind)) return true;
    QEL_LOG(L"Refusing a thrown food of kind %d: the food sheet has %d frames.", kind, kindCount());
    return false;
}

int32_t BulletLaunchFood::kindCount() {
    Texture* sheet = EffectKit::texture(kFoodSheet);
    // A missing sheet counts as 0 frames rather than being dereferenced.
    return sheet ? static_cast<int32_t>(sheet->skins.size()) : 0;
}

Skin* BulletLaunchFood::skinOf(int32_t kind) {
    // Once isKind passes, kindCount() is above 0, so the sheet exists and the index is in range
    // for the next line.
    if (!isKind(kind)) return nullptr;
    return EffectKit::texture(kFoodSheet)->skins[static_cast<size_t>(kind)];
}

void BulletLaunchFood::showKind() {
    Skin* look = skinOf(foodKind);
    // An unknown kind leaves the current look in place, and an unchanged skin skips the
    // setTransform call.
    if (look && look != pSkin) setTransform(look, nullptr, nullptr, nullptr, nullptr);
}

void BulletLaunchFood::launch(int32_t kind, Vector where, float depth, float angle, float newSpeed) {
    // With 5 frames, kind 7 is logged and sent as kind 0, so it stays inside what receivers
    // accept.
    if (!isKind(kind)) {
        QEL_LOG(L"A thrown food of kind %d has no frame among %d; it goes as kind 0.", kind, kindCount());
        kind = 0;
    }
    RpcLaunchFoodLaunch::send(this, kind, Vector(where.x, where.y, depth), angle, newSpeed);
}

void BulletLaunchFood::local_launch(int32_t kind, Vector where, float depth, float angle, float newSpeed) {
    // foodKind has to be set before showKind, which reads it to pick the frame.
    foodKind = kind;
    showKind();
    launchAt(nullptr, where, depth, angle);
    // The speed is set after launchAt, so the value that stays is the one from the call.
    speed = newSpeed;
}

void BulletLaunchFood::netSerializeChildren(Packet* packet) {
    // The writer and the reader have to keep this field order: base fields, kind, then speed.
    Bullet::netSerializeChildren(packet);
    packet->doVarint(&foodKind);
    // The kind is checked only when reading a packet that is not already broken; an unknown kind
    // breaks the packet.
    if (packet->isReading() && !packet->isBroken() && !acceptsKind(foodKind)) packet->markBroken();
    serializeSpeed(packet);
}

// On a receiver, the frame follows whatever foodKind replication delivered.
void BulletLaunchFood::netPostReplicate() { showKind(); }
