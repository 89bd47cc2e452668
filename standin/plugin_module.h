// A plug-in module loaded as the host loads it: by path, its exports resolved by name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>

namespace vestaro::standin {

// A module that cannot be loaded or lacks an export; the message names the file, the export and
// the loader's own words.
class PluginModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::int32_t expectedLinkVersion = 3;

class PluginModule {
public:
    // Loads the module and resolves linkVersion, onInitFinished, onFrame and onComment; the
    // module binds to the host table published at that moment.
    explicit PluginModule(const std::filesystem::path& path);
    ~PluginModule();  // unloads the module

    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;
    PluginModule(PluginModule&&) = delete;
    PluginModule& operator=(PluginModule&&) = delete;

    std::int32_t linkVersion() const { return *linkVersion_; }
    void initFinished() const { onInitFinished_(); }
    void frame(std::int32_t sceneCode) const { onFrame_(sceneCode); }
    bool comment(const char* text, const char* command) const { return onComment_(text, command); }

private:
    void* handle_ = nullptr;
    const std::int32_t* linkVersion_ = nullptr;
    void (*onInitFinished_)() = nullptr;
    void (*onFrame_)(std::int32_t) = nullptr;
    bool (*onComment_)(const char*, const char*) = nullptr;
};

}  // namespace vestaro::standin
