// HebrewTableWriter: the reading-order file to the stored file, and the agreement check.
#include "HebrewTableWriter.h"

#include <map>

#include "Folders.h"
#include "HebrewStorageOrder.h"
#include "LangTool.h"
#include "SafeFileWriter.h"
#include "TextTableSource.h"
#include "TextTables.h"

namespace {

// Index of the Hebrew texts in TextTables::texts, used here only to take the language's own name
// for the stored header.
constexpr int kHebrew = 6;

// Reads the whole file as raw bytes; the UTF-8 path is widened for readWholeFile, and the bytes
// are copied unchanged into a string.
bool readFile(const std::string& path, std::string& bytes) {
    std::vector<uint8_t> raw;
    if (!readWholeFile(utf8ToWide(path), raw)) return false;
    bytes.assign(raw.begin(), raw.end());
    return true;
}

// Empty lines and lines starting with '#' are not rows. The stored header starts with '#', so it
// is skipped too when the stored file is read back.
bool isRowLine(const std::string& line) { return !line.empty() && line[0] != '#'; }

// The header takes the language name from the compiled Hebrew table, so it changes when that row
// changes. It states the row range kFirstRow to NUMSTRINGS - 1.
std::string storedHeader() {
    return "# " + wideToUtf8(TextTables::texts[kHebrew][TXT_LANGUAGENAME]) + ": rows " +
           std::to_string(HebrewTableWriter::kFirstRow) + "-" + std::to_string(NUMSTRINGS - 1) + ".\n";
}

}  // namespace

// Each row is checked in turn against `expected`, the index of the next identifier. A row that
// passes is reordered and appended to `stored`. Problems are collected rather than stopping the
// walk, so a single run reports every fault.
bool HebrewTableWriter::convert(const std::string& readingBytes, std::string& storedBytes,
                                std::vector<std::string>& faults, const std::string& readingName) {
    // Lookup from identifier name to index, built once per call instead of searching the table for
    // each row.
    std::map<std::string, int> indexOfName;
    for (int i = 0; i < NUMSTRINGS; ++i) indexOfName[wideToUtf8(TextTables::identifierNames[i])] = i;
    // `faults` may already hold entries from the caller, so success is judged only by whether this
    // call added any.
    const size_t faultsBefore = faults.size();
    std::string stored = storedHeader();
    int expected = kFirstRow;
    const std::vector<std::string> lines = TextTableSource::splitLines(readingBytes);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (!isRowLine(line)) continue;
        const std::string where = readingName + ":" + std::to_string(n + 1) + ": ";
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            faults.push_back(where + "expected <NAME><tab><text>");
            continue;
        }
        const std::string name = line.substr(0, tab);
        const std::string field = line.substr(tab + 1);
        const auto found = indexOfName.find(name);
        if (found == indexOfName.end()) {
            faults.push_back(where + "unknown identifier " + name);
            continue;
        }
        // Rows below kFirstRow are kept in a separate file and are refused here.
        if (found->second < kFirstRow) {
            faults.push_back(where + name + " is a key row; it belongs in he-keys.tsv");
            continue;
        }
        // Example: if `expected` is 205 and the row is 207, it reports missing rows but still
        // accepts the row and moves `expected` to 208, so one gap gives one fault. If the row is
        // 203, it reports the row as out of order or duplicated, skips it and leaves `expected` at
        // 205.
        if (found->second != expected) {
            const std::string wanted = expected < NUMSTRINGS ? wideToUtf8(TextTables::identifierNames[expected]) : "the end";
            faults.push_back(where + "expected " + wanted + " here, found " + name +
                             (found->second > expected ? " (rows missing before it)" : " (out of order or given twice)"));
            if (found->second < expected) continue;
        }
        expected = found->second + 1;
        // These markers are copied verbatim, with no decoding or reordering.
        if (field == "{english}" || field == "{pending}") {
            stored += name + "\t" + field + "\n";
            continue;
        }
        std::u32string decoded;
        std::string why;
        if (!TextTableSource::decodeField(field, decoded, why)) {
            faults.push_back(where + name + ": " + why);
            continue;
        }
        UString result;
        // Each decoded code point is narrowed to wchar_t, then put into stored (display) order.
        if (!HebrewStorageOrder::store(UString(decoded.begin(), decoded.end()), result, why)) {
            faults.push_back(where + name + ": " + why);
            continue;
        }
        // Escaping keeps tabs and newlines in the stored text from breaking the one-row-per-line
        // layout.
        stored += name + "\t" + LangTool::escaped(result.c_str()) + "\n";
    }
    // Rows missing from the end are reported once, naming the first missing identifier and its
    // index.
    if (expected < NUMSTRINGS)
        faults.push_back(readingName + ": the rows from " + wideToUtf8(TextTables::identifierNames[expected]) +
                         " (" + std::to_string(expected) + ") on are missing");
    // On any fault `storedBytes` is left untouched, so no partial table is produced.
    if (faults.size() != faultsBefore) return false;
    storedBytes = stored;
    return true;
}

