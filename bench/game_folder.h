// A temporary game folder that is the current directory while it lives, as a host runs its game.
#pragma once

#include <filesystem>

namespace vestaro::bench {

// Makes a fresh, uniquely named folder under the system's temporary folder and changes into it; the
// destructor changes back and removes the folder with everything in it.
class GameFolder {
public:
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::filesystem::path& path() const { return root_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

}  // namespace vestaro::bench
