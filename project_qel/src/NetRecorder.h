// NetRecorder: writes a game recording: the header with the role's starting conditions, then one
// record per payload. Owns the file stream; every write is checked, and the first failure is
// logged and ends the recording (the game goes on unrecorded). Each record is flushed, so a
// recording cut short by a crash still plays back up to its last whole record.
#pragma once

#include <cstdint>
#include <memory>

#include "FileStream.h"
#include "QelBase.h"
#include "TextUtils.h"

class NetRandom;
class Packet;

class NetRecorder : public QelBase {
public:
    // Creates (or empties) the file; when that fails, logs it and keeps no stream.
    explicit NetRecorder(const UString& path);
    // Closes the file, logging a failed close.
    ~NetRecorder() override;

    void writeHeader(uint32_t hostUID, const NetRandom& generator, double networkFrameInterval);
    // One record: the packet's time, its length and its bytes (the whole payload, wherever the
    // packet's cursor stands).
    void writePacket(const Packet* packet);

    // Whether the file is open and every write so far succeeded.
    bool isRecording() const { return stream != nullptr; }
    const UString& getPath() const { return path; }

private:
    bool write(const void* bytes, int32_t count);
    // Logs the failure and drops the stream.
    void fail(const wchar_t* what);

    UString path;
    std::unique_ptr<FileStream> stream;
};
