// Enemy: construction on every peer, replication, the damage arithmetic, death with its credit to
// the killer, the frame's counting, dismissal and attack schedule, and the carried-item table
// with its drops and the key glow.
#include "Enemy.h"
#include "RoleBlocks.h"

#include <cmath>

#include "CollectibleCoin.h"
#include "CollectibleFood.h"
#include "CollectibleGift.h"
#include "CollectibleKey.h"
#include "CollectiblePowerUp.h"
#include "CollisionCircle.h"
#include "EnemyGroup.h"
#include "ErrorManager.h"
#include "FadingTextLabel.h"
#include "GameCall.h"
#include "GameController.h"
#include "Global.h"
#include "KeyGlow.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "NavMotionVelocity.h"
#include "PlayerInfo.h"
#include "Qel.h"
#include "Wave.h"

QEL_IMPLEMENT_CLASS(Enemy, L"_051ea89e", 0x051ea89e, GameObject::staticClass(), (qelFactory<Enemy, BasicLink>))

using namespace gamecall;
using RpcEnemyConstruct = GameCall<0xd138fa06, 3, &Enemy::local_constructCall>;
using RpcAddCarried = GameCall<0x1918f764, 3, &Enemy::local_addCarried, Pointer<GameObject>>;
using RpcSetHitPoints = GameCall<0x46e46ca3, 3, &Enemy::local_setHitPoints, Int, Int>;
using RpcSetNonEssential = GameCall<0xc4da7e45, 3, &Enemy::local_setNonEssential>;
using RpcZeroDamageTaken =
    GameCall<0x20f47490, 3, &Enemy::local_onZeroDamageTakenCall, Pointer<GameObject>, gamecall::Vector2>;
using RpcDamageTaken =
    GameCall<0xa4486ab0, 3, &Enemy::local_onDamageTakenCall, Pointer<GameObject>, gamecall::Vector2, Bool>;
using RpcCreateKeyGlow = GameCall<0x5833df57, 3, &Enemy::local_createKeyGlowCall>;
using RpcOnDeath = GameCall<0x778f1a64, 3, &Enemy::local_onDeathCall, Pointer<GameObject>>;
using RpcOnDismiss = GameCall<0x932dd427, 3, &Enemy::local_onDismissCall>;
using RpcAttack = GameCall<0xbcb46619, 3, &Enemy::local_attackCall, gamecall::Vector2, Int>;
GAME_REGISTER_CALL(RpcEnemyConstruct)
GAME_REGISTER_CALL(RpcAddCarried)
GAME_REGISTER_CALL(RpcSetHitPoints)
GAME_REGISTER_CALL(RpcSetNonEssential)
GAME_REGISTER_CALL(RpcZeroDamageTaken)
GAME_REGISTER_CALL(RpcDamageTaken)
GAME_REGISTER_CALL(RpcCreateKeyGlow)
GAME_REGISTER_CALL(RpcOnDeath)
GAME_REGISTER_CALL(RpcOnDismiss)
GAME_REGISTER_CALL(RpcAttack)

namespace {

// This is checked before each new object is registered, and it reports through ErrorManager with
// the caller's name.
void enemyRequireRegistrations(const char* function) {
    NetRole* role = THEROLE;
    if (!(role != nullptr)) ErrorManager::assertFailed(L"THEROLE!=NULL", function, __FILE__, __LINE__);
    if (!role->bAllowNewObjectRegistations)
        ErrorManager::assertFailed(L"THEROLE->bAllowNewObjectRegistations", function, __FILE__, __LINE__);
}

int32_t playerCount() {
    MyRootObject* root = MyRootObject::find();
    // With no root object, one player is assumed.
    return root ? root->countPlayers() : 1;
}

// One roll in [0, 1) of the engine's generator.
double engineRoll() { return static_cast<double>(nextRandom()) / 65536.0; }

}  // namespace

Enemy::Enemy() {
    position = Vector(0.0f, -4096.0f, 0.0f);
    updateVisuals();
}

Enemy::~Enemy() {
    if (GameObject* glow = keyGlow.get()) {
        keyGlow.set(nullptr);
        glow->destroy();
    }
    if (QelBase* items = carriedItems.get()) {
        carriedItems.set(nullptr);
        items->destroy();
    }
    if (Navigator* n = navigator.get()) {
        navigator.set(nullptr);
        n->destroy();
    }
    group.set(nullptr);
}

