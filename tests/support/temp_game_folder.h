// A temporary game folder that is the current directory while it lives.
#pragma once

#include <filesystem>
#include <string>

namespace vestaro::fake {

// Makes a fresh, uniquely named folder under the system's temporary folder and changes into it;
// the destructor changes back to the previous directory and removes the folder with its contents.
class TempGameFolder {
public:
    TempGameFolder();
    ~TempGameFolder();
    TempGameFolder(const TempGameFolder&) = delete;
    TempGameFolder& operator=(const TempGameFolder&) = delete;

    const std::filesystem::path& path() const { return root_; }

    // Writes a file at a path relative to the folder (forward slashes), making parent folders.
    void addFile(const std::filesystem::path& relative, const std::string& content = {});
    void addFolder(const std::filesystem::path& relative);

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

// The bytes of a file a test wrote or a run left; empty when it cannot be read.
std::string contentOf(const std::filesystem::path& file);

}  // namespace vestaro::fake
