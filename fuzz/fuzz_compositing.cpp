// A host built from the input (sheet sizes down to 0, any sheet row, kind flags, missing battler sets
// and pose images, pose and mirrored images of other sizes) and a rule store, then one wardrobe
// pass. Under AddressSanitizer any read or write outside an image is a finding; the host also
// checks that every working image and host string the pass made was handed back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "compose/wardrobe_pass.h"
#include "fake_host.h"
#include "host/host_interface.h"
#include "rules/rule_store.h"

namespace {

namespace fs = std::filesystem;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::int32_t int32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | byte();
        return static_cast<std::int32_t>(value);
    }
    // Small values most of the time, any value now and then.
    std::int32_t smallOrAny(std::int32_t small) {
        const std::uint8_t choice = byte();
        return choice < 240 ? choice % (small + 1) : int32();
    }
    // An image side: mostly tiny (0 to 7), now and then near the pose strip's side (strip - 8 to
    // strip + 7), rarely any value up to `limit`. The sides that decide clipping are the small
    // ones and those around the strip's; most runs stay cheap.
    std::int32_t side(std::int32_t strip, std::int32_t limit) {
        const std::uint8_t choice = byte();
        if (choice < 232) return choice % 8;
        if (choice < 248) return strip - 8 + choice % 16;
        const auto any = static_cast<std::uint32_t>(int32());
        return static_cast<std::int32_t>(any % static_cast<std::uint32_t>(limit + 1));
    }
    bool done() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Sheet files must exist for the probe to find them; their bytes come from the fake host's map.
constexpr const char* sheetNames[] = {"A", "B", "C", "Missing", ""};
constexpr const char* sheetFiles[] = {"BattleCharSet/A.png", "BattleCharSet/B.bmp",
                                      "BattleCharSet/C.xyz"};

// The folder holds one tiny file per sheet; the pass runs inside it, and the previous directory
// comes back afterwards so that libFuzzer's relative corpus and artifact paths keep working.
class InGameFolder {
public:
    InGameFolder() : previous_(fs::current_path()) { fs::current_path(folder()); }
    ~InGameFolder() {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
    }
    InGameFolder(const InGameFolder&) = delete;
    InGameFolder& operator=(const InGameFolder&) = delete;

private:
    static const fs::path& folder() {
        static const fs::path made = [] {
            const fs::path root = fs::temp_directory_path() / "vestaro-fuzz-compositing";
            std::error_code ignored;
            fs::create_directories(root / "BattleCharSet", ignored);
            for (const char* file : sheetFiles) std::ofstream(root / file).put('x');
            return root;
        }();
        return made;
    }

    fs::path previous_;
};

vestaro::fake::Picture picture(Input& in) {
    vestaro::fake::Picture result;
    result.width = in.smallOrAny(150) & 0xff;
    result.height = in.smallOrAny(100) & 0x1ff;
    result.pixels.resize(static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height));
    // Whole rows of one index each, some of them 0 (the mask colour): a row at a time keeps the
    // per-pixel cost out of the fuzzer's own code.
    const std::uint8_t seed = in.byte();
    const auto width = static_cast<std::size_t>(result.width);
    if (result.pixels.empty()) return result;
    for (std::size_t y = 0; y < static_cast<std::size_t>(result.height); ++y)
        std::memset(result.pixels.data() + y * width, static_cast<std::uint8_t>(seed * y), width);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    vestaro::fake::FakeHost host;

    for (const char* file : sheetFiles) host.setPicture(file, picture(in));
    if (in.byte() & 1) host.setNewImage(in.smallOrAny(150) & 0xff, in.smallOrAny(150) & 0xff, in.byte());
    host.setCreateImageFails(in.byte() == 0xff);

    const int setCount = in.byte() % 6;
    for (int s = 0; s < setCount; ++s) {
        std::vector<vestaro::fake::Pose> poses(static_cast<std::size_t>(in.byte() % 40));
        for (auto& pose : poses) {
            const std::uint8_t which = in.byte();
            if (which % 6 != 5) pose.sheetName = sheetNames[which % 5];
            // Negative rows too; wrapping keeps any value reachable without overflowing.
            const auto row = static_cast<std::uint32_t>(in.smallOrAny(9));
            pose.sheetRow = static_cast<std::int32_t>(in.byte() == 0 ? row - 3u : row);
            pose.kindFlag = in.byte() < 200 ? 0 : in.byte();
        }
        host.setBattlerSet(s + 1, poses);
    }
    for (std::int32_t position = 0; position < 4; ++position) {
        if (in.byte() % 4 == 0) continue;
        // One hero in 32 has the host's own 144 x 48 pose images; the others have images of a
        // size from the input. A hero of the host's size costs about 2 ms here (every pixel of its
        // 64 images checked by both sanitizers), so a whole party of them would hold the target to
        // a few hundred runs a second.
        const bool hostSize = in.byte() % 32 == 1;
        const std::int32_t width = hostSize ? 144 : in.side(144, 255);
        const std::int32_t height = hostSize ? 48 : in.side(48, 127);
        HeroRecord& hero = host.addHero(position + 1, width, height);
        host.setHeroTemplate(position + 1, in.byte() % 7);
        hero.battlerSetOverride = in.byte() % 8 == 0 ? in.byte() % 7 : 0;
        hero.weapon = static_cast<std::int16_t>(in.byte() % 4);
        hero.shield = static_cast<std::int16_t>(in.byte() % 4);
        hero.armor = static_cast<std::int16_t>(in.byte() % 4);
        hero.helmet = static_cast<std::int16_t>(in.byte() % 4);
        hero.accessory = static_cast<std::int16_t>(in.byte() % 4);
        const int changes = in.byte() % 8;
        for (int c = 0; c < changes; ++c) {
            const std::int32_t k = in.byte() % VESTARO_POSE_IMAGE_COUNT;
            if (in.byte() & 1)
                host.removeImage(hero, k);
            else
                host.resizeImage(hero, k, in.smallOrAny(200) & 0x1ff, in.smallOrAny(60) & 0xff,
                                 in.byte());
        }
        host.setPartyMember(position, &hero);
    }

    vestaro::RuleStore& store = vestaro::ruleStore();
    store.clear();
    while (!in.done() && store.size() < 16) {
        vestaro::WardrobeRule rule;
        rule.layer = static_cast<std::int8_t>(in.byte());
        rule.slot = 1 + in.byte() % 5;
        rule.paintBattlerSet = in.byte() % 8;
        rule.heroBattlerSets = {in.byte() % 7};
        rule.itemIds = {in.byte() % 4};
        store.insert(rule);
    }

    {
        const InGameFolder inFolder;
        vestaro::bindHost(&host.table());
        vestaro::applyWardrobe();
        vestaro::bindHost(nullptr);
    }
    store.clear();

    if (host.liveWorkingImageCount() != 0 || host.liveStringCount() != 0 || host.misuseCount() != 0)
        std::abort();
    return 0;
}
