// SoundLoop: the channel's life: client-only start, fades, and the fade-out on destruction.
#include "SoundLoop.h"

#include "GameController.h"
#include "NetRole.h"
#include "QelNetwork.h"
#include "SoundChannel.h"

SoundLoop::SoundLoop() = default;

SoundLoop::~SoundLoop() { fadeOutHeld(FADE); }

void SoundLoop::fadeOutHeld(double seconds) {
    if (!channel) return;
    channel->setVolume(0.0f, seconds);
    delete channel;
    channel = nullptr;
}

void SoundLoop::play(Sound* sound, Vector where, float depth, float pitch, float volume, double fadeIn) {
    NetRole* role = THEROLE;
    // Servers make no sound; with no role at all there is no game to hear either.
    if (!role || role->isServer()) return;
    const bool saved = role->bExecutesOnServer;
    role->bExecutesOnServer = false;
    if (!role->bNoOutput && sound) {
        fadeOutHeld(FADE);
        channel = new SoundChannel(sound);
        channel->setFrequency(pitch, 0.0);
        setPosition(false, where, depth);
        if (fadeIn > 0.0) {
            channel->setVolume(0.0f, 0.0);
            channel->setVolume(volume, fadeIn);
        } else {
            channel->setVolume(volume, 0.0);
        }
        channel->start();
    }
    role->bExecutesOnServer = saved;
}

void SoundLoop::stop(double seconds) { fadeOutHeld(seconds); }

void SoundLoop::release() {
    if (!channel) return;
    // A loop let go without ending would play on in the mixer with nobody to stop it.
    channel->release();
    delete channel;
    channel = nullptr;
}

bool SoundLoop::isPlaying() { return channel && channel->isPlaying(); }

void SoundLoop::setPosition(bool bScaleToScreen, Vector where, float) {
    if (!channel) return;
    float x = where.x;
    if (bScaleToScreen) {
        GameController* gc = GameController::find();
        const float factor = gc ? gc->getScrollFactor() : 1.0f;
        if (factor != 0.0f) x /= factor;
    }
    channel->setPanFromScreenX(x);
}

void SoundLoop::setPan(float pan, double seconds) {
    if (channel) channel->setPan(pan, seconds);
}

void SoundLoop::setPitch(float pitch, double seconds) {
    if (channel) channel->setFrequency(pitch, seconds);
}

void SoundLoop::setVolume(float volume, double seconds) {
    if (channel) channel->setVolume(volume, seconds);
}

Sound* SoundLoop::getSound() const { return channel ? channel->sound : nullptr; }
