// Enemy: the base of every opponent and obstacle of a wave (and of the enemy groups). Adds to a
// GameObject hit points with the damage rules, the attack schedule, the table of carried items
// that a death drops, the key glow, the link to its group, the navigator that moves it, and the
// essential/non-essential flags by which a wave knows it is over. Hits run on every peer, so all
// keep the same hit points; the server alone decides attacks, dismissals, drops and key glows.
#pragma once

#include <cstdint>

#include "GameObject.h"
#include "Navigator.h"
#include "ObjectLinkOf.h"

class EnemyGroup;
class GameController;

class Enemy : public GameObject {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t NUMCARRIED = 17;
    // Carried item types (the rows of the carried table).
    enum Carried : int32_t {
        CARRY_POWERUP = 0, CARRY_GIFT = 1, CARRY_FOOD1 = 2, CARRY_NOTHING = 3, CARRY_KEY = 4, CARRY_FOOD2 = 5,
        CARRY_COIN2 = 6, CARRY_COINRANDOM = 7, CARRY_FOOD9 = 8, CARRY_FOOD8 = 9, CARRY_FOOD7 = 10, CARRY_FOOD3 = 11,
        CARRY_FOOD4 = 12, CARRY_FOOD5 = 13, CARRY_FOOD6 = 14, CARRY_FOODRANDOM = 15, CARRY_FOOD0 = 16
    };

    Enemy();
    ~Enemy() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    int32_t takeDamage(GameObject* source, int32_t amount, uint32_t damageBits, CollisionCircle* hitCircle,
                       Vector position, float depth) override;

    virtual void local_construct();
    virtual void local_onDamageTaken(GameObject* source, bool bKilled, Vector position, float depth);
    virtual void local_onZeroDamageTaken(GameObject* source, Vector position, float depth);
    virtual void local_onDeath(GameObject* killer);
    virtual void local_onDismiss();
    virtual void local_attack(int32_t kind, Vector position, float depth);
    virtual void releaseCarried();

    // base + perPlanet x the controller's planet index.
    static int32_t scaleByPlanet(int32_t base, int32_t perPlanet);
    // One row of the carried table; type 0 to 16 (others are ignored).
    void setCarried(int32_t type, int32_t count, float chance);
    // Server: rolls the carried table into carriedItems.
    void server_calcCarried();
    // Weapon type 0 to 9 among those the planet and the unlockables allow; synced draws use the
    // shared generator (only in code that runs on every peer), else the engine's.
    static int32_t pickRandomWeaponType(bool bSynced);
    // Satellite type 0 to 3, the same way.
    static int32_t pickRandomSatelliteType(bool bSynced);
    // The candidate weapon types in draw order for a planet and the unlockable switches.
    static int32_t weaponCandidates(int32_t planet, const bool* switches, int32_t out[10]);
    // The key glow appears on every peer.
    void local_createKeyGlow();

    // The remote calls (flags 3).
    void construct();
    void addCarried(GameObject* item);
    void setHitPoints(int32_t hp, int32_t statValue = -1);
    void setNonEssential();
    void sendZeroDamageTaken(GameObject* source, Vector position, float depth);
    void sendDamageTaken(GameObject* source, Vector position, float depth, bool bKilled);
    void sendCreateKeyGlow();
    // Kills the enemy on every peer (killer may be null: nobody scores).
    void die(GameObject* killer);
    void dismiss();
    void attack(int32_t kind, Vector position, float depth);

    // Handlers in wire order.
    void local_constructCall() { local_construct(); }
    void local_addCarried(GameObject* item);
    void local_setHitPoints(int32_t hp, int32_t statValue);
    void local_setNonEssential();
    void local_onZeroDamageTakenCall(GameObject* source, Vector position) {
        local_onZeroDamageTaken(source, position, position.z);
    }
    void local_onDamageTakenCall(GameObject* source, Vector position, bool bKilled) {
        local_onDamageTaken(source, bKilled, position, position.z);
    }
    void local_createKeyGlowCall() { local_createKeyGlow(); }
    void local_onDeathCall(GameObject* killer) { local_onDeath(killer); }
    void local_onDismissCall() { local_onDismiss(); }
    void local_attackCall(Vector position, int32_t kind) { local_attack(kind, position, position.z); }

    bool isDead() const { return hitPoints <= 0; }
    // The unit vector in the plane from one point towards another (aiming at a ship); the zero
    // vector when the two coincide (a ship exactly on the enemy), never NaN.
    static Vector unitDirection(Vector from, Vector to);
    // The vector scaled to length 1, or zero for a zero-length vector (never NaN).
    static Vector unitOrZero(Vector v);

    // Made by local_construct on every peer; a link, so that a role's teardown that deletes the
    // navigator first leaves no dangling pointer.
    ObjectLinkOf<Navigator> navigator{this};
    ObjectLinkOf<EnemyGroup> group{this};
    bool bStatistics = true;
    bool bCarriesKey = false;
    float keyGlowSize = 0.0f;
    bool bEssential = true;
    bool bNonEssential = false;
    int32_t hitPoints = 0;
    int32_t damageCap = -1;
    double attackIntervalMin = 0.0;
    double attackIntervalMax = 0.0;
    double firstAttackDelay = 0.0;
    int32_t burstCount = 1;
    double burstInterval = 0.0;
    int32_t attackKind = 0;
    float carriedChance[NUMCARRIED] = {};
    int32_t carriedCount[NUMCARRIED] = {};
    double nextAttackTime = 0.0;
    int32_t burstCounter = 0;
    // Items between their roll and their release; registered, no child of anything.
    ObjectLinkOf<QelBase> carriedItems{this};
    ObjectLinkOf<GameObject> keyGlow{this};

protected:
    // For the enemies that go where their navigator goes: ticks it and takes its position and
    // depth as their own.
    void followNavigator(double total, double dt);
    // For the obstacles that drift at a constant velocity and spin instead: moves and turns them
    // by one frame; the server then removes one that is out of sight beyond an edge of the
    // playfield and not moving back.
    void driftStraight(Vector velocity, float spin, double dt);

private:
    void createNavigator();
    void tickAuthority(double total, GameController* gc);
    // Makes one item of a carried type at the enemy; the caps are checked by the caller.
    void makeCarriedItem(int32_t type);
};
