// DataGenerator: drawing recipes per pattern, the staged files, and the archive tool run as a
// child process (no shell, so no quoting of paths).
#include "DataGenerator.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <set>
#include <thread>

#include "DataFiles.h"
#include "FontGlyphMaker.h"
#include "JpegEncoder.h"
#include "StandinSound.h"
#include "Stopwatch.h"
#include "SvgPicture.h"
#include "TgaEncoder.h"

namespace fs = std::filesystem;

namespace {

// Starts the tool as a child process; its id, or -1 when it cannot start.
pid_t startTool(const std::vector<std::string>& args) {
    // argv borrows the c_str of each string in args. execv does no PATH search, so args[0] must be
    // a path. A child whose exec fails leaves through _exit with 127, which skips the parent's
    // stream flushing; a failed fork returns -1, which waitTool reports.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Waits for the child; false with the reason in error when it failed.
bool waitTool(pid_t child, const std::vector<std::string>& args, std::string& error) {
    // waitpid is retried only when a signal interrupts it (EINTR). A child killed by a signal or
    // exiting with a nonzero status counts as failed, and args[1] (the subcommand) names it in the
    // message.
    if (child < 0) {
        error = "cannot start '" + args[0] + "'";
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            error = "lost '" + args[0] + "'";
            return false;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "'" + args[0] + " " + args[1] + "' failed (status " + std::to_string(WEXITSTATUS(status)) + ")";
        return false;
    }
    return true;
}

}  // namespace

// The canvas starts filled with the second colour, or 0 when the row has only one colour. Patterns
// without their own return fall through to the label at the end, which is drawn over them.
Canvas DataGenerator::draw(const ResourceRow& row, int32_t scale) {
    const uint32_t first = row.colours[0];
    const uint32_t second = row.colours.size() > 1 ? row.colours[1] : 0u;
    // Sizes that count pixels (cells, stripes, borders) are taken at the table's size, then scaled,
    // so that the twin is the same picture at twice the pixels.
    const int32_t s = scale, w = row.width * s, h = row.height * s, small = std::min(w, h);
    // small1 is the shorter side at scale 1. Checker cells and stripes are sized from it and then
    // multiplied by s, so a 64 x 32 row gets 4-pixel cells at scale 1 and exactly 8 at scale 2.
    const int32_t small1 = std::min(row.width, row.height);
    const uint32_t white = Canvas::rgba(255, 255, 255, 255);
    Canvas canvas(w, h, second);
    if (row.pattern == "solid") canvas.fillRect(0, 0, w, h, first);
    if (row.pattern == "checker") canvas.checker(std::max(1, small1 / 8) * s, first, second);
    if (row.pattern == "gradient") canvas.gradient(first, second, false);
    if (row.pattern == "vgradient") canvas.gradient(first, second, true);
    if (row.pattern == "stripes") canvas.stripes(std::max(2, small1 / 8) * s, first, second);
    if (row.pattern == "disc") canvas.ring(w / 2.0, h / 2.0, small / 2.0, 0.0, first);
    if (row.pattern == "ring") canvas.ring(w / 2.0, h / 2.0, small / 2.0, small * 0.3, first);
    if (row.pattern == "glow") {
        // One glow per frame, growing from frame to frame so that animations show.
        const int32_t columns = row.bHasFrames ? row.columns : 1, rows = row.bHasFrames ? row.rows : 1;
        const int32_t cw = w / std::max(columns, 1), ch = h / std::max(rows, 1), count = columns * rows;
        for (int32_t i = 0; i < count; ++i) {
            // With 4 frames the radii are 0.625, 0.75, 0.875 and 1 times half the frame's shorter
            // side; a single frame gets the full radius.
            const double grow = count > 1 ? 0.5 + 0.5 * (i + 1) / count : 1.0;
            canvas.glow((i % columns) * cw + cw / 2.0, (i / columns) * ch + ch / 2.0, std::min(cw, ch) / 2.0 * grow, first);
        }
        return canvas;
    }
    if (row.pattern == "panel" || row.pattern == "arrow") {
        // Panel: per frame a border around a fill, one colour pair per frame (the last pair
        // repeats); 3 pixels at the left and bottom, 1 at the top and right, which the menus'
        // frames stretch with their middle. Arrow: per frame a pointer whose tip sits at the frame's centre (where
        // the skin's origin is), smaller from frame to frame like a press.
        const int32_t columns = row.bHasFrames ? row.columns : 1, rows = row.bHasFrames ? row.rows : 1;
        const int32_t fw = w / columns, fh = h / rows, count = columns * rows;
        const int32_t fw1 = row.width / columns, fh1 = row.height / rows;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t x = (i % columns) * fw, y = (i / columns) * fh;
            if (row.pattern == "panel") {
                // Frame i takes colours 2i (border) and 2i+1 (fill), clamped to the last pair, so
                // the row needs at least two colours. With 4 colours and 3 frames, frame 0 uses 0
                // and 1, and frames 1 and 2 both use 2 and 3.
                const size_t pair = std::min(static_cast<size_t>(i) * 2, row.colours.size() - 2);
                canvas.fillRect(x, y, fw, fh, row.colours[pair + 1]);
                canvas.frameRect(x, y, fw, fh, s, row.colours[pair]);
                canvas.fillRect(x, y, 3 * s, fh, row.colours[pair]);
                canvas.fillRect(x, y + fh - 3 * s, fw, 3 * s, row.colours[pair]);
                continue;
            }
            // The size shrinks by an eighth of the frame's shorter side spread over the frames,
            // never below 2 before scaling: 32 x 32 frames, 4 of them, give 16, 15, 14 and 13. Row
            // d below the centre runs right from the centre for (size - d) * 2 / 3 pixels (at
            // least s), so the shape narrows downwards.
            const int32_t size = s * std::max(2, std::min(fw1, fh1) / 2 - i * std::min(fw1, fh1) / (8 * count));
            for (int32_t d = 0; d < size; ++d)
                canvas.fillRect(x + fw / 2, y + fh / 2 + d, std::max(s, (size - d) * 2 / 3), 1, first);
        }
        return canvas;
    }
    if (row.pattern == "frames") {
        // cw and ch are used only when the row has frames. Frames are numbered row by row from 0,
        // and the label is drawn at pixel size s so that the twin matches.
        const int32_t cw = w / std::max(row.columns, 1), ch = h / std::max(row.rows, 1);
        const int32_t columns = row.bHasFrames ? row.columns : 1, rows = row.bHasFrames ? row.rows : 1;
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c) {
                const int32_t x = c * (row.bHasFrames ? cw : w), y = r * (row.bHasFrames ? ch : h);
                const int32_t fw = row.bHasFrames ? cw : w, fh = row.bHasFrames ? ch : h;
                canvas.frameRect(x, y, fw, fh, s, first);
                const std::string number = std::to_string(r * columns + c);
                canvas.label(x, y, fw, fh, row.label.empty() ? number : row.label + " " + number, white, s);
            }
        return canvas;
    }
    canvas.label(0, 0, w, h, row.label, white, s);
    return canvas;
}

