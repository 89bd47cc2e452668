// Paints one battler set, as one layer, into a hero's 32 pose images.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "vestaro/host_binding.h"

namespace vestaro {

// A pose is the strip of one row of its sheet (the binding header gives the sizes).
inline constexpr std::int32_t poseRowWidth = VESTARO_POSE_WIDTH;
inline constexpr std::int32_t poseRowHeight = VESTARO_POSE_HEIGHT;
inline constexpr std::int32_t posesPerBattlerSet = VESTARO_POSE_COUNT;

inline constexpr std::string_view sheetFolder = "BattleCharSet\\";
inline constexpr std::array<std::string_view, 3> sheetExtensions{".png", ".bmp", ".xyz"};

// Sheet pixels of this index are transparent.
inline constexpr std::uint8_t sheetMaskColor = 0;

// The native path of the first of "BattleCharSet\" + name + ".png", ".bmp", ".xyz" that is a
// regular file (after following links) and opens for reading, or empty text when none is (a name
// holding a zero byte names no file). The same path is handed to the picture loader, so the probe
// and the load see one file.
std::string findSheetFile(std::string_view sheetName);

// The sheets of one wardrobe pass. Each sheet name is probed once; each file found is loaded once
// and kept for the rest of the pass, as long as the kept working images hold at most `budgetBytes`
// pixels; beyond that, one more working image is reloaded whenever another sheet is wanted. Every
// working image goes back to the host when the cache ends, however the pass ends.
class SheetCache {
public:
    static constexpr std::size_t defaultBudgetBytes = std::size_t{64} << 20;

    explicit SheetCache(std::size_t budgetBytes = defaultBudgetBytes);
    ~SheetCache();
    SheetCache(const SheetCache&) = delete;
    SheetCache& operator=(const SheetCache&) = delete;

    // The working image that holds the sheet of this name (exact bytes, letter case counts), or
    // null when no file of that name is found or the host makes no working image.
    const PaletteImage* sheet(std::string_view sheetName);

private:
    const PaletteImage* lookUp(std::string_view sheetName);

    struct ImageRelease {
        void operator()(PaletteImage* image) const;
    };
    using WorkingImage = std::unique_ptr<PaletteImage, ImageRelease>;

    std::size_t budgetBytes_;
    std::size_t heldBytes_ = 0;
    std::map<std::string, std::string, std::less<>> pathOf_;  // sheet name -> path, empty: none
    std::map<std::string, WorkingImage> held_;               // path -> its loaded sheet
    WorkingImage spare_;  // the next image to load into; past the budget, the one reloaded
    std::string sparePath_;  // what spare_ holds, if anything
    std::string lastName_;                 // the name the last call was asked for
    const PaletteImage* last_ = nullptr;   // what it gave; null: ask again
};

// For each pose position p in 0..31 of the battler set, copies the pose's strip from its sheet onto
// the hero's pose image p, leaving a pixel as it was wherever the sheet holds index 0. Poses of
// another kind, without a sheet name, without a pose definition or without a pose image are left
// alone, and so is a pose whose sheet cannot be found. Only the part of the strip that lies inside
// both the sheet and the pose image is copied. Sheets come from the pass's cache.
void stampBattlerSet(std::int32_t battlerSetId, HeroRecord& hero, SheetCache& sheets);

}  // namespace vestaro
