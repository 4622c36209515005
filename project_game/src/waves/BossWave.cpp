// BossWave: the shared preparation and opening bubble of the boss waves.
#include "BossWave.h"

#include "GameController.h"

void BossWave::prepare(Wave& wave, int32_t music, float scale, float angle) {
    // Set before the base part runs: it reads both (no starfield, the boss music by default).
    wave.bBoss = true;
    wave.music = music;
    wave.Wave::local_preCreateWave();
    wave.playfieldScale = scale;
    wave.travelAngle = angle;
}

void BossWave::showBubble(int32_t textId) {
    GameController* gc = GameController::find();
    if (gc) gc->showSpeechBubble(textId, UString(), 0.0);
}
