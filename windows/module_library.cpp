/*
 * Loads a module file by absolute path with the platform loader and looks up its exported names. A
 * failed load leaves the handle null and keeps a readable error. unload drops this object's
 * reference, then asks the loader whether the file is still mapped, so a caller can tell if
 * something else keeps it alive; the destructor calls unload.
 */
#include "module_library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace vestaro::loaderhost {

#if defined(_WIN32)

// The path is made absolute once, so the later still-loaded check names the same file whatever the
// working directory is by then.
ModuleLibrary::ModuleLibrary(const std::filesystem::path& file) : file_(std::filesystem::absolute(file)) {
    HMODULE module = LoadLibraryW(file_.c_str());
    if (module == nullptr)
        error_ = "LoadLibrary failed with error " + std::to_string(GetLastError());
    handle_ = module;
}

void* ModuleLibrary::symbol(const char* name) const {
    if (handle_ == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

bool ModuleLibrary::unload() {
    if (handle_ == nullptr) return true;
    FreeLibrary(static_cast<HMODULE>(handle_));
    handle_ = nullptr;
    // FreeLibrary drops one reference; a non-null handle afterwards means another reference still
    // holds the module.
    return GetModuleHandleW(file_.c_str()) == nullptr;
}

#else

ModuleLibrary::ModuleLibrary(const std::filesystem::path& file) : file_(std::filesystem::absolute(file)) {
    handle_ = dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = dlerror();
        error_ = reason != nullptr ? reason : "dlopen failed";
    }
}

void* ModuleLibrary::symbol(const char* name) const {
    return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

bool ModuleLibrary::unload() {
    if (handle_ == nullptr) return true;
    dlclose(handle_);
    handle_ = nullptr;
    // RTLD_NOLOAD yields a handle only if the file is already loaded, and that probe adds a
    // reference, so it is closed again before reporting false.
    void* still = dlopen(file_.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (still == nullptr) return true;
    dlclose(still);
    return false;
}

#endif

ModuleLibrary::~ModuleLibrary() { unload(); }

}  // namespace vestaro::loaderhost
