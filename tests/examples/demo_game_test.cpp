// The bundled demo game: its committed sheets must be exactly what the generator draws now, and its
// game file must name only those sheets, so that nobody changes one without the other.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "demo_sheets.h"
#include "figure_pose.h"
#include "game_data.h"
#include "picture_loader.h"
#include "sheet_diagram.h"

namespace {

using vestaro::demo::DemoSheet;
using vestaro::standin::Picture;

// The demo folder is rooted at the source folder named by VESTARO_SOURCE_DIR, so every test here
// reads the committed files themselves.
const std::filesystem::path demoFolder = std::filesystem::path(VESTARO_SOURCE_DIR) / "examples" / "demo";
const std::filesystem::path sheetFolder = demoFolder / "BattleCharSet";

// This text is appended to each failure message about the sheets. It tells the reader how to bring
// the committed files back in line with the generator.
const std::string regenerateHint =
    "; if the art changed on purpose, run `cmake --build <build dir> --target demo_sheets` and commit the "
    "files";

// The first pixel at which two pictures of the same size differ, or -1.
std::ptrdiff_t firstDifference(const Picture& a, const Picture& b) {
    // Only a's size bounds the loop, so b must have at least as many indices. The caller asserts
    // equal width and height before calling, which keeps the loop inside b.
    for (std::size_t i = 0; i < a.indices.size(); ++i) {
        if (a.indices[i] != b.indices[i]) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

// Each generated sheet is decoded from its committed PNG and compared with the in-memory picture.
// The checks are size first, then pixel indices, then palette entries.
TEST(DemoGame, CommittedSheetsAreWhatTheGeneratorDraws) {
    const std::vector<DemoSheet> sheets = vestaro::demo::makeDemoSheets();
    // If the generator produced no sheets, the loop below would pass without checking anything.
    ASSERT_FALSE(sheets.empty());
    for (const DemoSheet& sheet : sheets) {
        // Failures inside this iteration are tagged with the sheet's name, so a message says which
        // sheet differs.
        SCOPED_TRACE(sheet.name);
        const std::filesystem::path file = sheetFolder / (sheet.name + ".png");
        std::string problem;
        // On failure the decoder gives no picture and leaves its reason in problem, which the
        // assertion then prints.
        const std::optional<Picture> committed = vestaro::standin::decodePictureFile(file, problem);
        ASSERT_TRUE(committed.has_value()) << file << ": " << problem << regenerateHint;

        // These are assertions rather than expectations: firstDifference indexes both pictures by
        // the committed one's size, so a size mismatch must stop the iteration first.
        ASSERT_EQ(committed->width, sheet.picture.width) << regenerateHint;
        ASSERT_EQ(committed->height, sheet.picture.height) << regenerateHint;
        const std::ptrdiff_t at = firstDifference(*committed, sheet.picture);
        // The flat index is split back into coordinates. For example, index 70 in a 32-wide
        // picture is x 6, y 2.
        EXPECT_EQ(at, -1) << "first differing pixel at x " << at % sheet.picture.width << ", y "
                          << at / sheet.picture.width << regenerateHint;

        // The committed file may carry more palette entries than the generator uses. Only the
        // generator's entries are compared, and extra ones are allowed.
        ASSERT_GE(committed->paletteSize, sheet.picture.paletteSize);
        for (std::int32_t i = 0; i < sheet.picture.paletteSize; ++i) {
            const PaletteColor& want = sheet.picture.palette[static_cast<std::size_t>(i)];
            const PaletteColor& got = committed->palette[static_cast<std::size_t>(i)];
            EXPECT_TRUE(want.red == got.red && want.green == got.green && want.blue == got.blue &&
                        want.alpha == got.alpha)
                << "palette entry " << i << regenerateHint;
        }
    }
}

// The picture of the sheet layout in docs/drawing-sheets.md is drawn from the demo game.
TEST(DemoGame, TheDrawingPagesPictureIsDrawnFromTheDemo) {
    const std::filesystem::path committed = std::filesystem::path(VESTARO_SOURCE_DIR) / "docs" / "drawing-sheets.svg";
    std::ifstream in(committed, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The file is read in binary, so line endings must match byte for byte. A missing file reads
    // as empty text and so fails this comparison.
    EXPECT_TRUE(text.str() == vestaro::demo::gameSheetDiagramSvg(demoFolder))
        << committed << " differs from what the demo draws; run `cmake --build <build dir> --target "
                        "sheet_diagram` and commit the file";
}

// This check runs one way only: an extra file in the folder fails here. A generated sheet missing
// from the folder is caught by the first test instead.
TEST(DemoGame, SheetFolderHoldsOnlyGeneratedSheets) {
    std::set<std::string> generated;
    for (const DemoSheet& sheet : vestaro::demo::makeDemoSheets()) {
        generated.insert(sheet.name + ".png");
    }
    // directory_iterator lists only the folder's own entries, not subfolders. It throws if the
    // folder does not exist.
    for (const auto& entry : std::filesystem::directory_iterator(sheetFolder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(generated.count(name) == 1)
            << entry.path() << " is not drawn by the generator: remove it, or add it to the generator";
    }
}

TEST(DemoGame, GameFileUsesOnlyGeneratedSheetsAndTheirRows) {
    std::map<std::string, std::int32_t> rowsOfSheet;
    for (const DemoSheet& sheet : vestaro::demo::makeDemoSheets()) {
        // The row count is integer division, so a partial last row is not counted. For example,
        // height 100 over a frame size of 48 gives 2 rows.
        rowsOfSheet[sheet.name] = sheet.picture.height / vestaro::demo::frameSize;
    }
    const vestaro::standin::GameData game = vestaro::standin::loadGameData(demoFolder / "game.json");

    // With no battler sets, the loop below would check nothing.
    ASSERT_FALSE(game.battlerSets.empty());
    for (const auto& set : game.battlerSets) {
        SCOPED_TRACE("battler set " + std::to_string(set.id));
        EXPECT_EQ(set.poses.size(), 32u);
        for (const auto& pose : set.poses) {
            const auto sheet = rowsOfSheet.find(pose.sheet);
            // This is an assertion because sheet->second is read two lines down, and a not-found
            // iterator must not be dereferenced.
            ASSERT_NE(sheet, rowsOfSheet.end())
                << "names the sheet \"" << pose.sheet << "\", which is not drawn";
            EXPECT_GE(pose.row, 0);
            // Valid rows run from 0 to the row count minus 1. A row equal to the count would point
            // past the sheet's last frame row.
            EXPECT_LT(pose.row, sheet->second) << "sheet " << pose.sheet;
            EXPECT_EQ(pose.kind, 0);
        }
    }
    // Party slots are optional. Only the filled ones are counted, and at least three must be
    // filled.
    std::size_t members = 0;
    for (const auto& member : game.party) {
        members += member.has_value() ? 1 : 0;
    }
    EXPECT_GE(members, 3u);
}

}  // namespace
