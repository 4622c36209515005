// langtool: the compiled-in texts from the command line (see LangTool for the commands).
#include <iostream>
#include <string>
#include <vector>

#include "LangTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return LangTool::run(args, std::cout, std::cerr);
}
