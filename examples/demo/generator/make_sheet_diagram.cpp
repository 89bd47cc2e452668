// Writes the labelled picture of a demo body's sheet for docs/drawing-sheets.md.
// Usage: vestaro_sheet_diagram GAME_DIR OUTPUT.svg
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "sheet_diagram.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vestaro_sheet_diagram GAME_DIR OUTPUT.svg\n"
                     "Draws battler set 1's sheet of the game, labelled, into OUTPUT.svg "
                     "(normally docs/drawing-sheets.svg from examples/demo).\n";
        return 2;
    }
    try {
        namespace fs = std::filesystem;
        const fs::path out = argv[2];
        const fs::path temporary = fs::path(out).concat(".new");
        {
            std::ofstream file(temporary, std::ios::binary);
            file << vestaro::demo::gameSheetDiagramSvg(argv[1]);
            if (!file.flush()) throw std::runtime_error("cannot write " + temporary.string());
        }
        fs::rename(temporary, out);
        std::cout << "wrote " << out.string() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "vestaro_sheet_diagram: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
