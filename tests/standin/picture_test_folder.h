// A fresh, empty folder for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace vestaro::standin {

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device random;
        const unsigned long long tag = (static_cast<unsigned long long>(random()) << 32) ^ random();
        path_ = std::filesystem::temp_directory_path() / ("vestaro-pictures-" + std::to_string(tag));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace vestaro::standin
