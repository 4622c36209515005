// GameController: the in-game context that runs one game. Owns the background, playfield and HUD
// contexts, the eleven scene layers under the playfield, the holding layer of dormant objects
// (the spawn queue), the current wave, the two circle registries and the game's position (wave,
// planet, difficulty). Every frame it recomputes the playfield from the camera, keeps the enemy
// counts that end a wave, moves spawned objects into play, ticks the wave and detects game over.
#pragma once

#include <cstdint>

#include "Context.h"
#include "InterpolatedValue.h"
#include "ObjectLinkOf.h"
#include "PlanetData.h"

class ContextBackground;
class ContextBlender;
class ContextHud;
class GameObject;
class PlayerInfo;
class SavePacket;
class Wave;

// A rectangle of the playfield: y grows upwards, so top > bottom.
struct PlayRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// The counters of one stretch of play that the core reads; the statistics records complete it.
struct PlayStats {
    int32_t score = 0;
    int32_t enemiesKilled = 0;
    int32_t missilesUsed = 0;
    int32_t largestMultikill = 0;
    int32_t wavesFlown = 0;
    int32_t totalHitPoints = 0;
    int32_t damageDealt = 0;
    double time = 0.0;
    // The other counters of the profile's statistics record (GameStatistics converts and adds).
    int32_t scoreBillions = 0;
    int32_t games = 0;
    int32_t victories = 0;
    int32_t shotsFired = 0;
    int32_t shotsImpacted = 0;
    int32_t satelliteShotsFired = 0;
    int32_t livesLost = 0;
    int32_t powerupsSpawned = 0;
    int32_t powerupsCollected = 0;
    int32_t foodSpawned = 0;
    int32_t foodCollected = 0;
    int32_t coinsSpawned = 0;
    int32_t coinsCollected = 0;
    int32_t keysAvailable = 0;
    int32_t keysSpawned = 0;
    int32_t keysCollected = 0;
    int32_t enemiesSpawned = 0;
    // Counted enemies that died with no killer (ended by their group): deaths, but no player's
    // kills, so they cost the kill bonus.
    int32_t enemiesEndedUnkilled = 0;
};

class GameController : public Context {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t NUMPLANETS = 12;
    static constexpr int32_t NUMLAYERS = 11;
    static constexpr int32_t NUMSWITCHES = 20;
    // The scene layers by drawing position, back to front.
    enum Layer : int32_t {
        LAYER_BACK,          // behind everything: local effects
        LAYER_DEBRIS,        // eggshells, feathers, thrown items, catch-up power-ups
        LAYER_ENEMYSHOTS,    // eggs and enemy bullets
        LAYER_ENEMIESB,      // wave enemies drawn behind the main ones
        LAYER_ENEMIES,       // the wave enemies; the spawn queue empties into it
        LAYER_PLAYERSHOTS,   // the players' bullets
        LAYER_EFFECTSLOW,    // local effects below the wingman and the ships
        LAYER_WINGMAN,       // the wingman
        LAYER_BOSSFRONT,     // boss parts in front of the enemies, free satellites
        LAYER_PLAYERS,       // the players' ships
        LAYER_EFFECTSTOP,    // local effects on top of everything
    };

    // Game states.
    enum State : int32_t {
        STATE_START = 1, STATE_PLANETINTRO, STATE_TIPS, STATE_CHAPTERTITLE, STATE_PREPAREWAVE, STATE_STARTWAVE,
        STATE_PLAYING, STATE_WAVEOVER, STATE_SAVE, STATE_MINORWIN, STATE_TRAVEL, STATE_TRAVELRING, STATE_GAMEOVER,
        STATE_GAMEOVERMESSAGE, STATE_VICTORY, STATE_VICTORYCUTSCENE, STATE_GAMEOVERRING, STATE_END
    };

    GameController();
    ~GameController() override;

    // The controller of the current role's game, or null.
    static GameController* find();
    // The playfield rectangles of a camera at eye depth d on a W x H screen, with the user zoom.
    struct Geometry {
        float scrollFactor;
        PlayRect playfieldRect, playerArea, playerAreaGrown, wideRect;
    };
    static Geometry computeGeometry(int32_t screenW, int32_t screenH, float eyeDepth, float userZoom);

    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void tickContents(double total, double dt) override;
    void renderContents() override;
    // debugLevel bit 0x100: the hit circles, the statistics (on the server's machine) and the
    // playfield's rectangles, over everything else.
    static constexpr int32_t DEBUG_VIEW = 0x100;
    void renderDebugView();
    void onStateChange() override;

    virtual void saveRestore(int32_t kind, SavePacket* packet);
    virtual void local_construct();
    virtual void local_onStateChange();

    PlayRect getPlayfieldRect() const;
    float getScrollFactor() const;
    float getFloorLevel() const;
    void clampToPlayfield(Vector& point) const;
    void resumeFromSave();
    Wave* createWaveObject();
    bool rollKeyChance();
    QelBase* layer(Layer which) const { return layers[which]; }

