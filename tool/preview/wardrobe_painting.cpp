#include "preview/wardrobe_painting.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/game_folder.h"
#include "core/tool_error.h"
#include "host/bound_host.h"
#include "png_writer.h"
#include "preview/page_parts.h"
#include "preview/pose_column.h"
#include "standin_host.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

// "pose 4", "poses 0-3, 7".
std::string poseRanges(const std::vector<int>& poses) {
    // Groups consecutive poses into ranges. For {0,1,2,3,7}, the first pass runs j up to 3 and
    // writes "0-3", and the next writes ", 7", giving "poses 0-3, 7". A single pose gives "pose
    // 4". The callers pass only non-empty vectors.
    std::string text = poses.size() == 1 ? "pose " : "poses ";
    for (std::size_t i = 0; i < poses.size();) {
        std::size_t j = i;
        while (j + 1 < poses.size() && poses[j + 1] == poses[j] + 1) ++j;
        text += (i == 0 ? "" : ", ") + std::to_string(poses[i]) + (j > i ? "-" + std::to_string(poses[j]) : "");
        i = j + 1;
    }
    return text;
}

// A layer whose indices are all 0 is reported as painting nothing. The first three checks exclude
// one another in that order, while the note about hiding the body is added on its own.
std::vector<std::string> notesOf(const PoseColumn& body, const PoseColumn& layer, bool over) {
    const LayerSight sight = sightOf(body, layer, over);
    std::vector<std::string> notes;
    if (std::all_of(layer.begin(), layer.end(), [](std::uint8_t index) { return index == 0; }))
        notes.push_back("paints nothing in any pose");
    else if (!sight.seen)
        notes.push_back("shows nothing: the body covers it in every pose");
    else if (!sight.unseen.empty())
        notes.push_back("shows nothing in " + poseRanges(sight.unseen) + ", where the body paints");
    if (!sight.hides.empty()) notes.push_back("hides the body entirely in " + poseRanges(sight.hides));
    return notes;
}

bool samePalette(const standin::Palette& a, const standin::Palette& b);

class WardrobePainting {
public:
    WardrobePainting(const standin::GameData& game, ShownPath folder, standin::PictureStore& pictures)
        : game_(game), folder_(std::move(folder)), pictures_(pictures) {}

    void paintBody(WardrobeBody& body);

private:
    std::string pictureOf(std::int32_t battlerSet, std::size_t palette, const PoseColumn& column);
    std::size_t paletteOf(std::int32_t body);

    const standin::GameData& game_;
    ShownPath folder_;
    standin::PictureStore& pictures_;
    PoseColumnPainter painter_;
    // The position in this list is the palette number used in file names and in written_.
    std::vector<standin::Palette> palettes_;                   // each distinct one once
    // One buffer reused for every picture that is written.
    standin::Picture picture_;                                 // the one being written
    std::map<std::pair<std::int32_t, std::size_t>, std::string> written_;  // (set, palette) -> file
};

// Palettes match only when all four channels agree for every entry.
bool samePalette(const standin::Palette& a, const standin::Palette& b) {
    return std::equal(a.begin(), a.end(), b.begin(), [](const PaletteColor& x, const PaletteColor& y) {
        return x.red == y.red && x.green == y.green && x.blue == y.blue && x.alpha == y.alpha;
    });
}

// Linear search over the palettes seen so far. The first distinct palette gets 0, the next one
// gets 1, and so on.
std::size_t WardrobePainting::paletteOf(std::int32_t body) {
    const standin::Palette palette = standin::poseImagePalette(game_, body, pictures_);
    const auto found = std::find_if(palettes_.begin(), palettes_.end(),
                                    [&](const standin::Palette& known) { return samePalette(known, palette); });
    if (found != palettes_.end()) return static_cast<std::size_t>(found - palettes_.begin());
    palettes_.push_back(palette);
    return palettes_.size() - 1;
}

// The picture of the battler set in the palette, written the first time it is asked for.
std::string WardrobePainting::pictureOf(std::int32_t battlerSet, std::size_t palette, const PoseColumn& column) {
    // Emplacing an empty name tells whether the pair is new. A known pair returns its file at
    // once, with no painting and no writing.
    const auto [at, added] = written_.emplace(std::pair(battlerSet, palette), std::string());
    if (!added) return at->second;
    at->second = std::string(picturesFolder) + "/set-" + std::to_string(battlerSet) + "-" +
                 std::to_string(palette) + ".png";
    std::string problem;
    // The column is converted into the indexed picture in the chosen palette.
    toColumnPicture(column, palettes_[palette], picture_);
    const std::vector<std::uint8_t> png = standin::encodePalettePng(picture_, problem);
    std::ofstream out(folder_.path / at->second, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // An empty PNG means encoding failed, with the reason in problem. A failed stream means the
    // write failed. Both throw.
    if (png.empty() || !out)
        throw ToolError(folder_.shown + ": cannot write " + at->second +
                        (problem.empty() ? "" : " (" + problem + ")") +
                        "; check the output folder or pass another with --out");
    return at->second;
}

void WardrobePainting::paintBody(WardrobeBody& body) {
    // Layers are written in the body's palette, not their own. The same layer set on two bodies
    // with different palettes therefore becomes two files.
    const std::size_t palette = paletteOf(body.battlerSet);
    // own is an object of its own, so the layer paints that follow leave it unchanged. layer is
    // used before the next paint.
    const PoseColumn own = painter_.paint(body.battlerSet);
    body.picture = pictureOf(body.battlerSet, palette, own);
    for (WardrobeSlot& slot : body.slots) {
        for (WardrobeCell& cell : slot.cells) {
            // A dropped row stamps nothing: it gets no picture and no notes, and layerPicture
            // stays empty.
            if (cell.paintBattlerSet == 0) continue;
            // Each layer is stamped again for each body: a stamp costs far less than holding every
            // layer's poses at once.
            const PoseColumn& layer = painter_.paint(cell.paintBattlerSet);
            cell.layerPicture = pictureOf(cell.paintBattlerSet, palette, layer);
            cell.notes = notesOf(own, layer, cell.layerOver);
        }
    }
}

}  // namespace

void paintWardrobe(WardrobePage& page, standin::GameData game, const fs::path& gameDir,
                   const ShownPath& folder, std::shared_ptr<standin::PictureStore> pictures) {
    std::error_code error;
    // The pictures folder is created under the report folder before anything is painted. The file
    // names that pictureOf returns are relative to the report folder.
    fs::create_directories(folder.path / picturesFolder, error);
    if (error)
        throw ToolError(folder.shown + ": cannot create " + std::string(picturesFolder) + " (" + error.message() +
                        "); pass another folder with --out");
    const WorkingDirectory inGameFolder(gameDir);
    // The painter paints heroes of its own: a host without a party reads no hero's sheet for its
    // palette.
    game.party = {};
    // The reference is taken before pictures is moved into the host. After the move the shared_ptr
    // is empty, while store still names the object the host now holds.
    standin::PictureStore& store = *pictures;
    standin::StandinHost host(game, std::move(pictures));
    // bound and host live until the function returns, after every body has been painted.
    const BoundHost bound(host.table());
    WardrobePainting painting(game, folder, store);
    for (WardrobeBody& body : page.bodies) painting.paintBody(body);
}

}  // namespace vestaro::tool
