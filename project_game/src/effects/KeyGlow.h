// KeyGlow: the pale golden halo around an enemy that carries a key. It fades in, glows for fifteen
// seconds, fades out and is removed by the server. A networked object, so every player sees the
// same marked enemy; only its drawing and animation run on clients.
#pragma once

#include <cstdint>

#include "GameObject.h"
#include "InterpolatedValue.h"

class Corona;

class KeyGlow : public GameObject {
    QEL_DECLARE_CLASS()
public:
    // Phases held in the object's state.
    enum Phase : int32_t { PHASE_NONE, PHASE_SHINING, PHASE_FADING, PHASE_FINISHED };
    static constexpr double kShineSeconds = 15.0;

    KeyGlow();
    ~KeyGlow() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void local_onStateChange() override;
    // The size the halo grows to; (re)starts the glow.
    virtual void local_setSize(float size);

    // The set-size call (flags 3).
    void setSize(float size);
    void local_onStateChangeGlowCall() { local_onStateChange(); }

    float sizeFactor = 0.0f;
    InterpolatedValue level;
    Corona* halo = nullptr;   // owned; drawn at the glow's place
};
