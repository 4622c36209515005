// SoundStream: a named music track decoded while it plays, one playback at a time. Owns the
// encoded file and the stream decoder; remembers where an audible playback was when the display
// is lost and plays on from there when the engine runs again. Does nothing while audio is muted.
#pragma once

#include <cstdint>

#include "MemoryFile.h"
#include "QelBase.h"
#include "TextUtils.h"

class MixerOGGstream;

// Bytes of the encoded files of all open streams, for the statistics overlay.
extern int32_t residentStreamBytes;

class SoundStream : public QelBase {
public:
    static constexpr int32_t LOOP = 1;   // flags bit: the track starts again at its end

    // Verifies the file when loading is delayed, opens it at once otherwise.
    SoundStream(const UString& fileName, int32_t flags);
    ~SoundStream() override;

    void onQELmodeChange(int32_t oldMode, int32_t newMode) override;
    // Low memory: purge.
    void onLowMemory() override;
    // Lets an idle stream go; a playing one stays open.
    void purge();

    void open();
    void unload();
    // From a fraction of the track; nothing happens while the stream is playing.
    void play(float position);
    void stop();
    // Volume 0..1 over `seconds`; a fade to 0 ends the playback when it completes.
    void setVolume(float volume, double seconds);
    bool isPlaying();

    MemoryFile memoryFile;
    bool silenced = false;
    float resumePosition = 0.0f;
    MixerOGGstream* source = nullptr;
    int32_t channelId = -1;
    UString fileName;
    int32_t flags = 0;
    bool diskSwitch = false;
};
