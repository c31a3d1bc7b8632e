// orvanel-defaults: the product's settings from a terminal (see Settings/DefaultsCommand.h).

#include "Paths/ProductPaths.h"
#include "Settings/DefaultsCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Leaves out argv[0], the program's own name.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Both texts are printed only once the command has ended, and its status becomes the exit
    // code.
    const DefaultsCommand::Outcome outcome = DefaultsCommand::run(arguments, ProductPaths::configFolder());
    std::cout << outcome.out;
    std::cerr << outcome.err;
    return outcome.status;
}
