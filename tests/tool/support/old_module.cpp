// A module built for another version of the host's plug-in interface.
#include <cstdint>

extern "C" {
__attribute__((visibility("default"))) std::int32_t linkVersion = 2;
__attribute__((visibility("default"))) void onInitFinished() {}
__attribute__((visibility("default"))) void onFrame(std::int32_t) {}
__attribute__((visibility("default"))) bool onComment(const char*, const char*) { return true; }
}
