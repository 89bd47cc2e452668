/*
 * Forwards each host operation through the table that bindHost stored, passing the table's own
 * context as the first argument. While no table is bound, each lookup gives null, 0 or an empty
 * value, and each release or load does nothing, so callers need not check the binding first.
 */
#include "host/host_interface.h"

#include "host/host_table_lookup.h"

namespace vestaro {
namespace {

// The table in use; null when no host is bound, in which case every operation finds nothing.
const VestaroHostTable* boundTable = nullptr;

}  // namespace

bool bindHost(const VestaroHostTable* table) noexcept {
    // The size test lets a host table be larger than this build's VestaroHostTable, but never
    // smaller than the fields this build reads.
    const bool usable = table != nullptr && table->version == VESTARO_HOST_API_VERSION &&
                        table->structSize >= sizeof(VestaroHostTable);
    // A rejected table also drops any table bound earlier, so a failed rebind leaves the plug-in
    // unbound.
    boundTable = usable ? table : nullptr;
    return usable;
}

bool bindHostFromProcess() noexcept { return bindHost(findHostTableInProcess()); }

HeroRecord* partyMember(std::int32_t position) {
    return boundTable ? boundTable->partyMember(boundTable->context, position) : nullptr;
}

std::int32_t effectiveBattlerSet(const HeroRecord& hero) {
    // A non-zero override always wins: an override of 7 gives 7 whatever the template says.
    if (hero.battlerSetOverride != 0) return hero.battlerSetOverride;
    const HeroTemplate* hero_template =
        boundTable ? boundTable->heroTemplate(boundTable->context, hero.heroId) : nullptr;
    return hero_template ? hero_template->defaultBattlerSet : 0;
}

PaletteImage* poseImage(const HeroRecord& hero, std::int32_t k) {
    // The index is checked here because poseImages is indexed directly, with no check of its own.
    if (k < 0 || k >= VESTARO_POSE_IMAGE_COUNT) return nullptr;
    return hero.poseImages[k];
}

const BattlerSet* findBattlerSet(std::int32_t id) {
    return boundTable ? boundTable->battlerSet(boundTable->context, id) : nullptr;
}

const PoseDef* poseDefAt(const BattlerSet* set, std::int32_t i) {
    if (set == nullptr || set->poses == nullptr || i < 0 || i >= set->poseCount) return nullptr;
    return &set->poses[i];
}

std::int32_t battlerSetCount() {
    return boundTable ? boundTable->battlerSetCount(boundTable->context) : 0;
}

std::int32_t itemCount() { return boundTable ? boundTable->itemCount(boundTable->context) : 0; }

std::string_view hostStringBytes(const HostString* string) {
    // A negative length counts as empty too, so it is never cast into a huge size_t.
    if (string == nullptr || string->bytes == nullptr || string->length <= 0) return {};
    return {string->bytes, static_cast<std::size_t>(string->length)};
}

std::string fromHostString(const HostString* string) { return std::string(hostStringBytes(string)); }

HostString* toHostString(std::string_view text) {
    // Longer text is refused because the host takes the length as an int32.
    if (text.empty() || boundTable == nullptr || text.size() > INT32_MAX) return nullptr;
    return boundTable->makeString(boundTable->context, text.data(),
                                  static_cast<std::int32_t>(text.size()));
}

void releaseHostString(HostString* string) {
    if (string != nullptr && boundTable != nullptr)
        boundTable->releaseString(boundTable->context, string);
}

PaletteImage* createImage() {
    return boundTable ? boundTable->createImage(boundTable->context) : nullptr;
}

void destroyImage(PaletteImage*& image) {
    if (image != nullptr && boundTable != nullptr)
        boundTable->destroyImage(boundTable->context, image);
    // The caller's pointer is nulled in every case, even when nothing was destroyed.
    image = nullptr;
}

void loadPicture(PaletteImage& image, const HostString* path, bool flag) {
    if (boundTable != nullptr)
        boundTable->loadPicture(boundTable->context, &image, path, flag ? 1 : 0);
}

}  // namespace vestaro
