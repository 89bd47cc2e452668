// `vestaro convert` on the built binary: a true-colour copy of a demo sheet comes back as the very
// sheet, and paints as it in the preview; a colour the body's palette lacks stops it with the colour
// and its place; a file is replaced only when told, and whole.
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hostile_cases.h"
#include "hostile_files.h"
#include "picture_loader.h"
#include "temp_game_folder.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

using Pixels = std::vector<PaletteColor>;

// Four bytes, most significant first, as PNG stores its IHDR width and height: 144 becomes 00 00
// 00 90.
std::string bigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// An 8-bit RGBA PNG, as modern pixel editors save a picture.
std::string rgbaPng(std::int32_t width, std::int32_t height, const Pixels& pixels) {
    // Each scanline is a filter-type byte followed by width × 4 RGBA bytes. A 144 × 96 picture
    // gives 96 × 577 = 55392 raw bytes before compression.
    std::string raw;
    for (std::int32_t y = 0; y < height; ++y) {
        raw += '\0';  // no filter
        for (std::int32_t x = 0; x < width; ++x) {
            const PaletteColor& c = pixels[static_cast<std::size_t>(y * width + x)];
            raw += {static_cast<char>(c.red), static_cast<char>(c.green), static_cast<char>(c.blue),
                    static_cast<char>(c.alpha)};
        }
    }
    // compressBound gives the worst-case output length, and compress lowers `size` to the bytes it
    // actually wrote. The resize then drops the unused tail before the zlib stream becomes the
    // IDAT data.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(size);
    // IHDR is width, height, bit depth 8, colour type 6 (RGBA), then compression, filter and
    // interlace methods, all 0 as PNG defines them.
    std::string header = bigEndian(static_cast<std::uint32_t>(width)) + bigEndian(static_cast<std::uint32_t>(height));
    header += {8, 6, 0, 0, 0};  // 8 bits, true colour with alpha
    // The PNG signature, then each chunk wrapped by hostile::chunk: header, the one data chunk,
    // and an empty end chunk.
    return "\x89PNG\r\n\x1a\n" + hostile::chunk("IHDR", header) + hostile::chunk("IDAT", packed) +
           hostile::chunk("IEND", "");
}

// A 24-bit BMP, bottom-up, as older editors save one.
std::string rgbBmp(std::int32_t width, std::int32_t height, const Pixels& pixels) {
    // Writes the low byte first, as every BMP field is little-endian. `bytes` picks the field
    // width, 2 or 4.
    const auto little = [](std::uint32_t value, int bytes) {
        std::string text;
        for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i));
        return text;
    };
    // BMP pads each row to a multiple of 4 bytes. Width 144 gives 432, already aligned; width 5
    // would give 15 bytes rounded up to 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header. For 144 × 96 the file is 54 +
    // 432 × 96 = 41526 bytes.
    const std::uint32_t size = 54 + stride * static_cast<std::uint32_t>(height);
    // The fields in order are signature, file size, reserved, pixel offset 54, info header size
    // 40, width, and a positive height, which means bottom-up. Then come 1 plane, 24 bits,
    // compression 0, and 20 zero bytes for image size, resolutions and colour counts.
    std::string file = "BM" + little(size, 4) + little(0, 4) + little(54, 4) + little(40, 4) +
                       little(static_cast<std::uint32_t>(width), 4) + little(static_cast<std::uint32_t>(height), 4) +
                       little(1, 2) + little(24, 2) + little(0, 4) + std::string(20, '\0');
    // A positive height stores the bottom row first, so the picture's last row y = height − 1 is
    // written first.
    for (std::int32_t y = height - 1; y >= 0; --y) {
        std::string row;
        for (std::int32_t x = 0; x < width; ++x) {
            const PaletteColor& c = pixels[static_cast<std::size_t>(y * width + x)];
            // BMP orders each pixel blue, green, red, with no alpha byte.
            row += {static_cast<char>(c.blue), static_cast<char>(c.green), static_cast<char>(c.red)};
        }
        // Zero padding up to the stride. It is empty when width × 3 is already a multiple of 4.
        file += row + std::string(stride - row.size(), '\0');
    }
    return file;
}

