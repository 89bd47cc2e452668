// Draws the demo game's pose sheets and writes them as 8-bit palette PNG files.
// Usage: vestaro_demo_generator OUTPUT_DIR
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "demo_sheets.h"
#include "png_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr
            << "usage: vestaro_demo_generator OUTPUT_DIR\n"
               "Draws the demo game's pose sheets into OUTPUT_DIR (normally examples/demo/BattleCharSet).\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            std::cerr << "vestaro_demo_generator: cannot create the folder " << folder << ": "
                      << error.message() << "; check the path and its permissions.\n";
            return 1;
        }
        for (const vestaro::demo::DemoSheet& sheet : vestaro::demo::makeDemoSheets()) {
            const std::filesystem::path file = folder / (sheet.name + ".png");
            std::string problem;
            if (!vestaro::standin::writePalettePng(file, sheet.picture, problem)) {
                std::cerr << "vestaro_demo_generator: cannot write " << file << ": " << problem << "\n";
                return 1;
            }
            std::cout << "wrote " << file.string() << "\n";
        }
    } catch (const std::exception& error) {
        std::cerr << "vestaro_demo_generator: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
