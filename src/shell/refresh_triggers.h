// When the wardrobe pass runs: on entering the battle scene, and on the refresh command.
#pragma once

#include <cstdint>
#include <string_view>

namespace vestaro {

inline constexpr std::int32_t battleSceneCode = 2;
inline constexpr std::string_view refreshCommand = "vestaro_update";

// True from the first battle-scene frame of a stay in battle until a frame of another scene.
// False when the module is loaded.
extern bool inBattle;

// The pass a trigger runs; the plug-in hands in applyWardrobe.
using RefreshPass = void (*)();

// A frame of another scene re-arms the trigger; the first battle-scene frame after that sets
// inBattle and then runs the pass.
void battleEntryTrigger(std::int32_t sceneCode, RefreshPass pass);

// Whether the zero-terminated command is exactly "vestaro_update", byte for byte. Reads no byte
// past the command's terminating zero; a null command is not the refresh command.
bool isRefreshCommand(const char* command) noexcept;

// Runs the pass and answers false for the refresh command; answers true to anything else.
// Neither reads nor changes inBattle.
bool commandTrigger(const char* command, RefreshPass pass);

}  // namespace vestaro
