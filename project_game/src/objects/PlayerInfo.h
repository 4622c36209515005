// PlayerInfo: one player's record on every machine: which client plays it, its number and colour,
// name, score, lives, missiles and extra-life thresholds, bonuses, chat, and the input its client
// sends. Owns the player's ship. Score, lives and missiles change only through its calls, so every
// machine holds the same values. On the client where the player is local its tick reads the
// controls and sends them once per network frame; on the server it turns them into held, pressed
// and released states.
#pragma once

#include <cstdint>

#include "ObjectLinkOf.h"
#include "ProfileAccess.h"
#include "QelBase.h"
#include "Vector.h"

class PlayerObject;
class SavePacket;

class PlayerInfo : public QelBase {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t MISSILEPARTS = 50;
    static constexpr int32_t NUMBONUSES = 14;
    // What a touch does, kept in its usage field; none until a rule fits.
    enum TouchRole : int32_t { TOUCH_NONE = 0, TOUCH_MOVE = 1, TOUCH_FIRE = 2, TOUCH_MISSILE = 3, TOUCH_MENU = 4 };
    static constexpr float kTouchButtonRadius = 55.0f;

    PlayerInfo();
    ~PlayerInfo() override;

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void saveRestore(int32_t kind, SavePacket* packet);
    virtual void local_construct(uint32_t newHostUID, int32_t newPlayerID, const UString& newName);

    bool isLocal() const;
    uint32_t playerID2color() const;
    static uint32_t playerID2color(int32_t id);
    void countKill();
    // The points a bonus gives (0 for none); fatal for an unknown type.
    static int32_t bonusPoints(int32_t type, int32_t value, int32_t planet);
    // The popup of a bonus: its title, its detail (the points, or a count for medals and keys) and
    // its colour.
    static UString bonusTitle(int32_t type, int32_t value);
    static UString bonusDetail(int32_t type, int32_t value, int32_t points);
    static uint32_t bonusColour(int32_t type);

    // The remote calls.
    void construct(uint32_t newHostUID, int32_t newPlayerID, const UString& newName);
    void setIdentity(uint32_t newHostUID, const UString& newName);
    void sendInput(Vector pointer, Vector target, bool fire, bool alt, bool missile, int32_t key, int32_t wheel);
    void sendChatMessage(const UString& text);
    void setRemotePointer(Vector where);
    void setPing(float seconds);
    void setLives(int32_t n);
    void setExtraLifeScore(int32_t next, int32_t step);
    void addScore(int32_t n);
    void giveBonus(int32_t type, int32_t value);
    void setMissileProgress(int32_t n);
    void setMissiles(int32_t n);

    // Handlers.
    void local_constructCall(uint32_t newHostUID, int32_t newPlayerID, UString newName) {
        local_construct(newHostUID, newPlayerID, newName);
    }
    void local_setIdentity(uint32_t newHostUID, UString newName);
    void server_setInput(Vector pointer, Vector target, bool fire, bool alt, bool missile, int32_t key, int32_t wheel);
    void local_sendChatMessage(UString text);
    void local_setRemotePointer(Vector where);
    void local_setPing(float seconds) { ping = seconds; }
    void local_setLives(int32_t n);
    void local_setExtraLifeScore(int32_t next, int32_t step);
    void local_addScore(int32_t n);
    void local_giveBonus(int32_t type, int32_t value);
    void local_setMissileProgress(int32_t n);
    void local_setMissiles(int32_t n) { missiles = n; }

    uint32_t hostUID = 0;
    ObjectLinkOf<PlayerObject> ship{this};
    UString name;
    int32_t playerID = 0;
    int32_t score = 0;
    int32_t lives = 5;
    int32_t missileProgress = 0;
    int32_t missiles = 0;
    int32_t nextExtraLifeScore = 0;
    int32_t extraLifeStep = 0;
    float ping = 0.0f;
    bool bOut = false;

    // Input and controls.
    bool bInputReset = false;
    Vector inputPointer;
    Vector inputTarget;
    bool bTargetStill = false;
    bool bFireHeld = false, bFirePressed = false, bFireReleased = false;
    bool bAltFireHeld = false, bAltFirePressed = false, bAltFireReleased = false;
    bool bMissileHeld = false, bMissilePressed = false, bMissileReleased = false;
    int32_t inputKey = 0;
    int32_t inputWheel = 0;
    Vector displayPosition;
    Vector displayDelta;
    float tiltX = 0.0f;
    float tiltY = 0.0f;
    Vector remotePointer;
    bool bMouseControl = true;
    int32_t fingerOffset = 0;
    int32_t lastInputFrame = -1;
    bool prevFireHeld = false, prevAltFireHeld = false, prevMissileHeld = false;
    QelBase history;
    Vector localPointer;
    Vector localTarget;
    Vector velocity;
    bool bFire = false, bAltFire = false, bMissile = false;
    int32_t localKey = 0;
    int32_t localWheel = 0;
    float maxSpeed = 512.0f;

    double lastKillTime = 0.0;
    int32_t killCount = 0;
    // Damage the player's shots did since the HUD last read it (the HUD shows and clears it).
    int32_t pendingDamage = 0;

    // Every input that reached server_setInput (for the debug view and the tests).
    int32_t inputsReceived = 0;

    void updateDelayedPosition(double dt);
    // The role a new touch at the HUD position gets with the touch fire mode (TOUCH_NONE when no
    // rule fits yet).
    static int32_t touchRoleFor(const Vector& where, int32_t fireMode);
    // A screen position in HUD units (origin at the centre, one unit a pixel).
    static Vector touchWorldPosition(const Vector& screen);
    // The screen stack's pointer in the same units.
    static Vector mouseWorldPosition();

private:
    void tickServer();
    void tickLocalClient(double dt);
    // Keys, hat, stick, buttons, mouse and touches of the local player slot into the target and
    // the buttons to send.
    void readControls(int32_t slot, float dt);
    void readTouches(const ProfileAccess::ControlSettings& controls, float f);
};
