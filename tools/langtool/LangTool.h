// LangTool: answers questions about the compiled-in texts for maintainers and tests: a text by
// language and identifier name or index, an identifier's index, a key name by language and input
// code, the pending rows per language and a dump of one language; writes and checks the stored
// Hebrew table from the one in reading order (HebrewTableWriter).
#pragma once

#include <ostream>
#include <string>
#include <vector>

class LangTool {
public:
    // Runs one command; returns the exit status (0 done, 1 unknown language/identifier/code,
    // 2 bad usage).
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // A language by ISO code ("fr") or index ("1"); -1 when there is none.
    static int languageOf(const std::string& text);
    // An identifier by name or index; -1 when there is none.
    static int identifierOf(const std::string& text);
    // A text written as in the data files: \\ \t \n \r escaped, UTF-8.
    static std::string escaped(const wchar_t* text);

private:
    static void usage(std::ostream& err);
};