Vector Enemy::unitOrZero(Vector v) {
    const float l = v.length();
    return l > 0.0f ? v * (1.0f / l) : Vector();
}

Vector Enemy::unitDirection(Vector from, Vector to) {
    const double dx = static_cast<double>(to.x) - from.x, dy = static_cast<double>(to.y) - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // The length is worked in double. A zero, NaN or infinite length yields the zero vector.
    if (!(length > 0.0) || !std::isfinite(length)) return Vector(0.0f, 0.0f, 0.0f);
    return Vector(static_cast<float>(dx / length), static_cast<float>(dy / length), 0.0f);
}

int32_t Enemy::scaleByPlanet(int32_t base, int32_t perPlanet) {
    GameController* gc = GameController::find();
    // Example: base 100, perPlanet 20 and planet 3 give 160. Without a controller the planet
    // counts as 0.
    return base + perPlanet * (gc ? gc->planet : 0);
}

void Enemy::netSerializeChildren(Packet* packet) {
    GameObject::netSerializeChildren(packet);
    QelBase* g = group.get();
    packet->doPointer2(&g);
    packet->doBool(&bEssential);
    packet->doBool(&bNonEssential);
    QelBase* items = carriedItems.get();
    packet->doPointer2(&items);
    QelBase* nav = navigator.get();
    packet->doPointer2(&nav);
    packet->doInt(&hitPoints);
    QelBase* glow = keyGlow.get();
    packet->doPointer2(&glow);
    // On reading, a decoded object of the wrong type for the group, glow or navigator marks the
    // packet broken. The item container accepts any object.
    if (packet->isReading()) {
        group.set(dynamic_cast<EnemyGroup*>(g));
        carriedItems.set(items);
        navigator.set(dynamic_cast<Navigator*>(nav));
        keyGlow.set(dynamic_cast<GameObject*>(glow));
        if ((g && !group) || (glow && !keyGlow) || (nav && !navigator)) packet->markBroken();
    }
}

void Enemy::netPostReplicate() {
    // After every replicated state the circles are registered again in the controller's enemy
    // registry.
    if (GameController* gc = GameController::find()) registerCollisionCircles(&gc->enemyCircles);
}

// The navigator is made first, then the item container, and both need the role to allow
// registrations.
void Enemy::local_construct() {
    createNavigator();
    enemyRequireRegistrations("local_construct");
    QelBase* items = new QelBase();
    THEROLE->registerObject(items);
    carriedItems.set(items);
    if (bStatistics)
        if (GameController* gc = GameController::find()) gc->waveStats.enemiesSpawned += 1;
}

void Enemy::render() { GameObject::render(); }

// The damage rules, run on every peer that runs the hit.
int32_t Enemy::takeDamage(GameObject* source, int32_t amount, uint32_t damageBits, CollisionCircle* hitCircle,
                          Vector where, float depth) {
    // An enemy already at zero or below ignores further hits, so die is sent only once.
    if (hitPoints <= 0) return 0;
    GameController* gc = GameController::find();
    float d = 0.0f;
    // Damage is scaled by the hit circle's factor. Resistance and weakness stack, then difficulty
    // and the player count divide it, and the result is truncated. Example: 100 with factor 1.5
    // gives 150, resistant gives 127.5, weak too gives 159.375, difficulty 1 halves it to 79.7,
    // and 3 players divide by 1.6 to give 49.
    if ((damageBits & immuneDamageMask) == 0) d = static_cast<float>(amount) * (hitCircle ? hitCircle->damageFactor : 1.0f);
    if (damageBits & resistantDamageMask) d = static_cast<float>(d * 0.85);
    if (damageBits & weakDamageMask) d = static_cast<float>(d * 1.25);
    const int32_t difficulty = gc ? gc->difficulty : 0;
    d = d / static_cast<float>(difficulty + 1);
    const int32_t players = playerCount();
    const double shared = static_cast<double>(d) / (1.0 + 0.3 * (players - 1));
    int32_t n = static_cast<int32_t>(shared);
    // The cap applies only when it is positive.
    if (damageCap > 0 && n > damageCap) n = damageCap;
    // The statistics count no more than the hit points that were left.
    if (bStatistics && gc) gc->waveStats.damageDealt += n < hitPoints ? n : hitPoints;
    hitPoints -= n;
    // Zero-damage hits, including immune ones, still send their own notice. The killed flag
    // reflects the hit points after the subtraction.
    if (n > 0) sendDamageTaken(source, where, depth, hitPoints <= 0);
    else sendZeroDamageTaken(source, where, depth);
    if (hitPoints <= 0) die(source);
    // The floating "-n" label is made only on clients, and only when switch 1 is on.
    if (n > 0 && gc && gc->unlockSwitches[1]) {
        clientOnly([&] {
            FontQuad* font = theApplication ? theApplication->fontSmallOutline : nullptr;
            QelBase* layer = gc->layer(GameController::LAYER_EFFECTSTOP);
            if (!font || !layer) return;
            const float s = gc->getScrollFactor();
            FadingTextLabel* label = new FadingTextLabel(font, formatString(L"-%d", n), 0xff0000ffu, where.x, where.y,
                                                         depth, 0.0f, 64.0f * s, 0.0f, 0.75);
            label->scale = Vector(s, s, s);
            label->updateVisuals();
            layer->addTail(label);
        });
    }
    return n;
}

