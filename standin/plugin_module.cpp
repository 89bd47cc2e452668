/*
 * Loads a plug-in module by path through the platform loader, resolves its four required exports
 * and checks its link version before any callback is stored. The platform helpers (open, look up,
 * close, still-loaded check and last error text) come in one set per platform and serve the
 * constructor, exportedAddress and unload. The handle is the only shared state: unload closes it
 * and sets it to null, so the destructor and the constructor's failure paths can both call it. On
 * each failure the constructor unloads before throwing, so the handle never outlives the error.
 */
#include "plugin_module.h"

#include <cstring>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace vestaro::standin {
namespace {

// The platform's side: open, look up, close, and whether a module is still in the process.
#if defined(_WIN32)
std::string lastError() {
    // The code is read before any other call can overwrite it.
    const DWORD code = GetLastError();
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 && text != nullptr ? std::string(text, length) : std::string();
    if (text != nullptr) LocalFree(text);
    // Trailing newlines, carriage returns and periods are stripped so the text fits inside the
    // parenthesised message the constructor builds.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return (message.empty() ? "no reason given" : message) + " (Windows error " + std::to_string(code) + ")";
}

void* openModule(const std::filesystem::path& path) { return LoadLibraryW(path.c_str()); }

void* lookUp(void* handle, const char* name) {
    // A data export or a function alike: GetProcAddress gives an address either way.
    const FARPROC address = GetProcAddress(static_cast<HMODULE>(handle), name);
    void* pointer = nullptr;
    static_assert(sizeof pointer == sizeof address);
    std::memcpy(&pointer, &address, sizeof pointer);
    return pointer;
}

void closeModule(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }

bool stillLoaded(const std::filesystem::path& path) { return GetModuleHandleW(path.c_str()) != nullptr; }
#else
std::string lastError() {
    const char* message = dlerror();
    return message != nullptr ? message : "no reason given";
}

void* openModule(const std::filesystem::path& path) {
    // Clearing dlerror first means lastError reports this call's failure, not an older one.
    dlerror();
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* lookUp(void* handle, const char* name) {
    // Clears any stale error, so that after a null result lastError speaks of this lookup.
    dlerror();
    return dlsym(handle, name);
}

void closeModule(void* handle) { dlclose(handle); }

bool stillLoaded(const std::filesystem::path& path) {
    // RTLD_NOLOAD gives a handle only if the module is already in the process; that handle adds a
    // reference, so it is closed again at once.
    void* still = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (still == nullptr) return false;
    dlclose(still);
    return true;
}
#endif

// A function export as the type the caller gives: the platforms hand out one address type.
template <typename Function>
Function asFunction(void* address) {
    Function function = nullptr;
    static_assert(sizeof function == sizeof address);
    // The address bits are copied rather than cast, since a data pointer does not portably convert
    // to a function pointer; the static_assert makes the sizes agree.
    std::memcpy(&function, &address, sizeof function);
    return function;
}

}  // namespace

PluginModule::PluginModule(const std::filesystem::path& path) : path_(path) {
    // The preferred-separator form is only for messages; path_ keeps the path as given for loading
    // and for the still-loaded check.
    const std::string shown = std::filesystem::path(path).make_preferred().string();
    handle_ = openModule(path_);
    if (handle_ == nullptr)
        throw PluginModuleError(shown + ": the module cannot be loaded (" + lastError() +
                                "); build the vestaro_module target or pass --module PATH");

    const auto resolve = [&](const char* name) {
        void* symbol = lookUp(handle_, name);
        if (symbol == nullptr) {
            // The reason is taken before unload, whose close call could replace the loader's last
            // error.
            const std::string reason = lastError();
            unload();
            throw PluginModuleError(shown + ": the module has no export \"" + name +
                                    "\" (" + reason + "); use a vestaro module built from this "
                                    "project");
        }
        return symbol;
    };
    void* version = resolve("linkVersion");
    void* initFinished = resolve("onInitFinished");
    void* frame = resolve("onFrame");
    void* comment = resolve("onComment");

    // linkVersion is a data export: its address points at the int32 value, read here while the
    // module is loaded.
    linkVersion_ = static_cast<const std::int32_t*>(version);
    if (*linkVersion_ != VESTARO_LINK_VERSION) {
        const std::int32_t found = *linkVersion_;
        unload();
        throw PluginModuleError(shown + ": the module's linkVersion reads " +
                                std::to_string(found) + ", not " +
                                std::to_string(VESTARO_LINK_VERSION) +
                                "; use a module built for this host");
    }
    onInitFinished_ = asFunction<VestaroInitFinishedFn>(initFinished);
    onFrame_ = asFunction<VestaroFrameFn>(frame);
    onComment_ = asFunction<VestaroCommentFn>(comment);
}

PluginModule::~PluginModule() { unload(); }

void* PluginModule::exportedAddress(const char* name) const {
    return handle_ != nullptr ? lookUp(handle_, name) : nullptr;
}

bool PluginModule::unload() {
    if (handle_ == nullptr) return true;
    closeModule(handle_);
    handle_ = nullptr;
    // True only when closing dropped the last reference; a module also loaded elsewhere in the
    // process stays, giving false.
    return !stillLoaded(path_);
}

}  // namespace vestaro::standin
