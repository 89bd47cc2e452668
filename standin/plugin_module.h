// A plug-in module loaded as a host loads it: by path, its exports resolved by name. The one
// loader of the project: the vestaro tool, the tests and the loader host all use it, with
// LoadLibrary and GetProcAddress on Windows and dlopen and dlsym elsewhere.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "vestaro/host_binding.h"

namespace vestaro::standin {

// A module that cannot be loaded or lacks an export; the message names the file, the export and
// the loader's own words.
class PluginModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PluginModule {
public:
    // Loads the module and resolves linkVersion, onInitFinished, onFrame and onComment; the
    // module binds to the host table published at that moment. Throws PluginModuleError, with
    // the module unloaded again, when the file cannot be loaded, lacks one of the four exports or
    // holds another link version than VESTARO_LINK_VERSION.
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

    // The address of any name the module exports, or null: for checking what else it exports.
    void* exportedAddress(const char* name) const;

    // Unloads the module at once; true when it is gone from the process afterwards. The
    // callbacks must not be called after this.
    bool unload();

private:
    std::filesystem::path path_;
    void* handle_ = nullptr;
    const std::int32_t* linkVersion_ = nullptr;
    VestaroInitFinishedFn onInitFinished_ = nullptr;
    VestaroFrameFn onFrame_ = nullptr;
    VestaroCommentFn onComment_ = nullptr;
};

}  // namespace vestaro::standin
