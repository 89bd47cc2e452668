/*
 * Builds a self-contained SVG of a pose sheet: the whole sheet and one mirrored strip are encoded
 * as palette PNGs, turned into base64 data URLs and placed on a page laid out around fixed label
 * margins. sheetDiagramSvg does the layout, enlarging every sheet pixel by diagramScale and
 * labelling each row and frame from the list of pose rows. gameSheetDiagramSvg only gathers that
 * list and the decoded sheet from a game folder. poseList and stripOf serve the row labels and the
 * mirrored strip.
 */
#include "sheet_diagram.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "compose/pose_stamp.h"
#include "game_data.h"
#include "picture_loader.h"
#include "png_writer.h"

namespace vestaro::demo {
namespace {

constexpr std::int32_t diagramScale = 3;
constexpr std::int32_t diagramFrames = 3;
// Integer division, so any remainder of the strip width falls outside the three frame labels; a
// 144-wide strip, for example, gives frames of 48.
constexpr std::int32_t diagramFrameWidth = poseRowWidth / diagramFrames;
constexpr std::int32_t labelsWidth = 250;         // room for the row labels
constexpr std::int32_t headerHeight = 70;           // room for the frame labels
constexpr std::int32_t mirrorGap = 60;     // between the sheet and the mirrored strip

// Standard base64 with padding: each 3 bytes become 4 digits, and a short last group is padded
// with '='; the single byte 0x4D gives chunk 0x4D0000, digits 19 and 16, so "TQ==".
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Bytes past the end count as zero, so a short last group still yields its leading digits.
        const std::uint32_t chunk = (std::uint32_t{bytes[i]} << 16) |
                                    (i + 1 < bytes.size() ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (i + 2 < bytes.size() ? std::uint32_t{bytes[i + 2]} : 0);
        text += digits[(chunk >> 18) & 63];
        text += digits[(chunk >> 12) & 63];
        text += i + 1 < bytes.size() ? digits[(chunk >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? digits[chunk & 63] : '=';
    }
    return text;
}

// An empty encoding is taken as failure and thrown, so no broken data URL reaches the SVG.
std::string pngData(const standin::Picture& picture) {
    std::string problem;
    const std::vector<std::uint8_t> png = standin::encodePalettePng(picture, problem);
    if (png.empty()) throw std::runtime_error("cannot encode the sheet: " + problem);
    return "data:image/png;base64," + base64(png);
}

// The strip of one row, alone.
standin::Picture stripOf(const standin::Picture& sheet, std::int32_t row) {
    // Copies the sheet, keeping its width and other fields, then keeps only the indices of rows
    // row * poseRowHeight to (row + 1) * poseRowHeight - 1; row must lie in 0 to sheet.height /
    // poseRowHeight - 1.
    standin::Picture strip = sheet;
    strip.height = poseRowHeight;
    strip.indices.assign(sheet.indices.begin() + static_cast<std::ptrdiff_t>(row * poseRowHeight * sheet.width),
                         sheet.indices.begin() + static_cast<std::ptrdiff_t>((row + 1) * poseRowHeight * sheet.width));
    return strip;
}

// "poses 0, 12-31": the poses that take the row, runs written as ranges so that the label fits.
std::string poseList(const std::vector<std::int32_t>& poseRows, std::int32_t row) {
    std::string list;
    std::size_t count = 0;
    // Each pose on the row starts a run that is extended over the following poses on the same row;
    // with poseRows {2, 0, 0, 0, 1} and row 0 the run is 1 to 3, giving "poses 1-3".
    for (std::size_t p = 0; p < poseRows.size(); ++p) {
        if (poseRows[p] != row) continue;
        ++count;
        std::size_t last = p;
        while (last + 1 < poseRows.size() && poseRows[last + 1] == row) ++last;
        list += (list.empty() ? "" : ", ") + std::to_string(p) + (last > p ? "-" + std::to_string(last) : "");
        // Counting the run's other members keeps the singular "pose" for rows that exactly one
        // pose takes.
        count += last - p;
        // Skips the run; the loop's ++p then moves to the first pose after it.
        p = last;
    }
    return count == 0 ? "no pose" : (count == 1 ? "pose " : "poses ") + list;
}

}  // namespace

std::string sheetDiagramSvg(const standin::Picture& sheet, const std::string& sheetName,
                            const std::vector<std::int32_t>& poseRows) {
    // Integer division drops any partial row at the bottom of the sheet.
    const std::int32_t rows = sheet.height / poseRowHeight;
    // The boxes and frame lines cover at most one strip width, while the sheet image below is
    // drawn at its full width.
    const std::int32_t width = std::min(sheet.width, poseRowWidth) * diagramScale;
    const std::int32_t height = rows * poseRowHeight * diagramScale;
    const std::int32_t mirrorLeft = labelsWidth + width + mirrorGap;
    std::ostringstream svg;
    // The page adds 20 pixels on the right and 60 below for the notes under the mirrored strip.
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << mirrorLeft + width + 20 << "\" height=\""
        << headerHeight + height + 60 << "\" font-family=\"sans-serif\" font-size=\"14\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
        << "<text x=\"" << labelsWidth << "\" y=\"22\" font-size=\"18\" font-weight=\"bold\">BattleCharSet/" << sheetName
        << ".png: " << sheet.width << " x " << sheet.height << " pixels, " << rows << " strips of " << poseRowWidth
        << " x " << poseRowHeight << "</text>\n"
        << "<image x=\"" << labelsWidth << "\" y=\"" << headerHeight << "\" width=\"" << sheet.width * diagramScale << "\" height=\""
        << height << "\" style=\"image-rendering:pixelated\" href=\"" << pngData(sheet) << "\"/>\n";
    // Each frame label gives the frame's x range in sheet pixels; dashed lines mark only the
    // boundaries between frames, so f = 0 draws none.
    for (std::int32_t f = 0; f < diagramFrames; ++f) {
        const std::int32_t x = labelsWidth + f * diagramFrameWidth * diagramScale;
        svg << "<text x=\"" << x + 8 << "\" y=\"" << headerHeight - 12 << "\">frame " << f + 1 << ": x " << f * diagramFrameWidth
            << "-" << (f + 1) * diagramFrameWidth - 1 << "</text>\n";
        if (f > 0)
            svg << "<line x1=\"" << x << "\" y1=\"" << headerHeight << "\" x2=\"" << x << "\" y2=\"" << headerHeight + height
                << "\" stroke=\"#2060c0\" stroke-dasharray=\"4 4\"/>\n";
    }
    // Each strip gets a red box and, in the label column, its y range in sheet pixels and the
    // poses on it.
    for (std::int32_t r = 0; r < rows; ++r) {
        const std::int32_t y = headerHeight + r * poseRowHeight * diagramScale;
        svg << "<rect x=\"" << labelsWidth << "\" y=\"" << y << "\" width=\"" << width << "\" height=\""
            << poseRowHeight * diagramScale << "\" fill=\"none\" stroke=\"#c02020\" stroke-width=\"2\"/>\n"
            << "<text x=\"10\" y=\"" << y + 40 << "\" font-weight=\"bold\">row " << r << ": y " << r * poseRowHeight
            << "-" << (r + 1) * poseRowHeight - 1 << "</text>\n"
            << "<text x=\"10\" y=\"" << y + 62 << "\">" << poseList(poseRows, r) << "</text>\n";
    }
    // Mirrored pose 32 is pose 0 flipped as a whole strip: its frames run right to labelsWidth.
    const std::int32_t firstRow = poseRows.empty() ? 0 : poseRows.front();
    // The strip is the row of pose 0, or row 0 when there are no poses; translating to the right
    // edge and then scaling x by -1 draws it from right to left between mirrorLeft and mirrorLeft
    // + width.
    svg << "<text x=\"" << mirrorLeft << "\" y=\"" << headerHeight - 12 << "\">mirrored pose "
        << posesPerBattlerSet << " (pose 0 flipped)</text>\n"
        << "<g transform=\"translate(" << mirrorLeft + width << " " << headerHeight << ") scale(-1 1)\">"
        << "<image width=\"" << width << "\" height=\"" << poseRowHeight * diagramScale
        << "\" style=\"image-rendering:pixelated\" href=\"" << pngData(stripOf(sheet, firstRow)) << "\"/></g>\n"
        << "<rect x=\"" << mirrorLeft << "\" y=\"" << headerHeight << "\" width=\"" << width << "\" height=\""
        << poseRowHeight * diagramScale << "\" fill=\"none\" stroke=\"#c02020\" stroke-width=\"2\"/>\n";
    // Labels run 3, 2, 1 from left to right because the strip is flipped.
    for (std::int32_t f = 0; f < diagramFrames; ++f)
        svg << "<text x=\"" << mirrorLeft + f * diagramFrameWidth * diagramScale + 8 << "\" y=\"" << headerHeight + poseRowHeight * diagramScale + 20
            << "\">frame " << diagramFrames - f << "</text>\n";
    svg << "<text x=\"" << mirrorLeft << "\" y=\"" << headerHeight + poseRowHeight * diagramScale + 50
        << "\">the plug-in makes poses 32-63 itself</text>\n"
        << "<text x=\"" << mirrorLeft << "\" y=\"" << headerHeight + poseRowHeight * diagramScale + 72
        << "\">index 0 (the background here) is transparent</text>\n"
        << "</svg>\n";
    return svg.str();
}

// Reads game.json, takes battler set 1, decodes BattleCharSet/<sheet>.png, and passes the rows in
// pose order so that a row's list index is its pose number in poseList.
std::string gameSheetDiagramSvg(const std::filesystem::path& gameDir) {
    const standin::GameData data = standin::loadGameData(gameDir / "game.json");
    const standin::BattlerSetEntry* set = data.findBattlerSet(1);
    if (set == nullptr) throw std::runtime_error("game.json has no battler set 1");
    std::string problem;
    const auto sheet = standin::decodePictureFile(gameDir / "BattleCharSet" / (set->sheet + ".png"), problem);
    // The decoder's problem text becomes the exception message.
    if (!sheet) throw std::runtime_error(problem);
    std::vector<std::int32_t> rows;
    for (const standin::PoseEntry& pose : set->poses) rows.push_back(pose.row);
    return sheetDiagramSvg(*sheet, set->sheet, rows);
}

}  // namespace vestaro::demo
