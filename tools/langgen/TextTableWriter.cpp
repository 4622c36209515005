// TextTableWriter: the generated C++ of the language tables.
#include "TextTableWriter.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

TextTableWriter::TextTableWriter(const TextTableSource& source_) : source(source_) {}

std::u32string TextTableWriter::resolvedText(int32_t language, int32_t index) const {
    const TextTableSource::Row& row = source.row(language, index);
    if (row.kind == TextTableSource::RowKind::Text) return row.text;
    if (language != 0) return resolvedText(0, index);
    std::u32string marker = U"[";
    for (char c : source.names()[index]) marker += static_cast<char32_t>(c);
    return marker + U"]";
}

bool TextTableWriter::isPending(int32_t language, int32_t index) const {
    return source.row(language, index).kind == TextTableSource::RowKind::Pending;
}

int32_t TextTableWriter::pendingCount(int32_t language) const {
    int32_t count = 0;
    for (int32_t i = 0; i < TextTableSource::kNumStrings; ++i)
        if (isPending(language, i)) ++count;
    return count;
}

std::string TextTableWriter::wideLiteral(const std::u32string& text) {
    std::string out = "L\"";
    bool lastWasHexEscape = false;
    for (char32_t c : text) {
        const bool printable = c >= 0x20 && c < 0x7F;
        const bool hexDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (printable) {
            // A hex escape would swallow a following hex digit: close the literal and open the next.
            if (lastWasHexEscape && hexDigit) out += "\" L\"";
            if (c == '\\' || c == '"') out += '\\';
            if (c == '?') out += "\\?";   // never a trigraph
            else out += static_cast<char>(c);
            lastWasHexEscape = false;
        } else {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\x%X", static_cast<unsigned>(c));
            out += buf;
            lastWasHexEscape = true;
        }
    }
    out += "\"";
    return out;
}

std::string TextTableWriter::idsHeader() const {
    std::ostringstream out;
    out << "// Generated from project_language/data/identifiers.tsv; do not edit.\n"
        << "#pragma once\n\n#include <cstdint>\n\n"
        << "constexpr int32_t NUMSTRINGS = " << TextTableSource::kNumStrings << ";\n"
        << "constexpr int32_t NUMLANGUAGES = " << TextTableSource::kNumLanguages << ";\n\n"
        << "enum TextId : int32_t {\n";
    const std::vector<std::string>& names = source.names();
    for (size_t i = 0; i < names.size(); ++i) out << "    TXT_" << names[i] << " = " << i << ",\n";
    out << "};\n";
    return out.str();
}

std::string TextTableWriter::tablesSource() const {
    const int32_t numLanguages = TextTableSource::kNumLanguages;
    const int32_t numStrings = TextTableSource::kNumStrings;
    std::ostringstream out;
    out << "// Generated from project_language/data/*.tsv; do not edit.\n"
        << "#include \"TextTables.h\"\n\nnamespace {\n\n";

    // Every distinct text once, numbered in order of first use (English first).
    std::map<std::u32string, int32_t> pool;
    std::vector<std::vector<int32_t>> slot(numLanguages, std::vector<int32_t>(numStrings));
    for (int32_t l = 0; l < numLanguages; ++l)
        for (int32_t i = 0; i < numStrings; ++i) {
            const std::u32string text = resolvedText(l, i);
            auto found = pool.find(text);
            if (found == pool.end()) {
                const int32_t id = static_cast<int32_t>(pool.size());
                found = pool.emplace(text, id).first;
                out << "const wchar_t s" << id << "[] = " << wideLiteral(text) << ";\n";
            }
            slot[l][i] = found->second;
        }
    out << "\n";
    for (int32_t l = 0; l < numLanguages; ++l) {
        out << "const wchar_t* const texts_" << TextTableSource::kIsoCodes[l] << "[NUMSTRINGS] = {\n";
        for (int32_t i = 0; i < numStrings; ++i) out << "    s" << slot[l][i] << ",\n";
        out << "};\n\n";
    }
    out << "}  // namespace\n\n";

    out << "const wchar_t* const* const TextTables::texts[NUMLANGUAGES] = {";
    for (int32_t l = 0; l < numLanguages; ++l) out << (l ? ", " : "") << "texts_" << TextTableSource::kIsoCodes[l];
    out << "};\n\n";

    out << "const wchar_t* const TextTables::identifierNames[NUMSTRINGS] = {\n";
    for (const std::string& name : source.names()) out << "    L\"" << name << "\",\n";
    out << "};\n\n";

    out << "const char* const TextTables::isoCodes[NUMLANGUAGES] = {";
    for (int32_t l = 0; l < numLanguages; ++l) out << (l ? ", " : "") << "\"" << TextTableSource::kIsoCodes[l] << "\"";
    out << "};\n\n";

    out << "const int32_t TextTables::pendingCounts[NUMLANGUAGES] = {";
    for (int32_t l = 0; l < numLanguages; ++l) out << (l ? ", " : "") << pendingCount(l);
    out << "};\n\n";

    out << "const bool TextTables::pending[NUMLANGUAGES][NUMSTRINGS] = {\n";
    for (int32_t l = 0; l < numLanguages; ++l) {
        out << "    {";
        for (int32_t i = 0; i < numStrings; ++i) out << (i ? "," : "") << (isPending(l, i) ? 1 : 0);
        out << "},\n";
    }
    out << "};\n";
    return out.str();
}

bool TextTableWriter::writeFile(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << bytes;
        out.close();
        if (!out) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}
