/*
 * Drives one scripted run of a loaded module against a LoaderHost and counts each check. runModule
 * builds the host, pre-fills its pose images, publishes the table and loads the module. It then
 * calls initFinished, a fixed sequence of frames and comments, and after each one checks how many
 * passes ran by counting loads of the body sheet. Right after the first pass, checkFirstPass
 * compares pixels against the sheet formulas. At the end runModule checks for leaked host objects,
 * writes the pose dump and unloads the module. Checks logs only failures, and runModule returns
 * how many there were.
 */
#include "module_run.h"

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <ostream>
#include <string>

#include "loader_host.h"
#include "plugin_module.h"
#include "pose_dump.h"
#include "test_game.h"

namespace vestaro::loaderhost {
namespace {

// What every pose image holds before the first pass: a pose the module leaves alone keeps it.
constexpr std::uint8_t stale = 0xEE;

// A pose image's last column and row.
constexpr std::int32_t lastX = VESTARO_POSE_WIDTH - 1;
constexpr std::int32_t lastY = VESTARO_POSE_HEIGHT - 1;

// Tallies expectations; only failures reach the log, each with its description.
class Checks {
public:
    explicit Checks(std::ostream& log) : log_(log) {}

    // Returns ok so that a caller can stop early when a precondition fails, as checkFirstPass
    // does.
    bool expect(bool ok, const std::string& what) {
        if (ok) {
            ++passed_;
        } else {
            ++failed_;
            log_ << "FAILED: " << what << "\n";
        }
        return ok;
    }
    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    std::ostream& log_;
    int passed_ = 0;
    int failed_ = 0;
};

// Row-major read with no bounds check: x and y must lie inside the image, so (5, 0) in a 144-wide
// image is pixels[5].
std::uint8_t at(const PaletteImage& image, std::int32_t x, std::int32_t y) {
    return image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                        static_cast<std::size_t>(x)];
}

// Builds messages such as "passes after frame 3 is 2, expected 1".
std::string describe(const char* what, std::int32_t value, std::int32_t expected) {
    return std::string(what) + " is " + std::to_string(value) + ", expected " + std::to_string(expected);
}

// A few pixels of the first pass, worked out from the sheets: the sword over the body, the cape
// under it, the mirrored copies, and the poses that must end up cleared.
void checkFirstPass(const LoaderHost& host, Checks& checks) {
    // Position 0 holds the armed hero and position 3 the plain one; position 2 stays empty.
    const HeroRecord* armed = host.partyMember(0);
    const HeroRecord* plain = host.partyMember(3);
    if (!checks.expect(armed != nullptr && plain != nullptr, "the test party is set up")) return;
    // Only poses 0 to 29 are checked here; 30 and 31 are the body's special poses, checked below.
    for (std::int32_t p = 0; p < 30; ++p) {
        // The body sheet has four strips and pose p uses strip p % 4, so pose 6 reads the body
        // from sheet row 2 * 48 = 96 down.
        const std::int32_t bodyTop = (p % 4) * VESTARO_POSE_HEIGHT;
        // The sword sheet has two strips, so pose p uses strip p % 2.
        const std::int32_t swordTop = (p % 2) * VESTARO_POSE_HEIGHT;
        const PaletteImage& pose = *armed->poseImages[p];
        // Pose p's mirrored copy sits VESTARO_POSE_COUNT images later.
        const PaletteImage& mirrored = *armed->poseImages[p + VESTARO_POSE_COUNT];
        // Appended, not concatenated: g++ 12 for 32-bit targets warns falsely about the latter.
        std::string name = "hero 1 pose ";
        name += std::to_string(p);
        checks.expect(at(pose, 5, 0) == swordPixel(5, swordTop), name + ": sword at (5, 0)");
        // The pose's bottom row, 47, maps to sheet row bodyTop + 47.
        checks.expect(at(pose, 50, lastY) == bodyPixel(50, bodyTop + lastY), name + ": body at (50, 47)");
        // The cape sheet is a single strip, so its y needs no offset.
        checks.expect(at(pose, 120, 20) == capePixel(120, 20), name + ": cape at (120, 20)");
        // Mirroring flips x, so x 5 lands at lastX - 5 and x 120 at lastX - 120.
        checks.expect(at(mirrored, lastX - 5, 0) == at(pose, 5, 0), name + ": mirrored sword at (138, 0)");
        checks.expect(at(mirrored, lastX - 120, 20) == at(pose, 120, 20), name + ": mirrored cape at (23, 20)");
    }
    for (const std::int32_t p : {30, 31}) {
        const PaletteImage& pose = *plain->poseImages[p];
        // The cape is the only layer of these poses: the body's pose 30 is no strip, 31 names no sheet.
        checks.expect(at(pose, 0, 0) == capePixel(0, 0) && at(pose, lastX, lastY) == capePixel(lastX, lastY),
                      "hero 3 pose " + std::to_string(p) + ": only the cape");
    }
}

}  // namespace