void Enemy::local_onDamageTaken(GameObject*, bool, Vector, float) {}
void Enemy::local_onZeroDamageTaken(GameObject*, Vector, float) {}
void Enemy::local_onDismiss() {}
void Enemy::local_attack(int32_t, Vector, float) {}

void Enemy::local_onDeath(GameObject* killer) {
    // On the server the enemy reports to its group and is marked for deletion. An enemy holding a
    // key glow is forced to drop exactly one key, and the carried items are then released.
    serverOnly([&] {
        if (EnemyGroup* g = group.get()) g->server_notifyChildDeath(this);
        bMarkedForDeletion = 1;
        if (keyGlow) {
            carriedChance[CARRY_KEY] = 1.0f;
            carriedCount[CARRY_KEY] = 1;
        }
        releaseCarried();
    });
    // Score and kill credit go to the killer's player, if it has one.
    if (killer && killer->playerOwner) {
        PlayerInfo* player = killer->playerOwner.get();
        player->addScore(calcPoints());
        if (bStatistics) player->countKill();
    }
    if (bStatistics)
        if (GameController* gc = GameController::find()) {
            gc->waveStats.enemiesKilled += 1;
            // A death with no killer also counts as ending unkilled.
            if (!killer) gc->waveStats.enemiesEndedUnkilled += 1;
        }
}

void Enemy::tick(double total, double dt) {
    GameController* gc = GameController::find();
    if (gc) {
        // Each enemy adds itself to the controller's essential and optional counts during its
        // tick.
        if (bEssential) gc->essentialCount += 1;
        if (bNonEssential) gc->optionalCount += 1;
    }
    serverOnly([&] { tickAuthority(total, gc); });
    if (GameObject* glow = keyGlow.get()) {
        glow->position = position;
        glow->updateVisuals();
    }
    QelBase::tick(total, dt);
}

void Enemy::tickAuthority(double total, GameController* gc) {
    // A non-essential enemy dismisses itself once no essential enemies are counted and quietTime
    // is above 2.
    if (bNonEssential && gc && gc->essentialCount == 0 && gc->quietTime > 2.0) {
        dismiss();
        bMarkedForDeletion = 1;
        return;
    }
    if (!bMarkedForDeletion && attackIntervalMin > 0.0) {
        const float lo = static_cast<float>(attackIntervalMin), hi = static_cast<float>(attackIntervalMax);
        // A nextAttackTime of 0 means nothing is scheduled yet. The first attack waits
        // firstAttackDelay if one is set, else 1.25 times a random interval. Example: lo 2, hi 4
        // and a roll of 0.5 give 3.75 after total.
        if (nextAttackTime == 0.0) {
            if (firstAttackDelay > 0.0) {
                nextAttackTime = total + firstAttackDelay;
            } else {
                const float r = static_cast<float>(nextRandom()) / 65536.0f;
                nextAttackTime = static_cast<float>(static_cast<float>(total) + 1.25f * (lo + (hi - lo) * r));
            }
        } else if (total > nextAttackTime) {
            attack(attackKind, position, position.z);
            burstCounter += 1;
            // The attacks of a burst are burstInterval apart. After burstCount of them, the next
            // one waits a fresh random interval in [lo, hi) and the burst count starts again.
            if (burstCounter < burstCount) {
                nextAttackTime = total + burstInterval;
            } else {
                const float r = static_cast<float>(nextRandom()) / 65536.0f;
                nextAttackTime = total + static_cast<double>(lo + (hi - lo) * r);
                burstCounter = 0;
            }
        }
    }
    // The key chance is rolled on each authority tick until the glow exists.
    if (bCarriesKey && !keyGlow && gc && gc->rollKeyChance()) {
        sendCreateKeyGlow();
        gc->waveStats.keysAvailable += 1;
    }
}

