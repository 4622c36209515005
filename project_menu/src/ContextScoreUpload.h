// ContextScoreUpload: sends the local high-score table to the web service's score page as one
// signed 3,072-byte record, and shows the reply.
#pragma once

#include <array>
#include <cstdint>

#include "UploadScreen.h"

class GameConfiguration;

class ContextScoreUpload : public UploadScreen {
public:
    static constexpr size_t kRecordSize = 3072;
    // The record's fields: digest, settings header, the ten entries, zero padding.
    static constexpr size_t kDigestOffset = 0;
    static constexpr size_t kHeaderOffset = 16;
    static constexpr size_t kHeaderSize = 88;
    static constexpr size_t kEntriesOffset = 104;
    static constexpr size_t kEntriesSize = 2960;
    using Record = std::array<uint8_t, kRecordSize>;

    ContextScoreUpload();
    ~ContextScoreUpload() override;

    void tickContents(double total, double dt) override;

    // The signed record of the settings' header and high scores; the same table gives the same
    // bytes (it holds no time).
    static Record buildRecord(const GameConfiguration& settings);
};
