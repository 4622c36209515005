// HebrewTableWriter: makes the stored Hebrew table (he.tsv) from the one written in reading order
// (he.reading.tsv), row by row, and checks that the two agree. Refuses a reading file with any
// fault rather than write a table that is silently wrong.
#pragma once

#include <ostream>
#include <string>
#include <vector>

class HebrewTableWriter {
public:
    // The stored file's bytes from the reading file's bytes. Rows 202-1699 must all be there, in
    // identifier order; {english}, {pending} and empty rows pass through. False with every fault
    // (as "<file>:<line>: <what>") when the reading file cannot be stored.
    static bool convert(const std::string& readingBytes, std::string& storedBytes, std::vector<std::string>& faults,
                        const std::string& readingName = "he.reading.tsv");

    // langtool hebrew: writes the stored file (only when the whole reading file converts).
    static int write(const std::string& readingPath, const std::string& storedPath, std::ostream& out, std::ostream& err);
    // langtool hebrew-check: 0 when the stored file is what the reading file gives, else names the
    // first row that differs. Without a reading file it passes only while rows are still pending.
    static int check(const std::string& readingPath, const std::string& storedPath, std::ostream& out, std::ostream& err);

    static constexpr int kFirstRow = 202;   // the rows before are the special keys and key names
};
