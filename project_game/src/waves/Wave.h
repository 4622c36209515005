// Wave: the base of every wave class: the settings the controller reads when it prepares a wave,
// the wave's calls (variant, preparation, creation, end), and the default end-of-wave test (no
// required and no optional enemy counted in the last frame). This is the least the controller
// needs; the wave classes fill in their enemies.
#pragma once

#include <cstdint>

#include "QelBase.h"

class Wave : public QelBase {
    QEL_DECLARE_CLASS()
public:
    Wave();
    ~Wave() override;

    void netSerializeChildren(Packet* packet) override;
    void onStateChange() override;

    virtual bool isWaveOver();
    virtual void local_setVariant(int32_t value);
    virtual void local_onStateChange();
    virtual void local_preCreateWave();
    virtual void local_createWave();
    virtual void local_endWave();

    // The calls (flags 3).
    void setVariant(int32_t value);
    void preCreateWave();
    void createWave();
    void endWave();

    // Call handlers (the virtual operations above do the work).
    void local_setVariantCall(int32_t value) { local_setVariant(value); }
    void local_onStateChangeCall() { local_onStateChange(); }
    void local_preCreateWaveCall() { local_preCreateWave(); }
    void local_createWaveCall() { local_createWave(); }
    void local_endWaveCall() { local_endWave(); }

    bool isBossWave() const { return bBoss; }

    int32_t introText1 = 0;
    int32_t introText2 = 0;
    int32_t introText3 = 0;
    bool bKillBonus = false;
    bool bKillBonusLost = false;
    bool bBoss = false;
    float playfieldScale = 1.0f;
    float scrollSpeed = 0.0f;
    float travelAngle = 1.5707964f;
    int32_t music = 0;
    int32_t variant = 0;
};
