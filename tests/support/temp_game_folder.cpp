/*
 * Implements TempGameFolder. The constructor records the current directory, creates a randomly
 * named folder under the temporary directory and changes into it; the destructor undoes both
 * without throwing. addFile and addFolder build paths under that root and create any missing
 * parents. contentOf reads a file back whole, as bytes.
 */
#include "temp_game_folder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vestaro::fake {

TempGameFolder::TempGameFolder() : previous_(std::filesystem::current_path()) {
    std::random_device entropy;
    std::mt19937_64 random(entropy());
    // create_directory returns false when the name already exists, so a clash draws another random
    // number; after 100 clashes root_ is still empty and the throw below follows.
    for (int attempt = 0; attempt < 100 && root_.empty(); ++attempt) {
        std::filesystem::path candidate = std::filesystem::temp_directory_path() /
                                          ("vestaro-game-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) root_ = std::move(candidate);
    }
    if (root_.empty())
        throw std::runtime_error("cannot make a game folder under " +
                                 std::filesystem::temp_directory_path().string() +
                                 "; check that it exists and is writable");
    // The directory changes only once the folder exists, so a throw above leaves the current
    // directory as it was.
    std::filesystem::current_path(root_);
}

TempGameFolder::~TempGameFolder() {
    // The error_code overloads keep the destructor from throwing, for instance when previous_ has
    // gone in the meantime; such failures are dropped.
    std::error_code ignored;
    // Changing back first means the process no longer stands inside root_ when root_ is removed.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(root_, ignored);
}

void TempGameFolder::addFile(const std::filesystem::path& relative, const std::string& content) {
    const std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
    // The stream state is tested after the write, so a failure to open and a failure to write both
    // end in this throw.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void TempGameFolder::addFolder(const std::filesystem::path& relative) {
    std::filesystem::create_directories(root_ / relative);
}

std::string contentOf(const std::filesystem::path& file) {
    // When the file cannot be opened nothing is copied, so an empty string comes back and no error
    // is raised.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace vestaro::fake
