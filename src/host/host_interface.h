// The plug-in's road to its host: free functions over the bound host table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vestaro/host_binding.h"

namespace vestaro {

// Binds the plug-in to a host table. A null, wrong-version or too-small table unbinds: every
// operation then finds nothing and both counts are 0. Returns whether the table was accepted.
bool bindHost(const VestaroHostTable* table) noexcept;

// Looks the table up in the hosting process under VESTARO_HOST_TABLE_SYMBOL and binds it.
bool bindHostFromProcess() noexcept;

// The hero at party position 0..3, or null for an empty position.
HeroRecord* partyMember(std::int32_t position);

// battlerSetOverride when non-zero, else the default battler set of the hero's template; 0 when the
// hero has no template.
std::int32_t effectiveBattlerSet(const HeroRecord& hero);

// Pose image k (0..63) of the hero, or null when k is outside 0..63 or the hero has none there.
PaletteImage* poseImage(const HeroRecord& hero, std::int32_t k);

const BattlerSet* findBattlerSet(std::int32_t id);

// The pose at index i, or null when the set is null or i lies outside its poses.
const PoseDef* poseDefAt(const BattlerSet* set, std::int32_t i);

std::int32_t battlerSetCount();
std::int32_t itemCount();

// Exactly the bytes of the host string; empty for none.
std::string fromHostString(const HostString* string);
// The same bytes without a copy; valid until the host changes or frees the string.
std::string_view hostStringBytes(const HostString* string);

// None (null) for empty text, else a new host string to be ended with releaseHostString.
HostString* toHostString(std::string_view text);
void releaseHostString(HostString* string);

// The host's image operations.
PaletteImage* createImage();
void destroyImage(PaletteImage*& image);  // sets the reference to null

// The host's picture loader; the plug-in reaches it through loadFile.
void loadPicture(PaletteImage& image, const HostString* path, bool flag);

}  // namespace vestaro
