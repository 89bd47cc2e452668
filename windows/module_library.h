// The module file, loaded as a host loads it: LoadLibrary and GetProcAddress on Windows, dlopen and
// dlsym elsewhere.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>

namespace vestaro::loaderhost {

class ModuleLibrary {
public:
    // Loads the file; loaded() tells whether that worked, and error() why not.
    explicit ModuleLibrary(const std::filesystem::path& file);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // The address of an exported name, or null.
    void* symbol(const char* name) const;

    // An exported function as the type the caller gives.
    template <typename Function>
    Function function(const char* name) const {
        void* address = symbol(name);
        Function callable = nullptr;
        static_assert(sizeof callable == sizeof address);
        std::memcpy(&callable, &address, sizeof callable);
        return callable;
    }

    // Unloads the module; true when it is gone from the process afterwards.
    bool unload();

private:
    std::filesystem::path file_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace vestaro::loaderhost
