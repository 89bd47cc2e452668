// The adapter host: the loader host's game played by a program that exports no host table, as an
// engine not built for Vestaro is. It loads a host adapter first, which exports the table, then the
// module, which must find the table in the adapter.
//
//   vestaro_adapter_host ADAPTER MODULE DUMP   plays the test game in the current directory (made by
//                                              vestaro_loader_host make-game); writes the pose
//                                              images to DUMP
// Exit status: 0 when every check passed, 1 when a check failed, 2 on wrong use or a file error.
#include <exception>
#include <iostream>
#include <ostream>
#include <string>

#include "adapter_library.h"
#include "module_run.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: vestaro_adapter_host ADAPTER MODULE DUMP   (in the game folder)\n";
        return 2;
    }
    try {
        const std::string adapter = argv[1];
        const int failed = vestaro::loaderhost::runModule(
            argv[2], argv[3], std::cout, [&](const VestaroHostTable& table, std::ostream& log) {
                const std::string problem = vestaro::loaderhost::startAdapter(adapter, table);
                if (!problem.empty()) log << "adapter host: " << problem << "\n";
                return problem.empty();
            });
        return failed == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "vestaro_adapter_host: " << error.what() << "\n";
        return 2;
    }
}
