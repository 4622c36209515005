// LangTool: the commands of langtool, read straight from the generated tables.
#include "LangTool.h"

#include <cstring>

#include "HebrewTableWriter.h"
#include "KeyCodes.h"
#include "TextTables.h"
#include "TextUtils.h"

namespace {

// Accepts only 1 to 9 ASCII digits, with no sign, so the value fits in an int. For example, "007"
// gives 7, while "", "-1" and "1234567890" are refused.
bool parseNumber(const std::string& text, int& out) {
    if (text.empty() || text.size() > 9) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

std::string utf8(const wchar_t* text) { return wideToUtf8(UString(text)); }

}  // namespace

int LangTool::languageOf(const std::string& text) {
    int index = -1;
    // Digits always mean an index, never an ISO code. An index too large gives -1 instead of being
    // tried as a code.
    if (parseNumber(text, index)) return index < NUMLANGUAGES ? index : -1;
    for (int l = 0; l < NUMLANGUAGES; ++l)
        if (text == TextTables::isoCodes[l]) return l;
    return -1;
}

int LangTool::identifierOf(const std::string& text) {
    int index = -1;
    // As with languages, text made only of digits is read as an index. Any other text is compared
    // to each identifier name after conversion from UTF-8.
    if (parseNumber(text, index)) return index < NUMSTRINGS ? index : -1;
    const UString name = utf8ToWide(text);
    for (int i = 0; i < NUMSTRINGS; ++i)
        if (name == TextTables::identifierNames[i]) return i;
    return -1;
}

// Backslash is escaped as well, so the output can be read back unambiguously. For example, a tab
// becomes the two characters "\t" and a backslash becomes "\\".
std::string LangTool::escaped(const wchar_t* text) {
    UString out;
    for (const wchar_t* p = text; *p; ++p) {
        if (*p == L'\\') out += L"\\\\";
        else if (*p == L'\t') out += L"\\t";
        else if (*p == L'\n') out += L"\\n";
        else if (*p == L'\r') out += L"\\r";
        else out += *p;
    }
    return wideToUtf8(out);
}

void LangTool::usage(std::ostream& err) {
    err << "usage: langtool text <language> <NAME|index>   the text of an identifier\n"
           "       langtool index <NAME>                   the index of an identifier\n"
           "       langtool key <language> <code>          the name of input code 0..455\n"
           "       langtool pending                        rows not written yet, per language\n"
           "       langtool dump <language>                every row: index, NAME, text\n"
           "       langtool hebrew <reading.tsv> <he.tsv>  writes the stored Hebrew rows from reading order\n"
           "       langtool hebrew-check <reading.tsv> <he.tsv>  whether he.tsv is what the reading file gives\n"
           "a language is its ISO code (en fr de it es ru he el ro pt pl) or its index 0..10\n";
}

// Commands match on both name and exact argument count. A right name with the wrong count falls
// through to usage and exit status 2.
int LangTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::string command = args.empty() ? std::string() : args[0];
    const size_t count = args.size();
    if (command == "pending" && count == 1) {
        for (int l = 0; l < NUMLANGUAGES; ++l) out << TextTables::isoCodes[l] << '\t' << TextTables::pendingCounts[l] << '\n';
        return 0;
    }
    if (command == "hebrew" && count == 3) return HebrewTableWriter::write(args[1], args[2], out, err);
    if (command == "hebrew-check" && count == 3) return HebrewTableWriter::check(args[1], args[2], out, err);
    if (command == "index" && count == 2) {
        const int index = identifierOf(args[1]);
        if (index < 0) {
            err << "langtool: unknown identifier '" << args[1] << "'\n";
            return 1;
        }
        out << index << '\n';
        return 0;
    }
    // The language argument is parsed once and shared by these three commands.
    if ((command == "text" && count == 3) || (command == "key" && count == 3) || (command == "dump" && count == 2)) {
        const int language = languageOf(args[1]);
        if (language < 0) {
            err << "langtool: unknown language '" << args[1] << "'\n";
            return 1;
        }
        const wchar_t* const* texts = TextTables::texts[language];
        if (command == "text") {
            const int index = identifierOf(args[2]);
            if (index < 0) {
                err << "langtool: unknown identifier '" << args[2] << "'\n";
                return 1;
            }
            out << escaped(texts[index]) << '\n';
            return 0;
        }
        if (command == "key") {
            int code = -1;
            // An input outside the range KeyCodes::isValid accepts is refused before the key names
            // are built.
            if (!parseNumber(args[2], code) || !KeyCodes::isValid(code)) {
                err << "langtool: no input code '" << args[2] << "' (0.." << KeyCodes::KEY_COUNT - 1 << ")\n";
                return 1;
            }
            UString names[KeyCodes::KEY_COUNT];
            // Every key name is built from this language's texts through the callback. A name that
            // does not resolve to an identifier gives an empty string, and only the requested code
            // is printed.
            KeyCodes::fillKeyNames(names, [texts](const wchar_t* identifier) {
                const int index = identifierOf(utf8(identifier));
                return UString(index < 0 ? L"" : texts[index]);
            });
            out << escaped(names[code].c_str()) << '\n';
            return 0;
        }
        for (int i = 0; i < NUMSTRINGS; ++i) {
            out << i << '\t' << utf8(TextTables::identifierNames[i]) << '\t'
                << (TextTables::pending[language][i] ? std::string("{pending}") : escaped(texts[i])) << '\n';
        }
        return 0;
    }
    // Reached for any unknown command or a wrong argument count.
    usage(err);
    return 2;
}