// ---- Carried items and drops

void Enemy::setCarried(int32_t type, int32_t count, float chance) {
    // Types outside the table are ignored.
    if (type < 0 || type >= NUMCARRIED) return;
    carriedChance[type] = chance;
    carriedCount[type] = count;
}

void Enemy::releaseCarried() {
    // An invisible enemy drops nothing, and the items are worked out only when the container is
    // still empty.
    if (!isVisible()) return;
    QelBase* items = carriedItems.get();
    if (!items) return;
    if (!items->firstChild) server_calcCarried();
    if (!items->firstChild) return;
    GameController* gc = GameController::find();
    QelBase* layer = gc ? gc->layer(GameController::LAYER_DEBRIS) : nullptr;
    // Each item is moved out of the container into the debris layer, or destroyed when there is no
    // such layer.
    while (BasicLink* first = items->firstChild) {
        QelBase* item = static_cast<QelBase*>(first);
        QelBase::rpcRemoveChild(items, item);
        if (layer) QelBase::rpcAddChild(layer, item);
        else item->destroy();
    }
}

void Enemy::server_calcCarried() {
    GameController* gc = GameController::find();
    const int32_t players = playerCount();
    const bool boss = gc && gc->currentWave && gc->currentWave->isBossWave();
    for (int32_t type = 0; type < NUMCARRIED; ++type) {
        if (carriedChance[type] <= 0.0f) continue;
        // A chance of 1 always passes, since the roll stays below 1.
        if (!(static_cast<double>(carriedChance[type]) > engineRoll())) continue;
        for (int32_t i = 0; i < carriedCount[type]; ++i) {
            const int32_t spawned = gc ? gc->waveStats.powerupsSpawned : 0;
            // Both caps read the power-ups-spawned count. Example: with 2 players in a normal
            // wave, power-ups stop at 2 and gifts at 4; a boss wave allows 20 and 40.
            if (type == CARRY_POWERUP && spawned >= players * (boss ? 10 : 1)) continue;
            if (type == CARRY_GIFT && spawned >= players * (boss ? 20 : 2)) continue;
            makeCarriedItem(type);
        }
        // Power-up, gift and the first food exclude one another, and the empty row with them.
        if (type <= CARRY_FOOD1) type = CARRY_KEY - 1;
    }
}

