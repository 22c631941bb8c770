/*
 * Hands the arguments after the program name to RunGenerateCommand and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "GenerateRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return veltrano::RunGenerateCommand(args, std::cout, std::cerr);
}
