/*
 * Hands the arguments after the program name to runLevelsTool, returning its status.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "LevelsTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return orchard::tools::runLevelsTool(args, std::cout, std::cerr);
}
