// Sound: loading through the file manager (with the disk switch it was made under), fire-and-forget
// playbacks, and unloading when the display is lost or memory runs low.
#include "Sound.h"

#include <memory>

#include "DiskSwitchScope.h"
#include "FileManager.h"
#include "Mixer.h"
#include "MixerOGGstatic.h"
#include "DataSourceScope.h"
#include "MemoryFile.h"
#include "Qel.h"
#include "SoundChannel.h"

QEL_IMPLEMENT_NAMED_CLASS(Sound, 0x061cd029, QelBase::staticClass(), nullptr)

Sound::Sound(const UString& fileName_, int32_t flags_, int32_t maxPlaybacks_)
    : fileName(fileName_), flags(flags_), maxPlaybacks(maxPlaybacks_), diskSwitch(theEngine->fileManager->bForceDisk) {
    if (theEngine->bEnableDelayedLoad) {
        // diskSwitch was just copied from the switch, so no scope is needed here.
        theEngine->fileManager->verifyFile(fileName);
        return;
    }
    load();
}

Sound::~Sound() { unload(); }

void Sound::load() {
    if (source || !Mixer::getActive()) return;
    std::unique_ptr<MemoryFile> file;
    {
        DiskSwitchScope scope(diskSwitch);
        file = std::make_unique<MemoryFile>(fileName, 0);
    }
    const DataSourceScope decoding(fileName, diskSwitch);
    source = new MixerOGGstatic(&file->bytes, (flags & LOOP) != 0, maxPlaybacks);
    loadedBytes = file->bytes.length;
    residentSoundBytes += loadedBytes;
}

void Sound::unload() {
    if (!source) return;
    residentSoundBytes -= loadedBytes;
    loadedBytes = 0;
    if (Mixer* mixer = Mixer::getActive()) mixer->releaseSource(source);
    delete source;
    source = nullptr;
}

MixerOGGstatic* Sound::getSource() {
    if (!source) load();
    return source;
}

void Sound::onQELmodeChange(int32_t oldMode, int32_t newMode) {
    if (oldMode == MODE_INACTIVE && newMode == MODE_LOST) unload();
}

void Sound::onLowMemory() { purge(); }

void Sound::purge() {
    if (!source) return;
    Mixer* mixer = Mixer::getActive();
    if (!mixer || mixer->countChannelsOfSource(source) == 0) unload();
}

float Sound::randomPitch() {
    const float r = static_cast<float>(nextRandom()) / 65536.0f;
    return 1.0f + pitchMin + (pitchMax - pitchMin) * r;
}

// The one draw comes before the channel is made; making it draws nothing.
void Sound::play() { playAtPitch(randomPitch()); }

void Sound::playAtPitch(float factor) {
    SoundChannel channel(this);
    channel.setFrequency(factor, 0.0);
    channel.start();
}

double Sound::semitoneFactor(int32_t n) {
    double factor = 1.0;
    const int32_t steps = n < 0 ? -n : n;
    for (int32_t i = 0; i < steps; ++i) factor *= 1.0595;
    return n < 0 ? 1.0 / factor : factor;
}

void Sound::playSemitones(int32_t n) { playAtPitch(static_cast<float>(semitoneFactor(n))); }

void Sound::playAt(float screenX) {
    SoundChannel channel(this);
    channel.setPanFromScreenX(screenX);
    channel.setFrequency(randomPitch(), 0.0);
    channel.start();
}
