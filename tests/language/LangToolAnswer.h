// What the language tool answers to one command line: its exit status and both outputs.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "LangTool.h"

namespace langtooltest {

struct Answer {
    int status;
    std::string out;
    std::string err;
};

inline Answer ask(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = LangTool::run(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace langtooltest
