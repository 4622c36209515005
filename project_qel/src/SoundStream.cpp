// SoundStream: opens its file and decoder on demand, plays through one mixer channel of the music
// category, and survives the loss of the display by remembering where decoding had reached.
#include "SoundStream.h"

#include <algorithm>

#include "DiskSwitchScope.h"
#include "FileManager.h"
#include "Mixer.h"
#include "MixerOGGstream.h"
#include "Qel.h"

SoundStream::SoundStream(const UString& fileName_, int32_t flags_)
    : memoryFile(L"", 0), fileName(fileName_), flags(flags_), diskSwitch(theEngine->fileManager->bForceDisk) {
    // The memory file is named now but read only by open, so a muted game reads nothing.
    memoryFile.name = fileName;
    if (theEngine->bEnableDelayedLoad) {
        // diskSwitch was just copied from the switch, so no scope is needed here.
        theEngine->fileManager->verifyFile(fileName);
        return;
    }
    open();
}

SoundStream::~SoundStream() { unload(); }

void SoundStream::open() {
    if (source || !Mixer::getActive()) return;
    {
        DiskSwitchScope scope(diskSwitch);
        memoryFile.load();
    }
    residentStreamBytes += memoryFile.bytes.length;
    source = new MixerOGGstream(&memoryFile.bytes, (flags & LOOP) != 0, 1);
}

void SoundStream::unload() {
    if (source) {
        residentStreamBytes -= memoryFile.bytes.length;
        if (Mixer* mixer = Mixer::getActive()) mixer->releaseSource(source);
        delete source;
        source = nullptr;
    }
    memoryFile.purge();
}

void SoundStream::play(float position) {
    Mixer* mixer = Mixer::getActive();
    if (!mixer) return;
    if (!source) open();
    if (mixer->isChannelPlaying(channelId)) return;
    silenced = false;
    source->setPosition(position);
    channelId = mixer->allocateChannel(source, 1);
    mixer->startChannel(channelId);
}

void SoundStream::stop() {
    Mixer* mixer = Mixer::getActive();
    if (!mixer) return;
    if (!source) open();
    mixer->releaseChannel(channelId);
}

void SoundStream::setVolume(float volume, double seconds) {
    Mixer* mixer = Mixer::getActive();
    if (!mixer) return;
    if (!source) open();
    volume = std::clamp(volume, 0.0f, 1.0f);
    silenced = volume == 0.0f;
    mixer->setChannelVolume(channelId, volume, seconds);
    // A fade shorter than one output frame sets the volume at once and so never completes: the
    // silent playback would decode for ever and keep play from starting the track again.
    if (silenced && mixer->fadeFrames(seconds) == 0) mixer->releaseChannel(channelId);
}

bool SoundStream::isPlaying() {
    Mixer* mixer = Mixer::getActive();
    return mixer && source && mixer->isChannelPlaying(channelId);
}

void SoundStream::onQELmodeChange(int32_t oldMode, int32_t newMode) {
    if (oldMode == MODE_INACTIVE && newMode == MODE_LOST) {
        if (!source) return;
        Mixer* mixer = Mixer::getActive();
        if (mixer && mixer->isChannelPlaying(channelId) && !silenced) resumePosition = source->getPosition();
        unload();
    } else if (oldMode == MODE_INACTIVE && newMode == MODE_OK) {
        if (resumePosition > 0.0f) {
            play(resumePosition);
            resumePosition = 0.0f;
        }
    }
}

void SoundStream::onLowMemory() { purge(); }

void SoundStream::purge() {
    if (!source) return;
    Mixer* mixer = Mixer::getActive();
    if (!mixer || !mixer->isChannelPlaying(channelId)) unload();
}
