/*
 * Implements the convert subcommand: it finds the sheet whose palette to borrow, reads that sheet
 * and the picture, maps each pixel to a palette entry, and writes an 8-bit palette PNG.
 * Registration keeps the options in a shared object that CLI11 fills and the run closure reads
 * later. In convert, the --like sheet and the output path are settled before the picture is
 * decoded. Colours missing from the palette stop the run with exitUsage unless --nearest is given,
 * and an existing output needs --overwrite. Failures are thrown as ToolError, and runConvert runs
 * convert through runTellingFailure.
 */
#include "convert/convert_command.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <system_error>

#include "compose/pose_stamp.h"
#include "convert/palette_match.h"
#include "core/sheet_folder.h"
#include "core/tool_error.h"
#include "core/tool_paths.h"
#include "picture_loader.h"
#include "png_writer.h"
#include "utf8_path.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view drawingPage = "drawing-sheets.md";

// "#BE2430", with the alpha after it where the pixel is not opaque.
std::string colourText(const PaletteColor& colour) {
    char text[32];
    // %02X gives two hex digits per channel: red 190, green 36, blue 48 gives "#BE2430", and alpha
    // 128 adds " at alpha 128".
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
    std::string shown = text;
    if (colour.alpha != 255) shown += " at alpha " + std::to_string(colour.alpha);
    return shown;
}

// The sheet whose palette the picture takes: a file the user names, else the sheet of that name
// in the game's sheet folder, found as the plug-in finds it.
fs::path likeSheetFile(const std::string& like, const fs::path& gameDir) {
    std::error_code error;
    const fs::path named = common::utf8Path(like);
    // An existing file named by --like wins over a sheet name. The error_code turns an unreadable
    // path into "not a file" instead of an exception.
    if (fs::is_regular_file(named, error)) return named;
    const fs::path sheets = gameDir / sheetFolderName;
    std::string tried;
    for (const std::string_view extension : sheetExtensions) {
        const fs::path candidate = sheets / common::utf8Path(like + std::string(extension));
        if (fs::is_regular_file(candidate, error)) return candidate;
        // Each candidate's file name is collected so the message can say what was tried.
        tried += (tried.empty() ? "" : ", ") + common::utf8Text(candidate.filename());
    }
    throw ToolError("--like " + like + ": no such sheet: neither a file of that name nor " + tried + " in " +
                    shownPath(sheets) + "; name a body's sheet as game.json names it (such as Body_Knight), "
                    "and the game folder after the picture when it is not the current folder");
}

standin::Picture readPicture(const fs::path& file, const char* what) {
    std::string problem;
    std::optional<standin::Picture> picture = standin::decodePictureFile(file, problem);
    if (!picture) throw ToolError(std::string(what) + ": " + problem);
    return *picture;
}

// Where the picture goes: --out, else the sheet folder under the picture's name.
fs::path outputFile(const ConvertOptions& options, const fs::path& gameDir) {
    // By default "art/helm.bmp" becomes helm.png in the game's sheet folder.
    const fs::path out = options.out.empty()
                             ? gameDir / sheetFolderName / common::utf8Path(options.picture).filename()
                                                               .replace_extension(".png")
                             : common::utf8Path(options.out);
    // The default name always passes this check, so only an --out without .png is refused.
    if (out.extension() != ".png")
        throw ToolError("--out " + options.out + ": convert writes a PNG file; name it with .png");
    return out;
}

void sayUnmatched(const PaletteMatch& match, const std::string& likeName) {
    for (const UnmatchedColour& colour : match.unmatched)
        sayError("  " + colourText(colour.colour) + " first at pixel (" + std::to_string(colour.x) + ", " +
                 std::to_string(colour.y) + "), pose strip row " + std::to_string(colour.y / poseRowHeight) +
                 ", " + std::to_string(colour.pixels) + (colour.pixels == 1 ? " pixel" : " pixels") +
                 (colour.nearest == 0 ? "; nearest: clear (index 0)"
                                      : "; nearest: entry " + std::to_string(colour.nearest) + " " +
                                            colourText(match.picture.palette[colour.nearest])));
    // The list of colours is capped, while unmatchedPixels counts every pixel, listed or not.
    if (match.moreUnmatched)
        sayError("  and more colours: " + std::to_string(match.unmatchedPixels) + " pixels in all are not in " +
                 likeName + "'s palette");
}