// Frames are cut at table size and then multiplied by s, so the twin's frames are exactly double.
// Integer division drops leftovers: 100 pixels in 3 columns gives frames 33 wide at 0, 33 and 66,
// and the last column belongs to no frame.
SkinDescription DataGenerator::describe(const ResourceRow& row, int32_t scale) {
    // The twin's record counts its own pixels: the engine divides them by the art scale again.
    const int32_t s = scale;
    SkinDescription description;
    description.width = row.width * s;
    description.height = row.height * s;
    description.bHasAlpha = DataFiles::endsWith(row.name, ".tga");
    if (!row.bHasFrames) {
        SkinFrame whole;
        whole.width = description.width;
        whole.height = description.height;
        description.frames.push_back(whole);
        return description;
    }
    const int32_t cw = row.width / row.columns, ch = row.height / row.rows;
    for (int32_t r = 0; r < row.rows; ++r)
        for (int32_t c = 0; c < row.columns; ++c) {
            SkinFrame frame;
            frame.left = c * cw * s;
            frame.top = r * ch * s;
            frame.width = cw * s;
            frame.height = ch * s;
            const size_t index = description.frames.size();
            // Per-frame adjustments are indexed in the same row-by-row order the frames are
            // pushed, so frameAdjusts needs at least rows x columns entries when given. They are
            // scaled by s like the rectangles.
            frame.originAdjustX = s * (row.frameAdjusts.empty() ? row.originAdjustX : row.frameAdjusts[index].first);
            frame.originAdjustY = s * (row.frameAdjusts.empty() ? row.originAdjustY : row.frameAdjusts[index].second);
            description.frames.push_back(frame);
        }
    return description;
}

