/*
 * Runs the mail tool with the process environment and returns its exit code.
 */
#include <iostream>

#include "MailTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return orchard::tools::mail::runMailTool(arguments, orchard::platform::processEnvironment, std::cout, std::cerr);
}
