// NetRecorder: the header and the records, each written whole and checked.
#include "NetRecorder.h"

#include <vector>

#include "Logger.h"
#include "NetRandom.h"
#include "Packet.h"
#include "RecordingHeader.h"
#include "RecordingRecord.h"

// Opens the file for writing; when that fails the stream is dropped at once, so isRecording
// reports false and every later writeHeader or writePacket returns without touching the file.
NetRecorder::NetRecorder(const UString& path_) : path(path_) {
    stream.reset(new FileStream(path, FileStream::WRITE));
    if (!stream->open) {
        stream.reset();
        QEL_LOG(L"Could not create the recording %s; the game is not recorded.", path.c_str());
    }
}

NetRecorder::~NetRecorder() {
    // The stream is null after a failed open or after fail, which has already closed it, so only a
    // recording that is still live is closed here.
    if (stream && !stream->close()) QEL_LOG(L"Could not close the recording %s; it may be incomplete.", path.c_str());
}

void NetRecorder::fail(const wchar_t* what) {
    QEL_LOG(L"Could not write %s to the recording %s; recording stops here.", what, path.c_str());
    // Closing before the reset means that the file keeps what was flushed so far; the null stream
    // then ends all later writes.
    stream->close();
    stream.reset();
}

bool NetRecorder::write(const void* bytes, int32_t count) { return stream && stream->write(bytes, count); }

void NetRecorder::writeHeader(uint32_t hostUID, const NetRandom& generator, double networkFrameInterval) {
    if (!stream) return;
    RecordingHeader header;
    header.gameName = RecordingHeader::gameNameOfBuild();
    header.gameVersion = RecordingHeader::gameVersionOfBuild();
    header.hostUID = hostUID;
    header.networkFrameInterval = networkFrameInterval;
    generator.store(header.generator);
    // The header goes into a buffer of exactly RecordingHeader::kSize bytes and is written in a
    // single call, then flushed, so that a reader finds either a whole header or none.
    std::vector<uint8_t> bytes(RecordingHeader::kSize);
    header.write(bytes.data());
    if (!write(bytes.data(), static_cast<int32_t>(bytes.size())) || !stream->flush()) fail(L"the header");
}

void NetRecorder::writePacket(const Packet* packet) {
    if (!stream || !packet) return;
    RecordingRecord record;
    record.time = packet->time;
    // The length taken here is the number of payload bytes written after the head, so the head and
    // the bytes that follow it always agree.
    record.length = packet->getLength();
    uint8_t head[RecordingRecord::kSize];
    record.write(head);
    // Flushed after every record: a crash loses at most the record being written, and the player
    // drops a record cut short.
    if (!write(head, static_cast<int32_t>(sizeof(head))) || !write(packet->data(), record.length) || !stream->flush())
        fail(L"a record");
}