void Enemy::makeCarriedItem(int32_t type) {
    // The kinds of food and coin the rows make; -1 for rows of another item.
    static const int32_t kFood[NUMCARRIED] = {-1, -1, 1, -1, -1, 2, -1, -1, 9, 8, 7, 3, 4, 5, 6, -1, 0};
    int32_t food = kFood[type];
    int32_t coin = -1;
    if (type == CARRY_FOODRANDOM) {
        static const int32_t kinds[4] = {3, 4, 5, 6};
        // Masking with 3 picks one of the four kinds.
        food = kinds[(nextRandom()) & 3];
    }
    if (type == CARRY_COIN2) coin = 2;
    if (type == CARRY_COINRANDOM) {
        const double r1 = engineRoll(), r2 = engineRoll();
        // A coin of 2 comes with chance 1/16, a coin of 1 with 15/64 and a coin of 0 with 45/64.
        coin = r2 < 1.0 / 16.0 ? 2 : (r1 < 0.25 ? 1 : 0);
    }
    // The nothing row returns before any registration check.
    if (type == CARRY_NOTHING) return;
    enemyRequireRegistrations("server_calcCarried");
    // The item is placed at the enemy's x and y, with its z passed on separately as depth.
    const Vector where(position.x, position.y, 0.0f);
    const float depth = position.z;
    Collectible* item = nullptr;
    if (type == CARRY_POWERUP) {
        CollectiblePowerUp* p = new CollectiblePowerUp();
        THEROLE->registerObject(p);
        p->spawnAt(nullptr, where, depth);
        item = p;
    } else if (type == CARRY_GIFT) {
        CollectibleGift* g = new CollectibleGift();
        THEROLE->registerObject(g);
        g->spawnAt(pickRandomWeaponType(false), where, depth);
        item = g;
    } else if (type == CARRY_KEY) {
        CollectibleKey* k = new CollectibleKey();
        THEROLE->registerObject(k);
        k->spawnAt(where, depth);
        item = k;
    } else if (coin >= 0) {
        CollectibleCoin* c = new CollectibleCoin();
        THEROLE->registerObject(c);
        c->spawnAt(coin, where, depth);
        item = c;
    } else if (food >= 0) {
        CollectibleFood* f = new CollectibleFood();
        THEROLE->registerObject(f);
        f->spawnAt(food, where, depth);
        item = f;
    }
    if (!item) return;
    // The item is constructed on the network before it is added to the container.
    QelBase::rpcNetConstruct(item);
    QelBase::rpcNetPostConstruct(item);
    // Power-ups and gifts go in directly; the others through the enemy's own call.
    if (type == CARRY_POWERUP || type == CARRY_GIFT) QelBase::rpcAddChild(carriedItems.get(), item);
    else addCarried(item);
}

void Enemy::local_addCarried(GameObject* item) {
    // The call is ignored for a null item or when the enemy has no container.
    if (item && carriedItems) QelBase::rpcAddChild(carriedItems.get(), item);
}

int32_t Enemy::weaponCandidates(int32_t planet, const bool* sw, int32_t out[10]) {
    // Kinds 0, 1, 2 and 7 are always offered, the others by planet and switch, and switch 13 lifts
    // the planet limits. Example: planet 2 with no switches gives 0, 1, 2, 4, 7, 9, so n is 6. Ten
    // slots hold the longest list.
    const bool early = sw[13];
    int32_t n = 0;
    out[n++] = 0;
    out[n++] = 1;
    out[n++] = 2;
    if (sw[4] && (planet >= 4 || early)) out[n++] = 3;
    if (planet >= 1 || early) out[n++] = 4;
    if (sw[7] && (planet >= 4 || early)) out[n++] = 5;
    if (sw[6] && (planet >= 4 || early)) out[n++] = 6;
    out[n++] = 7;
    if (planet >= 3 || early) out[n++] = 8;
    if (planet >= 2 || early) out[n++] = 9;
    return n;
}

namespace {
int32_t drawBelow(int32_t n, bool bSynced) {
    if (bSynced) {
        NetRole* role = THEROLE;
        // The synced draw uses the role's shared generator so all peers agree, and falls back to 0
        // without a role. The other draw takes nextRandom modulo n.
        return role ? role->netRandom.getI(n) : 0;
    }
    return static_cast<int32_t>(nextRandom() % static_cast<uint32_t>(n));
}
const bool* controllerSwitches(GameController* gc) {
    // A missing controller counts as every switch off.
    static const bool kNone[GameController::NUMSWITCHES] = {};
    return gc ? gc->unlockSwitches : kNone;
}
}  // namespace

int32_t Enemy::pickRandomWeaponType(bool bSynced) {
    GameController* gc = GameController::find();
    int32_t candidates[10];
    const int32_t n = weaponCandidates(gc ? gc->planet : 0, controllerSwitches(gc), candidates);
    return candidates[drawBelow(n, bSynced)];
}

int32_t Enemy::pickRandomSatelliteType(bool bSynced) {
    GameController* gc = GameController::find();
    const int32_t planet = gc ? gc->planet : 0;
    int32_t n = 4;
    // Switch 14 allows all four types. Otherwise planet 0 gives 0, planet 1 gives 1, planet 2
    // draws below 3 and higher planets below 4.
    if (!controllerSwitches(gc)[14]) {
        if (planet <= 0) return 0;
        if (planet == 1) return 1;
        n = planet + 1 < 4 ? planet + 1 : 4;
    }
    return drawBelow(n, bSynced);
}

