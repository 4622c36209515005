// ContactSheet: every picture the generator made, scaled into a cell of its own over a checkerboard
// (so transparency shows) with its name beneath, written as one PNG file that anyone can open to
// see the whole art at a glance. Also the PNG writer for single pictures.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

class ContactSheet {
public:
    static constexpr int32_t kCell = 128;
    static constexpr int32_t kLabel = 14;
    static constexpr int32_t kColumns = 10;

    void add(const std::string& name, const Canvas& picture) { addThumbnail(name, thumbnail(picture)); }
    // The picture scaled into a cell; made anywhere, laid on the sheet in the order of addThumbnail.
    static Canvas thumbnail(const Canvas& picture);
    void addThumbnail(const std::string& name, const Canvas& thumbnail);
    Canvas compose() const;
    size_t size() const { return entries.size(); }

    // RGBA straight alpha as an 8-bit RGBA PNG; false with the reason in error.
    static bool writePng(const std::string& path, const Canvas& picture, std::string& error);

private:
    struct Entry {
        std::string name;
        Canvas thumbnail;
    };
    std::vector<Entry> entries;
};
