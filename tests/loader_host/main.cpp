// The loader host: a host program that loads the built module from a file, exports its host table
// and plays a small game, on Windows as on Linux, so that the two builds can be compared.
//
//   vestaro_loader_host make-game FOLDER     writes the test game into FOLDER
//   vestaro_loader_host run MODULE DUMP      plays the test game in the current directory with the
//                                            module file MODULE; writes the pose images to DUMP
// Exit status: 0 when every check passed, 1 when a check failed, 2 on wrong use or a file error.
#include <exception>
#include <iostream>
#include <string>

#include "host_table_export.h"
#include "module_run.h"
#include "test_game.h"

namespace {

int usage() {
    std::cerr << "usage: vestaro_loader_host make-game FOLDER\n"
                 "       vestaro_loader_host run MODULE DUMP   (in the game folder)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "make-game" && argc == 3) {
            vestaro::loaderhost::writeTestGameFolder(argv[2]);
            return 0;
        }
        if (command == "run" && argc == 4)
            return vestaro::loaderhost::runModule(argv[2], argv[3], std::cout,
                                                  [](const VestaroHostTable& table, std::ostream&) {
                                                      vestaro::standin::publishHostTable(table);
                                                      return true;
                                                  }) == 0
                       ? 0
                       : 1;
        return usage();
    } catch (const std::exception& error) {
        std::cerr << "vestaro_loader_host: " << error.what() << "\n";
        return 2;
    }
}