int runModule(const std::filesystem::path& moduleFile, const std::filesystem::path& dumpFile,
              std::ostream& log, const HostTablePublisher& publish) {
    Checks checks(log);
    const TestGame& game = testGame();
    LoaderHost host(game);
    // A pose the module never paints keeps 0xEE and so fails the pixel checks.
    host.fillPoseImages(stale);
    // Logs the totals and returns the failure count; every exit of runModule goes through it.
    const auto summary = [&] {
        log << "loader host: " << checks.passed() << " checks passed, " << checks.failed() << " failed\n";
        return checks.failed();
    };
    // If the table cannot be published, the module is never loaded.
    if (!checks.expect(publish(host.table(), log), "the host table is published")) return summary();

    std::optional<standin::PluginModule> module;
    try {
        // Only a PluginModuleError becomes a failed check; any other exception goes to the caller.
        module.emplace(moduleFile);
    } catch (const standin::PluginModuleError& error) {
        checks.expect(false, error.what());
        return summary();
    }
    checks.expect(true, "the module loads and exports linkVersion, onInitFinished, onFrame and onComment");
    // A non-null address for applyWardrobe fails this check.
    checks.expect(module->exportedAddress("applyWardrobe") == nullptr, "the module exports nothing else it has");
    checks.expect(module->linkVersion() == VESTARO_LINK_VERSION,
                  describe("linkVersion", module->linkVersion(), VESTARO_LINK_VERSION));

    // Every pass loads the body sheet once for each hero whose own battler set is the body.
    const auto passes = [&] { return host.loadCount(game.bodySheetFile); };

    module->initFinished();
    // initFinished on its own must not start a pass.
    checks.expect(passes() == 0, describe("passes after onInitFinished", passes(), 0));

    // Each frame's scene code is paired with the pass count expected after it. The first 2 after
    // scene 1 makes pass 1, further 2s add none, and the 2 after scene 5 makes pass 2.
    constexpr std::array<std::int32_t, 7> scenes = {1, 2, 2, 2, 5, 2, 2};
    constexpr std::array<int, 7> passesAfter = {0, 1, 1, 1, 1, 2, 2};
    for (std::size_t frame = 0; frame < scenes.size(); ++frame) {
        module->frame(scenes[frame]);
        checks.expect(passes() == passesAfter[frame],
                      describe(("passes after frame " + std::to_string(frame)).c_str(), passes(),
                               passesAfter[frame]));
        // Frame 1 runs the first pass, so its pixels are checked before any later pass repaints
        // them.
        if (frame == 1) checkFirstPass(host, checks);
    }
    log << "loader host: " << passes() << " passes after the frames 1, 2, 2, 2, 5, 2, 2\n";

    // vestaro_update must answer false and run exactly one more pass, bringing the count to 3.
    checks.expect(!module->comment("@> Comment: vestaro_update", "vestaro_update"),
                  "onComment answers false to vestaro_update");
    checks.expect(passes() == 3, describe("passes after vestaro_update", passes(), 3));
    // A command spelled with a different case, or no command at all, must answer true and start no
    // pass.
    checks.expect(module->comment("vestaro_update", "Vestaro_update"), "onComment answers true to Vestaro_update");
    checks.expect(module->comment(nullptr, nullptr), "onComment answers true to no command");
    checks.expect(passes() == 3, describe("passes after other commands", passes(), 3));

    // Each working image and host string the module obtained must have been returned by now.
    checks.expect(host.liveWorkingImageCount() == 0,
                  describe("working images left", host.liveWorkingImageCount(), 0));
    checks.expect(host.liveStringCount() == 0, describe("host strings left", host.liveStringCount(), 0));
    checks.expect(host.misuseCount() == 0, describe("misused host objects", host.misuseCount(), 0));

    try {
        // The dump is written even after failed checks, and a write error becomes one more failed
        // check instead of ending the run.
        writePoseDump(host, dumpFile);
        checks.expect(true, "pose dump written");
    } catch (const std::exception& error) {
        checks.expect(false, error.what());
    }
    // unload must report that the module has left the process.
    checks.expect(module->unload(), "the module is gone from the process after unloading");
    return summary();
}

}  // namespace vestaro::loaderhost