bool DataGenerator::stage(const ResourceRow& row, const std::string& stageFolder, Staged& out) const {
    const fs::path normal = fs::path(stageFolder) / row.archive / row.name;
    const fs::path twin = fs::path(stageFolder) / (row.archive + kTwinSuffix) / row.name;
    if (row.isImage()) {
        {
            // The inner scope ends the first Stopwatch before the twin is staged, keeping the
            // normal and twin times in separate slots.
            const Stopwatch watch(out.seconds[0]);
            if (!stageImage(row, normal, 1, out)) return false;
        }
        const Stopwatch watch(out.seconds[1]);
        return stageImage(row, twin, kTwinScale, out);
    }
    // Sounds are the same whatever the art's scale: the twin gets the very file.
    {
        const Stopwatch watch(out.seconds[0]);
        if (!stageSound(row, normal, out.error)) return false;
    }
    // The twin is a hard link to the normal file. When linking fails it falls back to an
    // overwriting copy, and code then holds the copy's result.
    std::error_code code;
    fs::create_directories(twin.parent_path(), code);
    fs::create_hard_link(normal, twin, code);
    if (code) fs::copy_file(normal, twin, fs::copy_options::overwrite_existing, code);
    if (code) out.error = "cannot write '" + twin.string() + "'";
    return !code;
}

bool DataGenerator::stageSound(const ResourceRow& row, const fs::path& path, std::string& error) {
    const std::string file = row.kind == "music" ? standin::encodeMusic(row.name, row.bLoop)
                                                 : standin::encodeSound(row.name, row.bLoop);
    if (file.empty()) {
        error = row.name + ": the encoder refused it";
        return false;
    }
    return DataFiles::writeFile(path, file.data(), file.size(), error);
}

bool DataGenerator::picture(const ResourceRow& row, Canvas& out, std::string& error, int32_t scale) const {
    if (row.pattern != "svg") {
        out = draw(row, scale);
        return true;
    }
    return SvgPicture::render((fs::path(artFolder) / row.label).string(), row.width * scale, row.height * scale, out,
                              error);
}

bool DataGenerator::stageImage(const ResourceRow& row, const fs::path& path, int32_t scale, Staged& out) const {
    std::string& error = out.error;
    // The 1 x 1 canvas is only a placeholder until picture replaces it. A thumbnail is made only
    // at scale 1, and only when a contact sheet is wanted.
    Canvas canvas(1, 1, 0u);
    if (!picture(row, canvas, error, scale)) return false;
    if (!contactSheetPath.empty() && scale == 1) out.thumbnail = ContactSheet::thumbnail(canvas);
    std::string image;
    if (DataFiles::endsWith(row.name, ".tga")) {
        image = TgaEncoder::encode(canvas.pixels(), canvas.width(), canvas.height());
    } else {
        UString reason;
        if (!JpegEncoder::encode(reinterpret_cast<const uint8_t*>(canvas.pixels()), canvas.width(), canvas.height(), 4,
                                 false, kJpegQuality, image, reason)) {
            error = row.name + ": " + wideToUtf8(reason);
            return false;
        }
    }
    // An empty encoding fails even without a reason from the encoder; a reason already in error is
    // kept.
    if (image.empty()) {
        if (error.empty()) error = row.name + ": cannot encode";
        return false;
    }
    // Only rows with frames get an ini file; the others get just the image and its preload record.
    return DataFiles::writeImage(path, image, describe(row, scale), row.bHasFrames, error);
}

