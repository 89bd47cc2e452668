/*
 * Builds a fake::FakeHost from a TestGame description and answers the tests' questions about it
 * afterwards. The constructor feeds the host its table sizes, the BMP picture reader, hero
 * templates and battler sets, then each hero's record. For every hero it keeps the record's
 * address in party_ as well as giving it to the host. partyMember and fillPoseImages work through
 * party_, while loadCount counts the host's recorded loads whose path matches after separators are
 * made equal.
 */
#include "loader_host.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "bmp_reader.h"
#include "rules/equip_slot.h"

namespace vestaro::loaderhost {
namespace {

// The path is the module's own, handed to the file functions as it is; a file that does not read
// as a BMP picture gives an empty picture.
fake::Picture readBmpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives the same empty picture as one that does not decode.
    if (!in) return {};
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    std::string problem;
    // The decoder's problem text is dropped; the caller only sees an empty picture.
    std::optional<standin::Picture> picture = standin::decodeBmp(bytes, problem);
    if (!picture) return {};
    return fake::Picture{picture->width, picture->height, std::move(picture->indices)};
}

std::string withSlashes(std::string path) {
    // Backslashes become slashes, so "a\\b" and "a/b" compare equal.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace

LoaderHost::LoaderHost(const TestGame& game) {
    host_.setBattlerSetCount(game.battlerSetCount);
    host_.setItemCount(game.itemCount);
    host_.setPictureReader(readBmpFile);
    for (const auto& [heroId, defaultSet] : game.heroTemplates) host_.setHeroTemplate(heroId, defaultSet);
    for (const auto& [id, poses] : game.battlerSets) {
        std::vector<fake::Pose> fakePoses;
        // Each PoseSpec is copied field by field into the fake host's pose type.
        for (const PoseSpec& pose : poses) fakePoses.push_back({pose.sheetName, pose.sheetRow, pose.kindFlag});
        host_.setBattlerSet(id, fakePoses);
    }
    for (const HeroSpec& spec : game.heroes) {
        // The returned reference is the record the host keeps; its address goes both to the host's
        // party and to party_.
        HeroRecord& record = host_.addHero(spec.heroId);
        copyEquipment(record, spec);
        record.battlerSetOverride = spec.battlerSetOverride;
        for (const OddImage& odd : spec.oddImages) host_.resizeImage(record, odd.index, odd.width, odd.height);
        for (const std::int32_t k : spec.absentImages) host_.removeImage(record, k);
        host_.setPartyMember(spec.position, &record);
        // The position indexes party_ unchecked, so each HeroSpec must give 0 to
        // VESTARO_PARTY_SIZE - 1.
        party_[static_cast<std::size_t>(spec.position)] = &record;
    }
}

const HeroRecord* LoaderHost::partyMember(std::int32_t position) const {
    // An out-of-range position answers null, just like an empty one.
    if (position < 0 || position >= VESTARO_PARTY_SIZE) return nullptr;
    return party_[static_cast<std::size_t>(position)];
}

void LoaderHost::fillPoseImages(std::uint8_t value) {
    for (HeroRecord* hero : party_) {
        // Empty positions and absent images are skipped.
        if (hero == nullptr) continue;
        for (PaletteImage* image : hero->poseImages)
            if (image != nullptr) fake::fillImage(*image, value);
    }
}

int LoaderHost::loadCount(const std::string& file) const {
    // Both sides are normalised before comparing, so a load recorded as "Gear\\Sword" matches a
    // query for "Gear/Sword".
    return static_cast<int>(std::count_if(host_.loads().begin(), host_.loads().end(),
                                          [&](const fake::Load& load) { return withSlashes(load.path) == withSlashes(file); }));
}

}  // namespace vestaro::loaderhost
