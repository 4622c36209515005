// SoundChannel: addresses its mixer channel by id; a started playback is left to the mixer, an
// unstarted one is released when the handle goes.
#include "SoundChannel.h"

#include <algorithm>

#include "ErrorManager.h"
#include "Mixer.h"
#include "MixerOGGstatic.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "Sound.h"
#include "TimeKeeper.h"

// No line here takes a comment: the repeat limit, the muting and the ownership of the playback are
// already stated in the header comments.
QEL_IMPLEMENT_NAMED_CLASS(SoundChannel, 0x014dcbe2, QelBase::staticClass(), nullptr)

namespace {
constexpr int32_t kLogicalScreenWidth = 800;   // before the graphics device exists
}

// The channel is allocated only when a mixer is active and the sound yields a source (getSource
// loads it when needed); otherwise channelId stays -1 and later calls hand -1 to whatever mixer is
// active.
SoundChannel::SoundChannel(Sound* pSound) : sound(pSound) {
    QEL_ASSERT(pSound!=NULL);
    if (Mixer* mixer = Mixer::getActive()) {
        MixerOGGstatic* source = sound->getSource();
        if (source) channelId = mixer->allocateChannel(source, 0);
    }
}

SoundChannel::~SoundChannel() {
    // A started playback belongs to the mixer from here on; an unstarted one, including one that
    // start refused within the repeat interval, is released now.
    if (started) return;
    if (Mixer* mixer = Mixer::getActive()) mixer->releaseChannel(channelId);
}

void SoundChannel::setFrequency(float value, double seconds) {
    Mixer* mixer = Mixer::getActive();
    if (!mixer || !sound->source) return;
    float hertz = value;
    // Example: 1.5 on a 44100 Hz source gives 66150 Hz, -2 gives 0 Hz, and 440 is taken as hertz
    // as it stands.
    if (!(value > 100.0f)) hertz = std::max(value, 0.0f) * static_cast<float>(sound->source->sampleRate);
    mixer->setChannelFrequency(channelId, hertz, seconds);
}

void SoundChannel::setVolume(float volume, double seconds) {
    if (Mixer* mixer = Mixer::getActive()) mixer->setChannelVolume(channelId, volume, seconds);
}

void SoundChannel::setPan(float pan, double seconds) {
    if (Mixer* mixer = Mixer::getActive()) mixer->setChannelPan(channelId, pan, seconds);
}

float SoundChannel::panFromScreenX(float x, int32_t screenWidth) {
    const int32_t h = screenWidth / 2;
    // Maps -h..+h onto 0..1 and then onto -1..1: width 800 and x 200 give t 0.75 and pan 0.5; an x
    // beyond the edges clamps to -1 or 1, and a width under 2 gives h 0 and pan -1.
    const float t = h != 0 ? (x + static_cast<float>(h)) / static_cast<float>(2 * h) : 0.0f;
    return 2.0f * std::clamp(t, 0.0f, 1.0f) - 1.0f;
}

void SoundChannel::setPanFromScreenX(float x) {
    const int32_t width = theEngine->graphics ? theEngine->graphics->screenWidth : kLogicalScreenWidth;
    const float pan = panFromScreenX(x, width);
    if (Mixer* mixer = Mixer::getActive()) mixer->setChannelPan(channelId, pan, 0.0);
}

void SoundChannel::start() {
    Mixer* mixer = Mixer::getActive();
    if (!mixer) return;
    // Within minRepeatInterval of the sound's last start nothing starts and started stays false,
    // so the destructor frees the channel.
    if (theEngine->timeKeeper->getTime() < sound->lastStartTime + sound->minRepeatInterval) return;
    mixer->startChannel(channelId);
    sound->lastStartTime = theEngine->timeKeeper->getTime();
    started = true;
}

bool SoundChannel::isPlaying() {
    Mixer* mixer = Mixer::getActive();
    return mixer && mixer->isChannelPlaying(channelId);
}

void SoundChannel::setPlayPosition(float fraction) {
    if (Mixer* mixer = Mixer::getActive()) mixer->setChannelPlayPosition(channelId, fraction);
}

void SoundChannel::release() {
    if (Mixer* mixer = Mixer::getActive()) mixer->releaseChannel(channelId);
}
