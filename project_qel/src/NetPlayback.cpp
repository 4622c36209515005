// NetPlayback: the header checks, the pace of the records and the checks of every record head.
#include "NetPlayback.h"

#include <cmath>
#include <vector>

#include "KeyCodes.h"
#include "Logger.h"
#include "NetRandom.h"
#include "Packet.h"
#include "Qel.h"
#include "QelInput.h"
#include "QelNetwork.h"
#include "RecordingHeader.h"
#include "RecordingRecord.h"

// Without a stream, playbackHeader and readPacket return at once, and bFinished keeps its default
// of true. The file's size becomes the byte budget that readExactly checks each read against.
NetPlayback::NetPlayback(const UString& path_) : path(path_) {
    stream.reset(new FileStream(path, FileStream::READ));
    if (!stream->open) {
        stream.reset();
        QEL_LOG(L"Could not open the recording %s.", path.c_str());
        return;
    }
    bytesLeft = stream->size;
}

NetPlayback::~NetPlayback() = default;

// A count larger than what is left is refused before anything is read, so a damaged length never
// reads past the end and leaves the remaining bytes uncounted. For example, with 3 bytes left, a
// time field read fails, and readNextTime reports 3 stray bytes. A short read empties the budget,
// so every later read fails too.
bool NetPlayback::readExactly(void* p, int32_t count) {
    if (!stream || count < 0 || count > bytesLeft) return false;
    const int32_t got = stream->read(p, count);
    if (got != count) {
        bytesLeft = 0;
        return false;
    }
    bytesLeft -= count;
    return true;
}

// Only the first stop is logged, so the reason kept in the log is the first one.
void NetPlayback::stop(const UString& why) {
    if (!bFinished) QEL_LOG(L"Playback of %s ends: %s", path.c_str(), why.c_str());
    bFinished = true;
}

void NetPlayback::finish() { stop(L"stopped by the role"); }

bool NetPlayback::playbackHeader(uint32_t& hostUID, double& networkFrameInterval, NetRandom& generator) {
    // The playback is marked finished first, so every early return below leaves it finished. Only
    // the last step clears the mark.
    bFinished = true;
    if (!stream) return false;
    std::vector<uint8_t> bytes(RecordingHeader::kSize);
    RecordingHeader header;
    if (!readExactly(bytes.data(), static_cast<int32_t>(bytes.size())) ||
        !RecordingHeader::read(bytes.data(), bytes.size(), header)) {
        QEL_LOG(L"Cannot play back %s: its header is cut short.", path.c_str());
        return false;
    }
    UString problem = header.problem();
    NetRandom restored;
    // The generator is restored into a local copy, so the caller's generator changes only once the
    // header has passed every check.
    if (problem.empty() && !restored.restore(header.generator)) problem = L"its generator state is damaged";
    if (!problem.empty()) {
        QEL_LOG(L"Cannot play back %s: %s.", path.c_str(), problem.c_str());
        return false;
    }
    hostUID = header.hostUID;
    networkFrameInterval = header.networkFrameInterval;
    generator = restored;

    // Each record's time is read ahead of its length and payload. This lets readPacket tell
    // whether a record is due without touching the file.
    uint8_t timeField[RecordingRecord::kTimeSize];
    if (!readExactly(timeField, static_cast<int32_t>(sizeof(timeField)))) {
        QEL_LOG(L"The recording %s holds no record.", path.c_str());
        return false;
    }
    const double t0 = RecordingRecord::readTime(timeField);
    if (!std::isfinite(t0)) {
        QEL_LOG(L"Cannot play back %s: its first record has no usable time.", path.c_str());
        return false;
    }
    const double now = networkTime();
    lastRecordTime = t0;
    // A record stamped t falls due at t + offset. For example, with t0 = 12.5 and now = 100,
    // offset is 87.5, so a record stamped 14 is due at 101.5.
    offset = now - t0;
    nextTime = now;
    bFinished = false;
    return true;
}

void NetPlayback::readNextTime() {
    uint8_t timeField[RecordingRecord::kTimeSize];
    if (!readExactly(timeField, static_cast<int32_t>(sizeof(timeField)))) {
        // A clean end of the file, or a few stray bytes after the last record.
        if (bytesLeft > 0) QEL_LOG(L"Playback of %s: %d stray bytes at the end.", path.c_str(), static_cast<int32_t>(bytesLeft));
        stop(L"end of the recording");
        return;
    }
    const double t = RecordingRecord::readTime(timeField);
    // A time earlier than the last one passes this check, and that record is due at once.
    if (!std::isfinite(t) || t - lastRecordTime > kMaxGap) {
        stop(L"a record has no usable time");
        return;
    }
    lastRecordTime = t;
    nextTime = t + offset;
    // When there is no engine or no input, there is no fast forward.
    QelInput* input = theEngine ? theEngine->input : nullptr;
    if (input && input->keys[DIK_F11]) {
        // Fast forward: the next record is due at once, and the pace goes on from there.
        const double now = networkTime();
        offset = now - t;
        nextTime = now;
    }
}

Packet* NetPlayback::readPacket() {
    if (!stream || bFinished || networkTime() < nextTime) return nullptr;
    uint8_t lengthField[RecordingRecord::kLengthSize];
    if (!readExactly(lengthField, static_cast<int32_t>(sizeof(lengthField)))) {
        stop(L"a record is cut short before its length");
        return nullptr;
    }
    const int32_t length = RecordingRecord::readLength(lengthField);
    // The length is checked against a payload's capacity and the bytes left before any packet is
    // allocated.
    if (!RecordingRecord::isUsableLength(length, Packet::DEFAULT_CAPACITY, bytesLeft)) {
        stop(formatString(L"a record's length %d is out of range (%d bytes left, at most %d)", length,
                          static_cast<int32_t>(bytesLeft), Packet::DEFAULT_CAPACITY));
        return nullptr;
    }
    // If the read below fails, the unique_ptr deletes the half-filled packet.
    std::unique_ptr<Packet> packet(new Packet(Packet::FLAG_REPLICATION, length));
    if (!readExactly(packet->data(), length)) {
        stop(L"a record is cut short");
        return nullptr;
    }
    packet->setReadSize(length);
    // The packet is stamped with its due time before readNextTime overwrites nextTime with the
    // following record's time.
    packet->time = nextTime;
    readNextTime();
    return packet.release();
}
