/*
 * Builds the hostile-input table: each row pairs a planting function with the tool's arguments,
 * the expected exit status and a fragment of the expected message. The planters are built from
 * small helpers (`special`, `rulesAs`, `rogueSheet`, `gameJsonWith`) that capture what to write
 * and do the writing only when applied to a game folder. `makeCases` adds the rule-file, settings,
 * sheet, report-folder and game.json rows, then `addControlByteCases` appends the rows about
 * control bytes in names and paths. `hostileCases` builds the table once and returns that same
 * vector afterwards. `copyDemoGame` must fill a fresh folder before a row's planter runs, since
 * the planters edit, remove or replace files of that copy.
 */
#include "hostile_cases.h"

#include <algorithm>
#include <fstream>

#include "hostile_files.h"
#include "special_files.h"

namespace vestaro::tool::hostile {
namespace {

namespace fs = std::filesystem;
using fake::SpecialFile;

// Resolved from the build-time macro `VESTARO_SOURCE_DIR`, so rows read the bundled demo itself,
// never the copy they plant into.
const fs::path demo = fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo";

// Many rows plant their hostile file here, so a row goes on to touch the game's own rule file.
fs::path rules(const fs::path& game) { return game / "OndrelPlugins" / "Vestaro.csv"; }
// The name comes without an extension and ".png" is appended; for example, `sheet(game,
// "Body_Rogue")` gives game/BattleCharSet/Body_Rogue.png.
fs::path sheet(const fs::path& game, const std::string& name) {
    return game / "BattleCharSet" / (name + ".png");
}

// The path is worked out from the game folder only when the planter runs, so one planter serves
// every temporary copy the test makes.
std::function<void(const fs::path&)> special(std::function<fs::path(const fs::path&)> where,
                                             SpecialFile kind) {
    return [where, kind](const fs::path& game) { fake::makeSpecialFile(where(game), kind); };
}

// A planter that turns the game's rule file into the special file `kind`.
std::function<void(const fs::path&)> rulesAs(SpecialFile kind) {
    return special(rules, kind);
}

// The demo rogue's sheet replaced; the content is made when the row runs, not when the table is
// listed.
std::function<void(const fs::path&)> rogueSheet(std::function<std::string()> content) {
    return [content](const fs::path& game) { writeFile(sheet(game, "Body_Rogue"), content()); };
}

// game.json with each text replaced as a game maker's editor could write it (JSON escapes kept).
std::function<void(const fs::path&)> gameJsonWith(std::vector<std::pair<std::string, std::string>> edits) {
    // The edits vector is copied into the lambda, so the planter keeps its own list after the
    // caller's list is gone.
    return [edits](const fs::path& game) {
        // Opening at the end (`ate`) makes `tellg` return the file size, which sizes the buffer.
        // The `seekg(0)` that follows moves back to the start before the whole file is read.
        std::ifstream in(game / "game.json", std::ios::binary | std::ios::ate);
        std::string text(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // Edits are applied in order to the text as already edited, and each one replaces only the
        // first place where `from` occurs.
        for (const auto& [from, to] : edits) {
            const std::size_t at = text.find(from);
            // A missing anchor throws, so a row whose text is not in the demo fails loudly instead
            // of planting nothing.
            if (at == std::string::npos) throw std::runtime_error("the demo game.json has no " + from);
            text.replace(at, from.size(), to);
        }
        writeFile(game / "game.json", text);
    };
}

// The paths are relative: the tool runs in the folder that holds "game", and preview writes its
// report to "out" beside it.
const std::vector<std::string> preview{"preview", "game", "--out", "out"};
const std::vector<std::string> check{"check", "game"};

// Names and paths holding ESC, CR, BEL and NUL (the file names ESC): every one reaches the terminal
// escaped, the same way in every command and message.
void addControlByteCases(std::vector<HostileCase>& cases) {
    const auto names = gameJsonWith({
        {R"("name": "Aldric")", R"("name": "Al\u001b[2Jdric\r\u0000")"},
        {R"("name": "Knight")", R"("name": "Kni\u001b]0;x\u0007ght")"},
        {R"({"id": 31, "name": "Red Cloak")", R"({"id": 31, "name": "Red\rCloak\u0000")"},
    });
    // Check exits 1 and quotes hero, set and item names with their bytes escaped: CR as `\r`, NUL
    // as `\0`, BEL as `\x07`.
    cases.push_back({"names holding ESC, CR, NUL (check)", names, check, 1,
                     R"(  position 0: hero 1 "Al\x1B[2Jdric\r\0", battler set 1 "Kni\x1B]0;x\x07ght")" "\n"
                     R"(    wears weapon 12 "Long Sword", shield 17 "Kite Shield", armor 23 "Steel Plate", )"
                     R"(helmet 26 "Steel Helm", accessory 31 "Red\rCloak\0")" "\n"});
    // Preview exits 0. Its layer list names battler set 5 by the set's own name, so the edited
    // item name does not appear in the expected text.
    cases.push_back({"names holding ESC, CR, NUL (preview)", names, preview, 0,
                     R"(party position 0: hero 1 "Al\x1B[2Jdric\r\0")" "\n"
                     R"(  battler set: 1 "Kni\x1B]0;x\x07ght")" "\n"
                     "  layers, bottom to top:\n"
                     R"(    5 "Red Cloak, broad build" [layer -1, ACCESSORY, line 2])" "\n"
                     R"(    1 "Kni\x1B]0;x\x07ght" [own set])" "\n"});

    // A sheet whose file name holds ESC, and which cannot be decoded, so that messages name it.
    const auto escapeSheet = [](const fs::path& game) {
        // Reuses `gameJsonWith` by calling the planter it returns at once, so that game.json names
        // the renamed sheet.
        gameJsonWith({{R"("sheet": "Body_Rogue")", R"("sheet": "Body_\u001bRogue")"}})(game);
        // Removes the copied sheet, so the only rogue sheet left is the one whose name holds ESC.
        fs::remove(sheet(game, "Body_Rogue"));
        // Here `\x1b` is a C++ escape, so the file name holds byte 27 itself. The content has
        // neither a PNG nor a BMP signature, so decoding fails and the messages must name the
        // file.
        writeFile(sheet(game, "Body_\x1bRogue"), "not a picture");
    };
    // Check spells the path with backslashes and preview with slashes, as the two expected texts
    // show.
    cases.push_back({"sheet file name holding ESC (check)", escapeSheet, check, 1,
                     R"(  BattleCharSet\Body_\x1BRogue.png: error V203: the sheet cannot be decoded )"
                     R"((unknown format (neither a PNG nor a BMP signature)), so battler set 3 "Rogue" )"
                     "paints nothing where it uses the sheet\n"});
    cases.push_back({"sheet file name holding ESC (preview)", escapeSheet, preview, 0,
                     R"(vestaro: warning: BattleCharSet/Body_\x1BRogue.png: unknown format (neither a )"
                     "PNG nor a BMP signature); the image is left empty (0 x 0)\n"});

    // game.json refused for a text holding ESC: the error message quotes it escaped.
    const auto badSlot = gameJsonWith({{R"("slot": "ACCESSORY"})", R"("slot": "ARMOR\u001b[8m"})"}});
    // Both commands refuse game.json and exit 2 with the same text. The index is that of the first
    // item whose text matched the anchor.
    const std::string badSlotSaid = R"(game.json: items[15].slot: "ARMOR\x1B[8m" is not a slot; write )"
                                    "ACCESSORY, ARMOR, HELMET, WEAPON or SHIELD\n";
    cases.push_back({"game.json text holding ESC (check)", badSlot, check, 2, badSlotSaid});
    cases.push_back({"game.json text holding ESC (preview)", badSlot, preview, 2, badSlotSaid});

    // A rule row holding ESC and CR, and a header title holding ESC.
    cases.push_back({"rule row holding ESC and CR (check)",
                     [](const fs::path& game) {
                         writeFile(rules(game), "Rule,Items,Sl\x1b[5mot\nhat,26,HEL\x1bMET\r,x,8,2,,1\n");
                     },
                     check, 1, R"(column C "Sl\x1B[5mot" of line 2)"});

    // Paths the user gives: the game folder, --rules and --out.
    const auto escapedFolder = [](const fs::path& game) {
        // A link whose name holds ESC leads to the real game folder. The tool is handed that name,
        // while it reads the unchanged demo through the link.
        fs::create_directory_symlink(game, game.parent_path() / "ga\x1b[2Jme");
    };
    cases.push_back({"game folder path holding ESC (check)", escapedFolder, {"check", "ga\x1b[2Jme"}, 1,
                     R"(/ga\x1B[2Jme, rule file OndrelPlugins\Vestaro.csv)" "\n"});
    cases.push_back({"game folder path holding ESC (preview)", escapedFolder,
                     {"preview", "ga\x1b[2Jme", "--out", "out"}, 0,
                     R"(/ga\x1B[2Jme, rule file OndrelPlugins\Vestaro.csv)" "\n"});
    // Each `const char*` becomes a `std::string`, giving one row per command.
    for (const std::string command : {"check", "preview"}) {
        // Nothing is planted: the only hostile part is the `--rules` argument, which names a file
        // that does not exist, so both commands exit 2.
        cases.push_back({"--rules path holding ESC (" + command + ")", [](const fs::path&) {},
                         {command, "game", "--rules", "r\x1b[2J\r.csv"}, 2,
                         R"(vestaro: --rules: r\x1B[2J\r.csv: no such file; check the path, or leave )"
                         "--rules out to read the game's own OndrelPlugins\\Vestaro.csv\n"});
    }
    // The output folder's name holds ESC. Preview still succeeds, and it prints the picture's path
    // escaped.
    cases.push_back({"--out path holding ESC (preview)", [](const fs::path&) {},
                     {"preview", "game", "--out", "o\x1b[2Jut"}, 0,
                     R"(  picture: o\x1B[2Jut/0-Aldric.png)" "\n"});
}

std::vector<HostileCase> makeCases() {
    const std::string rogue = "BattleCharSet/Body_Rogue.png";
    // 16384 x 16384 = 268,435,456 pixels, which is over the 16,777,216 of 4096 x 4096. Several
    // sheet rows share this text.
    const std::string tooLarge16k =
        "too large: 16384 x 16384 pixels (268,435,456), more than the 16,777,216 (4096 x 4096) a "
        "picture may have";
    std::vector<HostileCase> cases;
    // The rule file as something else than a file: the plug-in reads no rules, the tool says why.
    const std::pair<SpecialFile, std::string> ruleKinds[] = {
        {SpecialFile::fifo, "is a FIFO, not a file"},
        {SpecialFile::device, "is a device, not a file"},
        {SpecialFile::socket, "is a socket, not a file"},
        {SpecialFile::linkLoop, "is a loop of links, not a file"},
    };
    for (const auto& [kind, phrase] : ruleKinds) {
        // `said` begins with the rule file's path. Preview expects "warning: " before it, and
        // check expects only what follows the first ": ", e.g. "the rule file is a FIFO, not a
        // file, so the plug-in reads no rules".
        const std::string said = "OndrelPlugins\\Vestaro.csv: the rule file " + phrase +
                                 ", so the plug-in reads no rules";
        cases.push_back({"rule file: " + fake::nameOf(kind) + " (preview)", rulesAs(kind), preview,
                         0, "warning: " + said});
        cases.push_back({"rule file: " + fake::nameOf(kind) + " (check)", rulesAs(kind), check, 1,
                         said.substr(said.find(": ") + 2)});
    }
    cases.push_back({"rule file: link to /dev/urandom (check)",
                     [](const fs::path& game) {
                         // The copied rule file is removed first, because `create_symlink` fails
                         // where a file already exists.
                         fs::remove(rules(game));
                         fs::create_symlink("/dev/urandom", rules(game));
                     },
                     check, 1, "the rule file is a device, not a file"});
    // Past the size the tool reads: refused unread, whatever it holds (here mostly a sparse hole).
    const auto hugeRules = [](const fs::path& game) {
        writeFile(rules(game), "header\n\n\n");
        // `300 << 20` = 314,572,800, the number in `hugeSaid`. `resize_file` extends the file past
        // its few written bytes.
        fs::resize_file(rules(game), std::uintmax_t{300} << 20);
    };
    const std::string hugeSaid = "the rule file is 314572800 bytes, more than the 16777216 bytes "
                                 "vestaro reads";
    // Preview stops with status 2 on this file, while check reports it as a finding and exits 1.
    cases.push_back({"rule file of 300 MB (preview)", hugeRules, preview, 2,
                     "vestaro: OndrelPlugins\\Vestaro.csv: " + hugeSaid});
    cases.push_back({"rule file of 300 MB (check)", hugeRules, check, 1, hugeSaid});
    // Within the size limit, the worst a rule file can hold for the plug-in's reading.
    cases.push_back({"rule file: one line of 16 MB (preview)",
                     [](const fs::path& game) {
                         writeRepeated(rules(game), "", "x,12;13,ARMOR,\"n,o\",5,-1,,1;2,", 16'000'000);
                     },
                     preview, 0, "open the report in a browser"});
    cases.push_back({"rule file: a data row of 16 MB (preview)",
                     [](const fs::path& game) {
                         std::string content = "h\nx,12,ARMOR,note,5,-1,note,";
                         writeRepeated(rules(game), content, "1;x;", 8'000'000);
                         // Append mode keeps what `writeRepeated` wrote. The commas and line end
                         // close the data row.
                         std::ofstream(rules(game), std::ios::app | std::ios::binary)
                             << std::string(7'999'000, ',') << "\n";
                     },
                     preview, 0, "open the report in a browser"});
    cases.push_back({"rule file: a data row of 1 MB (check)",
                     [](const fs::path& game) {
                         // Check exits 1 and names the line as longer than 65536 bytes.
                         writeRepeated(rules(game), "h\nx,31,ACCESSORY,,5,-1,,", "1;", 1'000'000);
                         std::ofstream(rules(game), std::ios::app | std::ios::binary) << "\n";
                     },
                     check, 1,
                     "the line is longer than 65536 bytes, more than any rule needs, so the plug-in "
                     "reads past it"});
    // Many distinct rules within the size limit: stored by the plug-in and listed by the check;
    // when they all paint one hero, the preview refuses to let the plug-in copy them all.
    const auto manyRules = [](int heroSet) {
        // Each rule differs only in its layer `i`, so no two rules are duplicates. `heroSet` fills
        // the last column, which holds the hero battler sets.
        return [heroSet](const fs::path& game) {
            std::ofstream out(rules(game), std::ios::binary | std::ios::trunc);
            out << "h\n";
            for (int i = 0; i < 550'000; ++i) out << "r,31,ACCESSORY,,5," << i << ",," << heroSet << "\n";
        };
    };
    // Every rule paints hero 1, so the layer count named in the message, 550,001, is far past the
    // 1024 limit and preview exits 2.
    cases.push_back({"rule file: 550,000 rules for one hero (preview)", manyRules(1), preview, 2,
                     "vestaro: OndrelPlugins\\Vestaro.csv: party position 0 (hero 1) would be "
                     "painted with 550001 layers, more than the 1024 vestaro paints"});
    // With set 24 in the last column, the row expects preview to finish normally and print its
    // closing hint.
    cases.push_back({"rule file: 550,000 rules for no hero (preview)", manyRules(24), preview, 0,
                     "open the report in a browser"});
    // Check only lists the rules, so it exits 0 and counts 550,000 rows after the header.
    cases.push_back({"rule file: 550,000 rules for one hero (check)", manyRules(1), check, 0,
                     "  550000 rows after the header"});
    // The check's settings file is read whole only within its small limit.
    cases.push_back({"check settings: sparse file of 2 GB (check)",
                     [](const fs::path& game) {
                         const fs::path settings = game / "OndrelPlugins" / "vestaro-check.json";
                         writeFile(settings, R"({"ignore": ["V106",)");
                         // `2 << 30` = 2,147,483,648 bytes, against a limit of 1,048,576. The JSON
                         // written before it is left unfinished, and the row expects the size
                         // alone to be reported.
                         fs::resize_file(settings, std::uintmax_t{2} << 30);
                     },
                     check, 2,
                     "vestaro: OndrelPlugins/vestaro-check.json: cannot be read (it is 2147483648 "
                     "bytes, more than the 1048576 allowed)"});
    // Sheets whose headers claim far more than the file holds.
    cases.push_back({"sheet: 16384 x 16384 1-bit PNG of a few KB (check)",
                     rogueSheet([] { return pngFile(16384, 16384, 1, zeroImageData(16384, 64, 1)); }), check, 1,
                     tooLarge16k});
    // The size is refused from the header, so the missing end chunk is never reached and the size
    // warning is what preview prints.
    cases.push_back({"sheet: 16384 x 16384 8-bit PNG without end chunk (preview)",
                     rogueSheet([] { return pngFile(16384, 16384, 8, zeroImageData(16384, 64, 8), {}, false); }),
                     preview, 0, "warning: " + rogue + ": " + tooLarge16k});
    // 4096 x 4096 is exactly at the pixel limit, so the size passes and the warning names the
    // truncation instead.
    cases.push_back({"sheet: 4096 x 4096 8-bit PNG without end chunk (preview)",
                     rogueSheet([] { return pngFile(4096, 4096, 8, zeroImageData(4096, 4096, 8),
                                        chunk("tEXt", "Comment" + std::string(1, '\0') +
                                                          std::string(20'000, 'x')),
                                        false); }),
                     preview, 0, "warning: " + rogue + ": truncated (no end chunk)"});
    // As the PNG format lays it out, the zTXt data is a keyword, a NUL and compression method 0,
    // followed by the compressed text. Here that text inflates to `200 << 20` = 209,715,200 zero
    // bytes.
    cases.push_back({"sheet: zTXt bomb (check)",
                     rogueSheet([] { return pngFile(144, 48, 8, zeroImageData(144, 48, 8),
                                        chunk("zTXt", std::string("Comment\0\0", 9) +
                                                          deflatedZeros(std::uint64_t{200} << 20))); }),
                     check, 1, "a compressed text chunk, zTXt, of "});
    // The iCCP chunk is laid out in the same way: a profile name, a NUL, method 0, and then the
    // deflated profile.
    cases.push_back({"sheet: iCCP bomb (check)",
                     rogueSheet([] { return pngFile(144, 48, 8, zeroImageData(144, 48, 8),
                                        chunk("iCCP", std::string("icc\0\0", 5) +
                                                          deflatedZeros(std::uint64_t{200} << 20))); }),
                     check, 1, "a colour profile chunk, iCCP, of "});
    // The PNG is removed so that the .bmp is the one found. In BMP a negative height means rows
    // are stored top-down, so this header still claims 16384 rows.
    cases.push_back({"sheet: 16384 x 16384 BMP header (check)",
                     [](const fs::path& game) {
                         fs::remove(sheet(game, "Body_Rogue"));
                         writeFile(game / "BattleCharSet" / "Body_Rogue.bmp", bmpHeaderOnly(16384, -16384));
                     },
                     check, 1, tooLarge16k});
    cases.push_back({"sheet: sparse file of 1 GB (check)",
                     [](const fs::path& game) {
                         // Only the four-byte PNG signature is written, and the file is then
                         // extended to `1 << 30` = 1,073,741,824 bytes, over 67,108,864.
                         writeFile(sheet(game, "Body_Rogue"), "\x89PNG");
                         fs::resize_file(sheet(game, "Body_Rogue"), std::uintmax_t{1} << 30);
                     },
                     check, 1, "it is 1073741824 bytes, more than the 67108864 allowed"});
    cases.push_back({"every sheet: 16384 x 16384 1-bit PNG (check)",
                     [](const fs::path& game) {
                         // The large PNG is built once and written over every entry in
                         // BattleCharSet.
                         const std::string big = pngFile(16384, 16384, 1, zeroImageData(16384, 64, 1));
                         for (const auto& entry : fs::directory_iterator(game / "BattleCharSet"))
                             writeFile(entry.path(), big);
                     },
                     check, 1, tooLarge16k});
    // One pixel wide, so the sheet is narrower than a 144-pixel pose.
    cases.push_back({"sheet: 1 x 16384 (check)",
                     rogueSheet([] { return pngFile(1, 16384, 8, zeroImageData(1, 16384, 8)); }), check, 1,
                     "but the sheet is 1 x 16384 pixels, narrower than a pose (144 pixels)"});
    // A sheet that is not a file: passed over by the plug-in, named by the check.
    const auto rogueSheetAs = [](SpecialFile kind) {
        // A path function written inline lets `special` plant at the rogue's sheet.
        return special([](const fs::path& g) { return sheet(g, "Body_Rogue"); }, kind);
    };
    cases.push_back({"sheet: FIFO (preview)", rogueSheetAs(SpecialFile::fifo), preview, 0,
                     "open the report in a browser"});
    cases.push_back({"sheet: FIFO (check)", rogueSheetAs(SpecialFile::fifo), check, 1,
                     "BattleCharSet\\Body_Rogue.png is a FIFO, not a file, and the plug-in passes over it"});
    cases.push_back({"sheet: link loop (check)", rogueSheetAs(SpecialFile::linkLoop), check, 1,
                     "BattleCharSet\\Body_Rogue.png is a loop of links, not a file, and the plug-in "
                     "passes over it"});
    cases.push_back({"sheet: folder Body_Rogue.png beside Body_Rogue.bmp (check)",
                     [](const fs::path& game) {
                         // A folder takes the .png name beside a header-only .bmp. The expected
                         // text names the .bmp as undecodable.
                         fake::makeSpecialFile(sheet(game, "Body_Rogue"), SpecialFile::folder);
                         writeFile(game / "BattleCharSet" / "Body_Rogue.bmp", bmpHeaderOnly(144, 48));
                     },
                     check, 1, "BattleCharSet\\Body_Rogue.bmp: error V203: the sheet cannot be decoded"});
    // An earlier report's page that is not a file is not read: the folder is refused, not replaced.
    cases.push_back({"report folder: index.html a FIFO (preview)",
                     [](const fs::path& game) {
                         // The report folder sits beside "game", where preview's "out" points, and
                         // a FIFO stands in for its page. Preview must exit 2.
                         fs::create_directories(game.parent_path() / "out");
                         fake::makeSpecialFile(game.parent_path() / "out" / "index.html", SpecialFile::fifo);
                     },
                     preview, 2, "out: this folder holds files that are not a vestaro report"});
    // game.json that is not a file, and one of many heroes.
    cases.push_back({"game.json: FIFO (check)", special([](const fs::path& g) { return g / "game.json"; },
                                                        SpecialFile::fifo),
                     check, 2, "game.json: cannot be read (it is a FIFO, not a file)"});
    cases.push_back({"game.json: 200,000 heroes (check)",
                     [](const fs::path& game) {
                         // The game is built from the source demo's game.json, not from the copy.
                         // The preview row below builds its own in the same way.
                         writeFile(game / "game.json", gameWithHeroes(demo / "game.json", 200'000));
                     },
                     check, 1, "battler set 105 is painted by hero 5 \"Hero 5\""});
    cases.push_back({"game.json: 200,000 heroes (preview)",
                     [](const fs::path& game) {
                         writeFile(game / "game.json", gameWithHeroes(demo / "game.json", 200'000));
                     },
                     preview, 0, "open the report in a browser"});
    // The control-byte rows come last in the table order that the test's indices follow.
    addControlByteCases(cases);
    return cases;
}

}  // namespace

const std::vector<HostileCase>& hostileCases() {
    // A function-local static is built on the first call only, and that initialisation is
    // thread-safe.
    static const std::vector<HostileCase> cases = makeCases();
    return cases;
}

void copyDemoGame(const fs::path& game) {
    // The destination folder is made first. `fs::copy` has no overwrite option here, so the copy
    // expects a fresh `game` folder.
    fs::create_directories(game);
    for (const char* part : {"game.json", "BattleCharSet", "OndrelPlugins"})
        fs::copy(demo / part, game / part, fs::copy_options::recursive);
}

}  // namespace vestaro::tool::hostile
