/*
 * Creates a uniquely named temporary folder and makes it the current directory; on destruction it
 * returns to the previous directory and deletes the folder.
 */
#include "game_folder.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vestaro::bench {

GameFolder::GameFolder() : previous_(std::filesystem::current_path()) {
    std::random_device entropy;
    std::mt19937_64 random(entropy());
    // create_directory returns false when the name already exists, so a clash draws a new name.
    // After 100 clashes the constructor throws.
    for (int attempt = 0; attempt < 100 && root_.empty(); ++attempt) {
        std::filesystem::path candidate = std::filesystem::temp_directory_path() /
                                          ("vestaro-bench-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) root_ = std::move(candidate);
    }
    if (root_.empty())
        throw std::runtime_error("cannot make a game folder under " +
                                 std::filesystem::temp_directory_path().string() +
                                 "; check that it exists and is writable");
    std::filesystem::current_path(root_);
}

GameFolder::~GameFolder() {
    std::error_code ignored;
    // The error_code overloads keep the destructor from throwing, and it leaves the folder before
    // removing it.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(root_, ignored);
}

}  // namespace vestaro::bench