bool DataGenerator::stageAll(const ResourceTable& table, const std::string& stageFolder, std::string& error) {
    // Each row writes only its own slot staged[i], and next++ hands out each index once, so the
    // workers share nothing but the counter. A failing row does not stop the others. Errors are
    // read after join in table order, so the first row that failed is reported, not the first
    // failure in time.
    std::vector<Staged> staged(table.rows.size());
    std::atomic<size_t> next{0};
    auto worker = [&]() {
        for (size_t i = next++; i < table.rows.size(); i = next++) stage(table.rows[i], stageFolder, staged[i]);
    };
    // FreeType's library stays on one thread: the fonts are rendered beside the rows.
    std::string fontError;
    FontGlyphMaker maker(faceFolder);
    std::set<std::string> fontArchives;
    // This worker alone touches maker, fontError and fontArchives, which are read only after join.
    // It stops at the first page that fails, with the table line prefixed.
    auto fontWorker = [&]() {
        if (!fonts) return;
        for (const FontRow& row : fonts->rows) {
            // One glyph archive per code page: <archive>.<page>.
            for (const std::string& page : row.codePages) {
                FontRow one = row;
                one.codePages = {page};
                const std::string archive = row.archive + "." + page;
                if (!maker.stage(one, (fs::path(stageFolder) / archive).string(),
                                 (fs::path(stageFolder) / (archive + kTwinSuffix)).string(), fontError)) {
                    fontError = "font line " + std::to_string(row.line) + ": " + fontError;
                    return;
                }
                fontArchives.insert(archive);
            }
        }
    };
    // hardware_concurrency may return 0, hence the floor of 1. With 4 threads the pool holds the
    // font thread and three row threads, and the calling thread is a fourth row worker. With 1
    // thread the calling thread draws every row beside the font thread.
    const unsigned threads = std::max(1u, std::min(kThreads, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    pool.emplace_back(fontWorker);
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();

    // Counters and times are summed on this one thread. A row error returns before font errors are
    // checked and before the font counts are added. Thumbnails join the sheet in table order.
    for (size_t i = 0; i < staged.size(); ++i) {
        const ResourceRow& row = table.rows[i];
        if (!staged[i].error.empty()) {
            error = "line " + std::to_string(row.line) + ": " + staged[i].error;
            return false;
        }
        archives.insert(row.archive);
        ++(row.isImage() ? imageCount : soundCount);
        seconds[0] += staged[i].seconds[0];
        seconds[1] += staged[i].seconds[1];
        if (!contactSheetPath.empty() && row.isImage()) sheet.addThumbnail(row.name, staged[i].thumbnail);
    }
    if (!fontError.empty()) {
        error = fontError;
        return false;
    }
    archives.insert(fontArchives.begin(), fontArchives.end());
    fontTextureCount = maker.textureCount;
    seconds[0] += maker.seconds[0];
    seconds[1] += maker.seconds[1];
    return true;
}

bool DataGenerator::run(const ResourceTable& table, const std::string& stageFolder, const std::string& outFolder,
                        const std::string& wadTool, std::string& error) {
    std::error_code code;
    // The error from remove_all is ignored, so a missing staging folder is fine. archives is
    // cleared so that only this run's archives are packed.
    fs::remove_all(stageFolder, code);
    archives.clear();
    if (!stageAll(table, stageFolder, error)) return false;
    if (!contactSheetPath.empty() && !ContactSheet::writePng(contactSheetPath, sheet.compose(), error)) return false;
    fs::create_directories(outFolder, code);
    // The archives are packed side by side: the twins are the largest, and each packing is one
    // process of its own.
    const Stopwatch watch(packSeconds);
    std::vector<std::pair<pid_t, std::vector<std::string>>> packers;
    // Each normal archive is packed along with its twin, and the set sorts them and drops
    // duplicates. Every packer starts before any is waited on, and the twin suffix decides which
    // count each adds to.
    std::set<std::string> all = archives;
    for (const std::string& archive : archives) all.insert(archive + kTwinSuffix);
    for (const std::string& archive : all) {
        std::vector<std::string> args = {wadTool, "pack", (fs::path(stageFolder) / archive).string(),
                                         (fs::path(outFolder) / archive).string()};
        packers.emplace_back(startTool(args), args);
        ++(DataFiles::endsWith(archive, kTwinSuffix) ? twinCount : archiveCount);
    }
    // Every child is waited for even after a failure, so none is left unreaped; error keeps only
    // the first failure's reason.
    bool packed = true;
    for (const auto& [child, args] : packers) {
        std::string reason;
        if (!waitTool(child, args, reason) && packed) {
            error = reason;
            packed = false;
        }
    }
    return packed;
}
