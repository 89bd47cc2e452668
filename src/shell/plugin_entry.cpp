// The module's face to the host: the exported version word and the three callbacks.
#include <cstdint>
#include <type_traits>

#include "compose/wardrobe_pass.h"
#include "host/host_interface.h"
#include "rules/rule_loader.h"
#include "shell/refresh_triggers.h"
#include "vestaro/host_binding.h"

#if defined(_WIN32)
#define VESTARO_EXPORT __declspec(dllexport)
#else
#define VESTARO_EXPORT __attribute__((visibility("default")))
#endif

namespace {

// Binds the host's table when the module is loaded, before the host calls anything. A host without
// a usable table leaves the plug-in unbound: it then finds no party and paints nothing.
struct HostBindingAtLoad {
    HostBindingAtLoad() noexcept { vestaro::bindHostFromProcess(); }
};
const HostBindingAtLoad hostBindingAtLoad;

}  // namespace

// No exception may reach the host: every callback catches whatever its work throws.
extern "C" {

VESTARO_EXPORT std::int32_t linkVersion = VESTARO_LINK_VERSION;

VESTARO_EXPORT void onInitFinished() {
    try {
        vestaro::inBattle = false;
        vestaro::loadRules();
    } catch (...) {
    }
}

VESTARO_EXPORT void onFrame(std::int32_t sceneCode) {
    try {
        vestaro::battleEntryTrigger(sceneCode, vestaro::applyWardrobe);
    } catch (...) {
    }
}

VESTARO_EXPORT bool onComment(const char* /*text*/, const char* command) {
    try {
        return vestaro::commandTrigger(command, vestaro::applyWardrobe);
    } catch (...) {
        // The pass was started, so the command was ours.
        return !vestaro::isRefreshCommand(command);
    }
}

}  // extern "C"

static_assert(std::is_same_v<decltype(&onInitFinished), VestaroInitFinishedFn>);
static_assert(std::is_same_v<decltype(&onFrame), VestaroFrameFn>);
static_assert(std::is_same_v<decltype(&onComment), VestaroCommentFn>);
