#include "shell/refresh_triggers.h"

#include <cstddef>

namespace vestaro {

bool inBattle = false;

void battleEntryTrigger(std::int32_t sceneCode, RefreshPass pass) {
    if (inBattle) {
        if (sceneCode != battleSceneCode) inBattle = false;
        return;
    }
    if (sceneCode != battleSceneCode) return;
    // Set before the pass, so the stay in battle counts as handled however the pass ends.
    inBattle = true;
    pass();
}

bool isRefreshCommand(const char* command) noexcept {
    if (command == nullptr) return false;
    // Stops at the first differing byte; the command's zero differs from every byte of the word,
    // so nothing past it is read.
    for (std::size_t i = 0; i < refreshCommand.size(); ++i)
        if (command[i] != refreshCommand[i]) return false;
    return command[refreshCommand.size()] == '\0';
}

bool commandTrigger(const char* command, RefreshPass pass) {
    if (!isRefreshCommand(command)) return true;
    pass();
    return false;
}

}  // namespace vestaro