// Decodes a picture file. A failure is recorded as a test failure with the decoder's problem text,
// and a default Picture is returned, so the caller's comparisons fail instead of the test
// stopping.
standin::Picture decoded(const fs::path& file) {
    std::string problem;
    const std::optional<standin::Picture> picture = standin::decodePictureFile(file, problem);
    EXPECT_TRUE(picture) << problem;
    return picture.value_or(standin::Picture{});
}

// Every PNG of a report folder, by its path inside the folder.
std::map<std::string, std::string> reportPictures(const fs::path& folder) {
    std::map<std::string, std::string> pictures;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".png")
            pictures[fs::relative(entry.path(), folder).generic_string()] = fake::contentOf(entry.path());
    return pictures;
}

// Round trip: the demo's paletted sheet is decoded, saved again as plain RGBA, and converted back.
// It must match index for index, and previews of an untouched copy and the converted copy must
// hold the same PNG bytes.
TEST(Convert, ATrueColourCopyOfADemoSheetComesBackAsTheSheetAndPaintsAsIt) {
    fake::TempGameFolder folder;
    const fs::path original = folder.path() / "original";
    const fs::path game = folder.path() / "game";
    hostile::copyDemoGame(original);
    hostile::copyDemoGame(game);
    const fs::path sheet = game / "BattleCharSet" / "Broad_RedCloak.png";
    // The original's indices are the expected result, read before the sheet is removed.
    const standin::Picture cloak = decoded(sheet);
    // Saved by an editor: clear where the plug-in paints nothing, each colour elsewhere.
    Pixels colours;
    // Index 0 becomes fully clear and every other index becomes its palette colour, so the drawn
    // file carries no palette to copy from.
    for (const std::uint8_t index : cloak.indices)
        colours.push_back(index == 0 ? PaletteColor{0, 0, 0, 0} : cloak.palette[index]);
    // The sheet is removed so that only convert can put it back in the game folder.
    fs::remove(sheet);
    folder.addFile("drawn/Broad_RedCloak.png", rgbaPng(cloak.width, cloak.height, colours));

    // Paths are relative to folder.path(), the run's current folder. The trailing "game" names the
    // game folder to write into.
    const ToolRun run = runTool(folder.path(), {"convert", "drawn/Broad_RedCloak.png", "--like", "Body_Knight", "game"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("wrote "));
    EXPECT_THAT(run.out, HasSubstr("Broad_RedCloak.png: 144 x " + std::to_string(cloak.height) +
                                   " pixels in the palette of sheet Body_Knight.png"));
    EXPECT_EQ(decoded(sheet).indices, cloak.indices);

    ASSERT_EQ(runTool(folder.path(), {"preview", "original", "--out", "before"}).exitStatus, 0);
    ASSERT_EQ(runTool(folder.path(), {"preview", "game", "--out", "after"}).exitStatus, 0);
    const auto before = reportPictures(folder.path() / "before");
    // Two empty maps would also compare equal, so the preview must have produced several pictures
    // for the comparison to mean anything.
    EXPECT_GT(before.size(), 4u);
    EXPECT_TRUE(before == reportPictures(folder.path() / "after"));
}

// The demo's outline colour (entry 1) and a colour it lacks.
constexpr PaletteColor outline{34, 28, 40, 255};
constexpr PaletteColor magenta{255, 0, 255, 255};

// One convert run: a 144 × 96 drawn picture, the arguments beyond the defaults, and what the run
// must say and write.
struct ConvertCase {
    const char* what;
    PaletteColor odd;                     // the pixel at (5, 50); the rest is outline, row 0 clear
    std::vector<std::string> extra;       // arguments after the picture and --like
    // True writes the input as a 24-bit BMP, which has no alpha channel.
    bool bmp = false;
    // True places a file holding "kept" at the output path before the run.
    bool outputExists = false;
    // Expected exit status: 0 for written, 2 for a refusal.
    int exitStatus = 0;
    std::vector<std::string> said;        // on standard output and error together
    std::uint8_t oddIndex = 0;            // what the written pixel holds, when written
};

TEST(Convert, RefusesWhatThePaletteLacksAndReplacesOnlyWhenTold) {
    // The third case shows an opaque pixel of entry 0's colour being written as index 0. The BMP
    // cases rely on this for their row 0, which cannot be clear without alpha.
    const ConvertCase cases[] = {
        {"colours of the palette", outline, {}, false, false, 0, {"wrote "}, 1},
        {"a true-colour BMP", outline, {}, true, false, 0, {"wrote "}, 1},
        {"index 0's colour is clear", {206, 214, 226, 255}, {}, false, false, 0, {"wrote "}, 0},
        {"a colour the palette lacks", magenta, {}, false, false, 2,
         {"1 colour is not in the palette of sheet Body_Knight.png", "nothing is written",
          "#FF00FF first at pixel (5, 50), pose strip row 1, 1 pixel; nearest: entry 29 #803EA0", "--nearest"}},
        {"the same in a BMP", magenta, {}, true, false, 2, {"#FF00FF first at pixel (5, 50)"}},
        {"taken to its nearest entry", magenta, {"--nearest"}, false, false, 0,
         {"1 pixels were not in the palette", "#FF00FF first at pixel (5, 50)", "wrote "}, 29},
        {"a half-clear pixel", {34, 28, 40, 100}, {}, false, false, 2,
         {"#221C28 at alpha 100 first at pixel (5, 50)", "nearest: clear (index 0)"}},
        {"an existing file is kept", outline, {}, false, true, 2,
         {"exists, and convert replaces a file only when told: add --overwrite"}},
        {"and replaced when told", outline, {"--overwrite"}, false, true, 0, {"replaced "}, 1},
        {"a sheet the game lacks", outline, {"--like", "Body_Nobody"}, false, false, 2,
         {"--like Body_Nobody: no such sheet", "Body_Nobody.png, Body_Nobody.bmp, Body_Nobody.xyz"}},
        {"only a PNG is written", outline, {"--out", "x.bmp"}, false, false, 2, {"name it with .png"}},
    };
    for (const ConvertCase& c : cases) {
        SCOPED_TRACE(c.what);
        fake::TempGameFolder folder;
        hostile::copyDemoGame(folder.path());
        Pixels pixels(144 * 96, outline);
        // Row 0 is clear; a BMP, without alpha, has it in entry 0's colour.
        for (std::size_t x = 0; x < 144; ++x) pixels[x] = c.bmp ? PaletteColor{206, 214, 226, 255} : PaletteColor{0, 0, 0, 0};
        // The odd pixel is x = 5, y = 50, at vector position 50 × 144 + 5 = 7205. This is where
        // the messages say "pixel (5, 50)".
        pixels[50 * 144 + 5] = c.odd;
        const std::string name = c.bmp ? "Drawn.bmp" : "Drawn.png";
        folder.addFile(name, c.bmp ? rgbBmp(144, 96, pixels) : rgbaPng(144, 96, pixels));
        // The output lands in BattleCharSet under the input's stem with a .png extension, even
        // when the input is Drawn.bmp.
        const fs::path out = folder.path() / "BattleCharSet" / "Drawn.png";
        if (c.outputExists) folder.addFile("BattleCharSet/Drawn.png", "kept");

        std::vector<std::string> arguments{"convert", name};
        // --like Body_Knight is added only when the case gives no --like of its own, so "a sheet
        // the game lacks" names Body_Nobody alone.
        if (std::find(c.extra.begin(), c.extra.end(), "--like") == c.extra.end())
            arguments.insert(arguments.end(), {"--like", "Body_Knight"});
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        const ToolRun run = runTool(folder.path(), arguments);
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
        // Each expected phrase may be on either stream, so both are searched together.
        for (const std::string& said : c.said) EXPECT_THAT(run.out + run.err, HasSubstr(said));
        if (c.exitStatus != 0) {
            // On a refusal the output must be untouched. It is either still "kept", or absent,
            // which the test expects to read back as empty.
            EXPECT_EQ(fake::contentOf(out), c.outputExists ? "kept" : "");
            continue;
        }
        const standin::Picture written = decoded(out);
        ASSERT_EQ(written.indices.size(), pixels.size());
        // Index 0 is row 0's first pixel, expected clear. Index 144 is row 1's first pixel,
        // expected outline entry 1.
        EXPECT_EQ(written.indices[0], 0);
        EXPECT_EQ(written.indices[144], 1);
        EXPECT_EQ(written.indices[50 * 144 + 5], c.oddIndex);
    }
}

}  // namespace
}  // namespace vestaro::tool
