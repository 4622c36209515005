// SkinDescription: the preload record's reader and writer, the "Skin %d" ini sections, and the
// choice between disk (image + ini) and archive (preload entry).
#include "SkinDescription.h"

#include "DataSourceScope.h"
#include "DiskSwitchScope.h"
#include "ErrorManager.h"
#include "FileManager.h"
#include "LittleEndian.h"
#include "MemoryFile.h"
#include "MemoryImageFile.h"
#include "MemoryIniFile.h"
#include "Qel.h"

bool SkinDescription::read(const uint8_t* p, size_t available, SkinDescription& out) {
    if (p == nullptr || available < kHeaderSize) return false;
    const int32_t width = readLittleEndian32(p + 4);
    const int32_t height = readLittleEndian32(p + 8);
    const int32_t count = readLittleEndian32(p + 16);
    if (width <= 0 || height <= 0 || count < 0) return false;
    if (width > kMaxImageSide || height > kMaxImageSide) return false;
    if (available != kHeaderSize + kFrameSize * static_cast<uint64_t>(count)) return false;
    out.width = width;
    out.height = height;
    out.bHasAlpha = p[12] != 0;
    out.frames.assign(static_cast<size_t>(count), SkinFrame());
    const uint8_t* q = p + kHeaderSize;
    for (SkinFrame& frame : out.frames) {
        frame.left = readLittleEndian32(q);
        frame.top = readLittleEndian32(q + 4);
        frame.width = readLittleEndian32(q + 8);
        frame.height = readLittleEndian32(q + 12);
        frame.originAdjustX = readLittleEndian32(q + 16);
        frame.originAdjustY = readLittleEndian32(q + 20);
        q += kFrameSize;
        // The skins keep a frame as its edges.
        const int64_t right = static_cast<int64_t>(frame.left) + frame.width;
        const int64_t bottom = static_cast<int64_t>(frame.top) + frame.height;
        if (right < INT32_MIN || right > INT32_MAX || bottom < INT32_MIN || bottom > INT32_MAX) return false;
    }
    return true;
}

ByteBuffer SkinDescription::toRecord() const {
    ByteBuffer record;
    record.allocate(static_cast<int32_t>(kHeaderSize + kFrameSize * frames.size()));
    uint8_t* p = record.data;
    writeLittleEndian32(p, 1);
    writeLittleEndian32(p + 4, width);
    writeLittleEndian32(p + 8, height);
    writeLittleEndian32(p + 12, bHasAlpha ? 1 : 0);   // the alpha byte and three zero bytes of padding
    writeLittleEndian32(p + 16, static_cast<int32_t>(frames.size()));
    p += kHeaderSize;
    for (const SkinFrame& frame : frames) {
        writeLittleEndian32(p, frame.left);
        writeLittleEndian32(p + 4, frame.top);
        writeLittleEndian32(p + 8, frame.width);
        writeLittleEndian32(p + 12, frame.height);
        writeLittleEndian32(p + 16, frame.originAdjustX);
        writeLittleEndian32(p + 20, frame.originAdjustY);
        p += kFrameSize;
    }
    return record;
}

int32_t SkinDescription::countSections(const MemoryIniFile& ini) {
    // The ini file does not tell its section count; its saved form does: a line without '=' per
    // section, since header lines never hold '=' and key lines always do.
    std::string text = ini.toBytes();
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    int32_t count = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start && text.find('=', start) >= end) ++count;
        start = end + 1;
    }
    return count;
}

void SkinDescription::readFrames(MemoryIniFile& ini) {
    // Every section counts, also one without the "Skin %d" name: its number then has no section,
    // and the missing key stops the program as the ini file reports it.
    const int32_t count = countSections(ini);
    frames.assign(static_cast<size_t>(count), SkinFrame());
    for (int32_t i = 0; i < count; ++i) {
        const UString section = formatString(L"Skin %d", i);
        SkinFrame& frame = frames[static_cast<size_t>(i)];
        frame.left = ini.getInt(section, L"left");
        frame.top = ini.getInt(section, L"top");
        frame.width = ini.getInt(section, L"width");
        frame.height = ini.getInt(section, L"height");
        frame.originAdjustX = ini.hasKey(section, L"origin_adjust_x") ? ini.getInt(section, L"origin_adjust_x") : 0;
        frame.originAdjustY = ini.hasKey(section, L"origin_adjust_y") ? ini.getInt(section, L"origin_adjust_y") : 0;
    }
}

std::string SkinDescription::toIniText() const {
    std::string text = "\xEF\xBB\xBF";
    for (size_t i = 0; i < frames.size(); ++i) {
        const SkinFrame& f = frames[i];
        text += "[Skin " + std::to_string(i) + "]\n";
        text += "left=" + std::to_string(f.left) + "\n";
        text += "top=" + std::to_string(f.top) + "\n";
        text += "width=" + std::to_string(f.width) + "\n";
        text += "height=" + std::to_string(f.height) + "\n";
        if (f.originAdjustX != 0) text += "origin_adjust_x=" + std::to_string(f.originAdjustX) + "\n";
        if (f.originAdjustY != 0) text += "origin_adjust_y=" + std::to_string(f.originAdjustY) + "\n";
        text += "\n";
    }
    return text;
}

ByteBuffer SkinDescription::readSkinDescription(const UString& imageName) {
    FileManager* files = theEngine->fileManager;
    const UString ini = iniName(imageName);
    if (!files->bUseWad || files->bForceDisk) {
        SkinDescription description;
        {
            MemoryImageFile image(imageName, 0);
            description.width = image.width;
            description.height = image.height;
            description.bHasAlpha = image.bHasAlpha;
        }
        if (files->fileExists(ini)) {
            // The ini file lies beside the image on disk; the switch is back before the frames are read.
            MemoryIniFile file = [&] {
                DiskSwitchScope scope(true);
                return MemoryIniFile(ini);
            }();
            description.readFrames(file);
        } else {
            SkinFrame whole;
            whole.width = description.width;
            whole.height = description.height;
            description.frames.push_back(whole);
        }
        return description.toRecord();
    }
    MemoryFile file(preloadName(imageName), 0);
    return ByteBuffer(file.bytes);   // a copy: the memory file still counts its own bytes
}

SkinDescription SkinDescription::load(const UString& imageName) {
    const DataSourceScope decoding(preloadName(imageName));
    const ByteBuffer record = readSkinDescription(imageName);
    SkinDescription description;
    if (!read(record.data, record.length > 0 ? static_cast<size_t>(record.length) : 0, description))
        QEL_ERROR(formatString(L"Skin description of %s is damaged (%d bytes).", imageName.c_str(), record.length));
    return description;
}