    // Statistics, medals, the end of a game and the player's messages.
    // Server, solo games: adds each career medal the wave (and with the flag its planet) earned
    // to the profile and pays the medals bonus.
    void awardMedals(bool bPlanetEnded);
    // Once per game, at game over or after the victory: credits the profile, enters the high
    // score and forgets the saved games the end makes stale (solo games; elsewhere only logs).
    void finalizeGame(bool bVictory);
    // After each wave (the wave index already moved on): the planet and game records take the
    // wave's, the profile's record of the wave just ended takes it too (solo, server), the medals
    // are awarded unless the game is uncredited, and the finished records start again.
    void creditWave();
    // A tip on the HUD line 9, only in a solo game with tips on.
    void showHudMessage(int32_t textId, const UString& text, double seconds);
    bool areTipsShown() const;
    // The solo player's ship says it; nothing in network games.
    void showSpeechBubble(int32_t textId, const UString& text, double seconds);
    // The NUL-terminated UTF-8 text as wide text (null gives the empty text).
    static UString cstringToWide(const char* text);

    // The remote calls.
    void construct();
    void sendSetWave(int32_t index);
    void sendMessage(int32_t messenger, int32_t textId, const UString& text, double seconds);
    void sendSetMusic(int32_t music);
    void sendFadeOutMusic(double seconds);
    void shakeScreen(float strength, float seconds);
    void sendSetPlayfieldScale(float scale, float seconds);
    void sendTravelAngle(float angle, float seconds);
    void attachToFirstLayer(GameObject* object);
    void sendDamageAllEnemies(GameObject* source, int32_t amount, int32_t damageBits, Vector position);
    void sendPlayerMessage(uint32_t playerId, int32_t messenger, int32_t textId, const UString& text, double seconds);
    void createWingman();
    void removeWingman();
    // True when an enemy may start carrying a key now (the key-chance throttle).
    bool mayOfferKey() { return rollKeyChance(); }
    // The HUD's messengers: 1, 2, 3 and 9.
    static bool isMessenger(int32_t messenger);

    // Handlers.
    void local_constructCall() { local_construct(); }
    void local_onStateChangeCall() { local_onStateChange(); }
    void local_setWave(int32_t index);
    void local_setMessage(int32_t messenger, int32_t textId, UString text, float seconds);
    void local_setMusic(int32_t newMusic);
    void local_fadeOutMusic(float seconds);
    void local_shakeScreen(float strength, float seconds);
    void local_setPlayfieldScale(float scale, float seconds);
    void local_setTravelAngle(float angle, float seconds);
    void local_attachToFirstLayer(GameObject* object);
    void local_damageAllEnemies(GameObject* source, int32_t amount, int32_t damageBits, Vector position);
    void local_setPlayerMessage(uint32_t playerId, int32_t messenger, int32_t textId, UString text, float seconds);
    void local_createWingman();
    void local_removeWingman();

    ContextBackground* background = nullptr;
    ContextBlender* playfield = nullptr;
    ContextHud* hud = nullptr;
    ObjectLinkOf<Wave> currentWave{this};
    QelBase* layers[NUMLAYERS] = {};
    QelBase enemyCircles;
    QelBase playerCircles;
    PlayRect playfieldRect;
    PlayRect playerArea;
    PlayRect playerAreaGrown;
    PlayRect wideRect;
    bool unlockSwitches[NUMSWITCHES] = {};
    bool bWingmanAllowed = false;
    int32_t essentialCount = 0;
    int32_t optionalCount = 0;
    double quietTime = 0.0;
    PlayStats waveStats;
    PlayStats planetStats;
    PlayStats gameStats;
    int32_t wave = 0;
    int32_t planet = 0;
    int32_t waveInPlanet = 0;
    int32_t difficulty = 0;
    float waveProgress = 0.0f;
    float planetProgress = 0.0f;
    bool bRestartRecording = false;
    bool bResumed = false;
    PlanetData planetData;
    // The holding layer: dormant objects that the server moves into the enemy layer on its next
    // tick; registered, but no child of anything, so neither ticked nor drawn.
    ObjectLinkOf<QelBase> spawnQueue{this};
    ObjectLinkOf<QelBase> wingman{this};
    int32_t music = 0;
    int32_t bUncredited = 0;
    InterpolatedValue travelAngle;
    float playfieldScale = 3.0f;
    float userZoom = 1.0f;
    double nextKeyTime = 0.0;
    bool bZoomKeyWasDown = false;

    // The game's flow.
    // The power level the catch-up power-ups top every weapon up to before a wave.
    static int32_t catchUpTarget(int32_t planetIndex, bool bBossWave);
    static int32_t currentPowerLevel(PlayerInfo* player);
    // The kill bonus of the wave just ended, as a count of enemies (the wave's rule over this
    // wave's counts: every counted enemy made killed by a player); -1 when it pays none.
    int32_t killBonusCount() const;

private:
    void openCutscene(int32_t type);
    void setHyperspaceRingTarget();
    void spawnCatchUpPowerUps();
    int32_t screenWidth() const;
    int32_t screenHeight() const;
    void updateGeometry();
    void moveSpawnQueueIntoPlay();
    // Saves progress of the kind into the profile (solo games, on the server).
    void saveProgress(int32_t kind);
};
