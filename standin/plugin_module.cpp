#include "plugin_module.h"

#include <dlfcn.h>

#include <string>

namespace vestaro::standin {
namespace {

std::string loaderMessage() {
    const char* message = dlerror();
    return message != nullptr ? message : "no reason given";
}

}  // namespace

PluginModule::PluginModule(const std::filesystem::path& path) {
    dlerror();
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr)
        throw PluginModuleError(path.string() + ": the module cannot be loaded (" + loaderMessage() +
                                "); build the vestaro_module target or pass --module PATH");

    const auto resolve = [&](const char* name) {
        dlerror();
        void* symbol = dlsym(handle_, name);
        if (symbol == nullptr) {
            const std::string reason = loaderMessage();
            dlclose(handle_);
            handle_ = nullptr;
            throw PluginModuleError(path.string() + ": the module has no export \"" + name +
                                    "\" (" + reason + "); use a vestaro module built from this "
                                    "project");
        }
        return symbol;
    };
    void* version = resolve("linkVersion");
    void* initFinished = resolve("onInitFinished");
    void* frame = resolve("onFrame");
    void* comment = resolve("onComment");

    linkVersion_ = static_cast<const std::int32_t*>(version);
    if (*linkVersion_ != expectedLinkVersion) {
        const std::int32_t found = *linkVersion_;
        dlclose(handle_);
        handle_ = nullptr;
        throw PluginModuleError(path.string() + ": the module's linkVersion reads " +
                                std::to_string(found) + ", not " +
                                std::to_string(expectedLinkVersion) +
                                "; use a module built for this host");
    }
    // POSIX lets a data pointer from dlsym stand for a function.
    onInitFinished_ = reinterpret_cast<void (*)()>(initFinished);
    onFrame_ = reinterpret_cast<void (*)(std::int32_t)>(frame);
    onComment_ = reinterpret_cast<bool (*)(const char*, const char*)>(comment);
}

PluginModule::~PluginModule() {
    if (handle_ != nullptr) dlclose(handle_);
}

}  // namespace vestaro::standin