int convert(const ConvertOptions& options) {
    std::error_code error;
    // An empty GAME_DIR means the current folder.
    const fs::path gameDir = options.gameDir.empty() ? fs::path(".") : common::utf8Path(options.gameDir);
    const fs::path pictureFile = common::utf8Path(options.picture);
    const fs::path likeFile = likeSheetFile(options.like, gameDir);
    const standin::Picture like = readPicture(likeFile, "--like");
    const fs::path out = outputFile(options, gameDir);

    std::string problem;
    const std::optional<standin::ColourPicture> picture = standin::decodeColourPictureFile(pictureFile, problem);
    if (!picture) throw ToolError(problem + "; convert reads PNG files of any kind and BMP files");

    const std::string likeName = "sheet " + common::utf8Text(likeFile.filename());
    const PaletteMatch match = matchToPalette(*picture, like.palette, like.paletteSize);
    // Without --nearest, an unmatched colour stops the run before anything touches the output, and
    // it returns the usage status, not a failure.
    if (!match.unmatched.empty() && !options.nearest) {
        sayError(shownPath(pictureFile) + ": " + std::to_string(match.unmatched.size()) +
                 (match.moreUnmatched ? " or more" : "") +
                 (match.unmatched.size() == 1 ? " colour is" : " colours are") + " not in the palette of " +
                 likeName + " (" + std::to_string(like.paletteSize) + " entries), so nothing is written:");
        sayUnmatched(match, likeName);
        sayError("draw those pixels in the body's colours (" + documentPath(drawingPage) +
                 "), or convert again with --nearest to paint each in its nearest entry");
        return exitUsage;
    }

    // An error while checking counts as the file not existing. The result later chooses between
    // "replaced" and "wrote".
    const bool exists = fs::exists(out, error);
    if (exists && !options.overwrite)
        throw ToolError(shownPath(out) + ": exists, and convert replaces a file only when told: add "
                        "--overwrite to replace it, or name another file with --out");
    // Writing comes only after every check, so a refused run leaves any existing file as it was.
    if (!standin::writePalettePng(out, match.picture, problem))
        throw ToolError(shownPath(out) + ": cannot write it (" + problem + "); nothing was changed");

    // With --nearest the same listing is given as a warning after the write.
    if (!match.unmatched.empty()) {
        sayWarning(std::to_string(match.unmatchedPixels) + " pixels were not in the palette of " + likeName +
                   " and took their nearest entry (--nearest):");
        sayUnmatched(match, likeName);
    }
    std::cout << (exists ? "replaced " : "wrote ") << shownPath(out) << ": " << picture->width << " x "
              << picture->height << " pixels in the palette of " << likeName << "\n";
    // A sheet of the wrong shape is still written; only a note is printed.
    if (picture->width != poseRowWidth || picture->height % poseRowHeight != 0)
        std::cout << "note: a sheet is " << poseRowWidth << " pixels wide and holds a pose strip per "
                  << poseRowHeight << " rows; this picture is " << picture->width << " x " << picture->height
                  << " (see " << documentPath(drawingPage) << ")\n";
    return exitSuccess;
}

}  // namespace

int runConvert(const ConvertOptions& options) {
    return runTellingFailure([&] { return convert(options); });
}

Command registerConvertCommand(CLI::App& app) {
    // The options live in a shared object because CLI11 writes into these fields during parsing,
    // long after this function returns. The run closure keeps them alive.
    auto options = std::make_shared<ConvertOptions>();
    CLI::App* command = app.add_subcommand(
        "convert", "Write a picture of any kind (PNG, BMP) as an 8-bit palette PNG in the palette of a "
                   "body's sheet, so that gear paints in the body's colours; never replaces a file "
                   "without --overwrite");
    // The picture and --like are required, so leaving either out is a parse error before convert
    // runs.
    command->add_option("PICTURE", options->picture, "The picture to convert")->required();
    command->add_option("--like", options->like,
                        "The sheet whose palette to use: a body's sheet in BattleCharSet (such as "
                        "Body_Knight), or a picture file")
        ->required();
    command->add_option("--out", options->out,
                        "The PNG file to write; default: BattleCharSet/ under the picture's name");
    command->add_flag("--nearest", options->nearest,
                      "Paint a colour the palette lacks in its nearest entry instead of stopping");
    command->add_flag("--overwrite", options->overwrite, "Replace the output file when it exists");
    addGameDirOption(*command, options->gameDir);
    return Command{command, [options] { return runConvert(*options); }};
}

}  // namespace vestaro::tool
