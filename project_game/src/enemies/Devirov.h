// Devirov: the chicken, the most common enemy. Flaps, breathes and bobs with its wing beat, turns
// its eyes over a grid of face frames by its gaze mode, jerks back when hit and lays eggs that
// fall towards the ships. Hit points and points grow with the planet. The armoured kinds derive
// from it and fire aimed bolts instead.
#pragma once

#include <cstdint>

#include "Enemy.h"
#include "InterpolatedVector.h"
#include "Renderable.h"

class SoundGroup;
class Texture;

class Devirov : public Enemy {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t FACE_COLUMNS = 15;
    static constexpr int32_t FACE_ROWS = 15;

    Devirov();
    ~Devirov() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) override;
    void local_onDeath(GameObject* killer) override;
    void local_attack(int32_t kind, Vector where, float depth) override;

    void updateSkinStyle();

    // The face skin for a gaze: column by x (left to right), row by y (top to bottom), each kept
    // inside the grid whatever the gaze (a NaN looks straight ahead), then within `faceSkins`.
    static int32_t faceFrame(Vector gaze, int32_t faceSkins);
    // The wing skin at a phase: a triangle wave over `wingSkins` skins and back once per cycle.
    static int32_t wingFrame(float phase, int32_t wingSkins);
    // A frame wrapped into [0, skins) (0 without skins).
    static int32_t wrapFrame(int32_t frame, int32_t skins);

    // The remote calls (flags 3).
    void construct();
    void setSkinStyle(int32_t style, int32_t frame);
    void setGazeMode(int32_t mode);
    void local_setSkinStyle(int32_t style, int32_t frame);
    void local_setGazeMode(int32_t mode) { gazeMode = mode; }

    int32_t baseHitPoints = 100;
    int32_t hitPointsPerPlanet = 100;
    int32_t basePoints = 1000;
    int32_t pointsPerPlanet = 100;
    float size = 1.0f;
    float flapSpeed = 1.0f;
    SoundGroup* impactSounds = nullptr;
    Texture* wingsTexture = nullptr;
    Texture* faceTexture = nullptr;
    int32_t gazeMode = 0;
    InterpolatedVector gaze{1, true, 2.0f};
    double nextGazeTime = 0.0;
    int32_t skinStyle = 0;
    int32_t skinFrame = 0;
    float flapPhase = 0.0f;
    InterpolatedVector recoil{3, true, 4.0f};
    Renderable wings;
    Renderable face;
};