namespace {

// The stored bytes that the reading file's bytes give; false with every fault printed.
bool convertPrinting(const std::string& reading, const std::string& readingPath, std::string& stored, std::ostream& err) {
    std::vector<std::string> faults;
    if (HebrewTableWriter::convert(reading, stored, faults, readingPath)) return true;
    for (const std::string& fault : faults) err << fault << "\n";
    return false;
}

}  // namespace

// Every failure returns 1. The stored file is written only after the whole reading file converts,
// so a faulty reading file leaves it as it was.
int HebrewTableWriter::write(const std::string& readingPath, const std::string& storedPath, std::ostream& out,
                             std::ostream& err) {
    std::string reading;
    if (!readFile(readingPath, reading)) {
        err << "langtool: cannot read " << readingPath << "\n";
        return 1;
    }
    std::string stored;
    if (!convertPrinting(reading, readingPath, stored, err)) {
        err << "langtool: " << storedPath << " left as it was\n";
        return 1;
    }
    int error = 0;
    if (!SafeFileWriter::writeFile(utf8ToWide(storedPath), stored.data(), stored.size(), &error)) {
        err << "langtool: cannot write " << storedPath << " (error " << error << ")\n";
        return 1;
    }
    out << "wrote " << storedPath << "\n";
    return 0;
}

int HebrewTableWriter::check(const std::string& readingPath, const std::string& storedPath, std::ostream& out,
                             std::ostream& err) {
    // The stored file is read first because its pending rows decide the outcome when there is no
    // reading file.
    std::string stored;
    if (!readFile(storedPath, stored)) {
        err << "langtool: cannot read " << storedPath << "\n";
        return 1;
    }
    const std::vector<std::string> storedLines = TextTableSource::splitLines(stored);
    std::string reading;
    if (!readFile(readingPath, reading)) {
        int pending = 0;
        for (const std::string& line : storedLines)
            if (isRowLine(line) && line.size() > 10 && line.compare(line.size() - 10, 10, "\t{pending}") == 0) ++pending;
        if (pending > 0) {
            out << "no " << readingPath << " yet; " << storedPath << " still has " << pending << " pending rows\n";
            return 0;
        }
        err << "langtool: no " << readingPath << ", yet " << storedPath << " has no pending row left to excuse it\n";
        return 1;
    }
    std::string expected;
    if (!convertPrinting(reading, readingPath, expected, err)) return 1;
    const std::vector<std::string> expectedLines = TextTableSource::splitLines(expected);
    // Compares line by line up to the longer of the two files, header included. A line past the
    // end of either file shows as "(nothing)". Only the first difference is reported.
    for (size_t n = 0; n < std::max(expectedLines.size(), storedLines.size()); ++n) {
        const std::string want = n < expectedLines.size() ? expectedLines[n] : "(nothing)";
        const std::string have = n < storedLines.size() ? storedLines[n] : "(nothing)";
        if (want == have) continue;
        // A line with no tab, such as the header or "(nothing)", is named in full.
        const std::string row = want.substr(0, want.find('\t'));
        err << storedPath << ":" << n + 1 << ": " << row << " differs from " << readingPath
            << " (run langtool hebrew to write it)\n  expected: " << want << "\n  found:    " << have << "\n";
        return 1;
    }
    out << storedPath << " agrees with " << readingPath << "\n";
    return 0;
}