void Enemy::local_createKeyGlow() {
    enemyRequireRegistrations("local_createKeyGlow");
    KeyGlow* glow = new KeyGlow();
    THEROLE->registerObject(glow);
    // The glow size follows the enemy's x scale. Enemy::tick then keeps the glow on the enemy's
    // position.
    glow->setSize(keyGlowSize * scale.x);
    QelBase::rpcNetConstruct(glow);
    QelBase::rpcNetPostConstruct(glow);
    GameController* gc = GameController::find();
    // The glow goes into the layer only when the layer exists, but the enemy links it either way.
    if (gc && gc->layer(GameController::LAYER_ENEMIESB)) QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMIESB), glow);
    keyGlow.set(glow);
}

// ---- The navigator

void Enemy::createNavigator() {
    enemyRequireRegistrations("local_construct");
    Navigator* n = new Navigator();
    THEROLE->registerObject(n);
    navigator.set(n);
    // The owner is set before the navigator is constructed on the network.
    n->setOwner(this);
    QelBase::rpcNetConstruct(n);
    QelBase::rpcNetPostConstruct(n);
}

void Enemy::followNavigator(double total, double dt) {
    Navigator* n = navigator.get();
    if (!n) return;
    n->tick(total, dt);
    // The enemy is placed at the navigator's position and z after the navigator's own tick.
    placeAt(Vector(n->pos.x, n->pos.y, n->z));
}

void Enemy::driftStraight(Vector velocity, float spin, double dt) {
    const float t = static_cast<float>(dt);
    const Vector where = position + velocity * t;
    // The spin is added to the z rotation over dt.
    const Vector turned(rotation.x, rotation.y, rotation.z + spin * t);
    setTransform(nullptr, &where, &turned, nullptr, nullptr);
    serverOnly([&] {
        GameController* gc = GameController::find();
        // Only an enemy that is not visible and is heading out of the playfield is marked for
        // deletion.
        if (!gc || isVisible()) return;
        const PlayRect& r = gc->playfieldRect;
        if (NavMotionVelocity::isLeaving(position, velocity, r.left, r.top, r.right, r.bottom)) bMarkedForDeletion = 1;
    });
}

// ---- Calls

void Enemy::construct() { RpcEnemyConstruct::send(this); }
void Enemy::addCarried(GameObject* item) { RpcAddCarried::send(this, item); }
void Enemy::setHitPoints(int32_t hp, int32_t statValue) { RpcSetHitPoints::send(this, hp, statValue); }
void Enemy::setNonEssential() { RpcSetNonEssential::send(this); }
void Enemy::sendZeroDamageTaken(GameObject* source, Vector where, float depth) {
    RpcZeroDamageTaken::send(this, source, Vector(where.x, where.y, depth));
}
void Enemy::sendDamageTaken(GameObject* source, Vector where, float depth, bool bKilled) {
    RpcDamageTaken::send(this, source, Vector(where.x, where.y, depth), bKilled);
}
void Enemy::sendCreateKeyGlow() { RpcCreateKeyGlow::send(this); }
void Enemy::die(GameObject* killer) { RpcOnDeath::send(this, killer); }
void Enemy::dismiss() { RpcOnDismiss::send(this); }
// The wire order is the position with depth in z, then the kind.
void Enemy::attack(int32_t kind, Vector where, float depth) { RpcAttack::send(this, Vector(where.x, where.y, depth), kind); }

void Enemy::local_setHitPoints(int32_t hp, int32_t statValue) {
    hitPoints = hp;
    if (!bStatistics) return;
    // A negative statValue counts the new hit points instead. Example: (50, -1) adds 50 to the
    // totals, while (50, 80) adds 80.
    if (GameController* gc = GameController::find()) gc->waveStats.totalHitPoints += statValue < 0 ? hitPoints : statValue;
}

void Enemy::local_setNonEssential() {
    // Both flags change together, so the enemy leaves the essential count and joins the optional
    // one.
    bEssential = false;
    bNonEssential = true;
}
