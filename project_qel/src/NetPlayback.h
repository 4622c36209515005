// NetPlayback: reads a game recording back: the header into the playing role, then one payload at
// a time at the pace it was recorded (or one per network frame while F11 is held). Owns the file
// stream. Nothing in the file is trusted: a header of another build, a length outside what a
// payload can be or past the end of the file, or a time that is no number or lies hours ahead
// ends the playback cleanly, and nothing of a damaged record is handed out.
#pragma once

#include <cstdint>
#include <memory>

#include "FileStream.h"
#include "QelBase.h"
#include "TextUtils.h"

class NetRandom;
class Packet;

class NetPlayback : public QelBase {
public:
    // The time keeper leaves out paused time, so a real recording never has a gap like this
    // between records; a time further on is damage, not a pause to wait out.
    static constexpr double kMaxGap = 3600.0;

    // Opens the file; when that fails, logs it and keeps no stream (the playback is finished).
    explicit NetPlayback(const UString& path);
    ~NetPlayback() override;

    // Reads the header into the role's fields and sets the pace so that the first record is due
    // now. Returns false, leaves the fields as they were and stays finished when the file cannot
    // be played back (logged); also false, with the fields read, when it holds no record.
    bool playbackHeader(uint32_t& hostUID, double& networkFrameInterval, NetRandom& generator);
    // The next record's payload as a reading packet (the caller deletes it), or null when none is
    // due yet, or none is left.
    Packet* readPacket();
    // Ends the playback (the role does so when a recorded payload is refused).
    void finish();

    bool isFinished() const { return bFinished; }
    double getNextTime() const { return nextTime; }

    bool bFinished = true;
    std::unique_ptr<FileStream> stream;
    double nextTime = 0.0;
    double offset = 0.0;

private:
    // count bytes into p; false when fewer are there.
    bool readExactly(void* p, int32_t count);
    // The next record's time into nextTime; finished when there is none or it is no number.
    void readNextTime();
    void stop(const UString& why);

    UString path;
    int64_t bytesLeft = 0;   // of the file after the cursor
    double lastRecordTime = 0.0;
};
