// CollectibleGift: the weapon tints, the fall, the box with its matching bow, and the switch.
#include "CollectibleGift.h"

#include "EffectResources.h"
#include "GameCall.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Qel.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(CollectibleGift, L"_e76010ac", 0xe76010ac, Collectible::staticClass(),
                    (qelFactory<CollectibleGift, BasicLink>))

using RpcGiftSpawn = GameCall<0x26127894, 3, &CollectibleGift::local_spawnAt, gamecall::Int, gamecall::Vector2>;
using RpcGiftCollect = GameCall<0xb7b4c672, 3, &CollectibleGift::local_collectCall, gamecall::Pointer<CollisionCircle>>;
GAME_REGISTER_CALL(RpcGiftSpawn)
GAME_REGISTER_CALL(RpcGiftCollect)

const uint32_t CollectibleGift::kBoxColours[NUMWEAPONS] = {0xff0000c0, 0xff00c000, 0xff0073e5, 0xffff0000, 0xffffffcc,
                                                           0xffc000c0, 0xff808080, 0xff00ffff, 0xffff8000, 0xffff00ff};
// Indexed by weapon type like kBoxColours, so a box and its bow at one index always go together.
const uint32_t CollectibleGift::kBowColours[NUMWEAPONS] = {0xff0040ff, 0xff00ff80, 0xff0080ff, 0xffff4000, 0xffffffff,
                                                           0xff800080, 0xff404040, 0xff80ffff, 0xffffc080, 0xffff80ff};

CollectibleGift::CollectibleGift() {
    animTexture = EffectResources::texture(L"giftbox");
    // The bow has its own texture, stepped frame by frame in step with the box in tick.
    bowTexture = EffectResources::texture(L"giftbow");
    // Random start of the box animation.
    animPhase = static_cast<float>(nextRandom()) / 65536.0f;
    if (Skin* first = EffectResources::frame(animTexture, 0)) setTransform(first, nullptr, nullptr, nullptr, nullptr);
}

void CollectibleGift::spawnAt(int32_t type, Vector where, float depth) {
    pendingDepth = depth;
    RpcGiftSpawn::send(this, type, where);
    pendingDepth = 0.0f;
}

void CollectibleGift::local_spawnAt(int32_t type, Vector where) {
    // Types 0 to 9, one for each weapon.
    if (!acceptKind(L"gift weapon type", type, 0, NUMWEAPONS - 1)) return;
    weaponType = type;
    // Starts a fall, not a burst; the class registers no motion call.
    startFall(where, pendingDepth);
    countStat(POWERUPS_SPAWNED, 1);
}

void CollectibleGift::tick(double, double dt) {
    Collectible::tick(0.0, dt);
    fallStep(dt);
    animateFrames(dt);
    clientOnly([&] {
        int32_t frame = 0;
        // Finds which box frame is shown by matching pSkin against every frame. The last match
        // wins, and 0 stays if nothing matches.
        for (int32_t i = 0; i < EffectResources::frameCount(animTexture); ++i)
            if (EffectResources::frame(animTexture, i) == pSkin) frame = i;
        // The bow takes the same index, so box frame 3 pairs with bow frame 3.
        Skin* bow = EffectResources::frame(bowTexture, frame);
        // Re-set only when the frame changes; a missing bow frame leaves the previous one in
        // place.
        if (bow && bow != bowSprite.pSkin) bowSprite.setTransform(bow, nullptr, nullptr, nullptr, nullptr);
        bowSprite.position = position;
        bowSprite.updateVisuals();
    });
}

void CollectibleGift::render() {
    // The box is drawn first, so the bow lies over it.
    GameObject::render();
    bowSprite.render();
}

void CollectibleGift::netSerializeChildren(Packet* packet) {
    Collectible::netSerializeChildren(packet);
    packet->doInt(&weaponType);
    Vector v(velocity.x, velocity.y, 0.0f);
    packet->doVector2(&v);
    if (packet->isReading()) velocity = Vector(v.x, v.y, 0.0f);
}

void CollectibleGift::netPostReplicate() {
    // Guards both colour tables; the default 10 goes to unknownType and leaves the colours unset.
    if (weaponType < 0 || weaponType >= NUMWEAPONS) {
        unknownType();
        return;
    }
    color = kBoxColours[weaponType];
    bowSprite.color = kBowColours[weaponType];
}

void CollectibleGift::local_onCollected(CollisionCircle* collector) {
    Collectible::local_onCollected(collector);
    PlayerInfo* p = collectorPlayer(collector);
    PlayerObject* ship = p ? p->ship.get() : nullptr;
    // Needs a ship and a valid type; otherwise only the statistic is counted.
    if (ship && weaponType >= 0 && weaponType < NUMWEAPONS) {
        const int32_t level = ship->getWeaponLevel();
        // Same weapon: the level rises by one, and going from 19 to MAXPOWER 20 gives bonus 3
        // before the install. Other weapon: the type changes and a level of 7 stays 7.
        if (weaponType == ship->getWeaponType()) {
            if (level + 1 == MAXPOWER) p->giveBonus(3, 0);
            ship->installWeapon(ship->getWeaponType(), level + 1);
        } else {
            ship->installWeapon(weaponType, level);
        }
        // Bonus 4 carries the weapon type and is given in both cases.
        p->giveBonus(4, weaponType);
        playSoundAt(EffectResources::sound(L"switchWeaponSound"), position, position.z, 0.0f, 0.0f);
    }
    // Counted whether or not a ship took the gift.
    countStat(POWERUPS_COLLECTED, 1);
}
