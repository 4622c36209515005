// WaveBossMultiplicity: the eleventh planet's boss wave: one super chick in a splitting group, so
// that every member of the brood that dies is replaced by smaller ones, down to chicks. The wave
// ends with the last of the brood, and only then does the ship say it was hard.
#pragma once

#include "Wave.h"

class WaveBossMultiplicity : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveBossMultiplicity();
    void local_preCreateWave() override;
    void local_createWave() override;
    void local_endWave() override;
};
