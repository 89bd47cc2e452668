/*
 * Builds, once, the table of hostile inputs that the reliability tests run against a copy of the
 * demo game. Each HostileCase row pairs a function that spoils the copy with the tool's arguments,
 * the expected exit status and a piece of text expected from the run. Some rows add further runs,
 * a check of the output folder, or a function that keeps changing the game while the tool runs.
 * makeCases lists rule-file, settings, sheet and game.json rows, then appends the groups built by
 * addControlByteCases, addGameJsonWithinLimitCases and addReportFolderCases. runCase starts a
 * row's runs together, firstUnprintable finds bytes that must not reach the terminal, and
 * copyDemoGame makes the copy.
 */
#include "hostile_cases.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "hostile_files.h"
#include "special_files.h"

namespace vestaro::tool::hostile {
namespace {

namespace fs = std::filesystem;
using fake::SpecialFile;

const fs::path demo = fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo";

fs::path rules(const fs::path& game) { return game / "OndrelPlugins" / "Vestaro.csv"; }
// The extension is always ".png", so sheet(game, "Body_\x1bRogue") names Body_\x1bRogue.png. Rows
// that need a .bmp build that path themselves.
fs::path sheet(const fs::path& game, const std::string& name) {
    return game / "BattleCharSet" / (name + ".png");
}

// `where` is called only when the row runs, with that copy's game folder, so one row can spoil any
// number of copies.
std::function<void(const fs::path&)> special(std::function<fs::path(const fs::path&)> where,
                                             SpecialFile kind) {
    return [where, kind](const fs::path& game) { fake::makeSpecialFile(where(game), kind); };
}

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
    return [edits](const fs::path& game) {
        // Opening at the end (ios::ate) lets tellg size the buffer before the seek back to the
        // start reads the whole file.
        std::ifstream in(game / "game.json", std::ios::binary | std::ios::ate);
        std::string text(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // Edits apply in order and each replaces only the first match, so a later edit sees the
        // text left by earlier ones. A `from` the demo does not hold throws rather than writing
        // the file unchanged.
        for (const auto& [from, to] : edits) {
            const std::size_t at = text.find(from);
            if (at == std::string::npos) throw std::runtime_error("the demo game.json has no " + from);
            text.replace(at, from.size(), to);
        }
        writeFile(game / "game.json", text);
    };
}

// Relative paths: the tool runs in the folder that holds "game" and "out".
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
    // The check exits 1 for its findings and the preview exits 0. Both must print the names
    // escaped.
    cases.push_back({"names holding ESC, CR, NUL (check)", names, check, 1,
                     R"(  position 0: hero 1 "Al\x1B[2Jdric\r\0", battler set 1 "Kni\x1B]0;x\x07ght")" "\n"
                     R"(    wears weapon 12 "Long Sword", shield 17 "Kite Shield", armor 23 "Steel Plate", )"
                     R"(helmet 26 "Steel Helm", accessory 31 "Red\rCloak\0")" "\n"});
    cases.push_back({"names holding ESC, CR, NUL (preview)", names, preview, 0,
                     R"(party position 0: hero 1 "Al\x1B[2Jdric\r\0")" "\n"
                     R"(  battler set: 1 "Kni\x1B]0;x\x07ght")" "\n"
                     "  layers, bottom to top:\n"
                     R"(    5 "Red Cloak, broad build" [layer -1, ACCESSORY, line 2])" "\n"
                     R"(    1 "Kni\x1B]0;x\x07ght" [own set])" "\n"});

    // A sheet whose file name holds ESC, and which cannot be decoded, so that messages name it.
    const auto escapeSheet = [](const fs::path& game) {
        // Renames the sheet in game.json, then replaces the file. The original is removed so that
        // only the ESC-named file exists, and its content is no picture, so decoding fails and the
        // message must name it. The check's path uses backslashes; the preview's warning uses
        // slashes.
        gameJsonWith({{R"("sheet": "Body_Rogue")", R"("sheet": "Body_\u001bRogue")"}})(game);
        fs::remove(sheet(game, "Body_Rogue"));
        writeFile(sheet(game, "Body_\x1bRogue"), "not a picture");
    };
    cases.push_back({"sheet file name holding ESC (check)", escapeSheet, check, 1,
                     R"(  BattleCharSet\Body_\x1BRogue.png: error V203: the sheet cannot be decoded )"
                     R"((unknown format (neither a PNG nor a BMP signature)), so battler set 3 "Rogue" )"
                     "paints nothing where it uses the sheet\n"});
    cases.push_back({"sheet file name holding ESC (preview)", escapeSheet, preview, 0,
                     R"(vestaro: warning: BattleCharSet/Body_\x1BRogue.png: unknown format (neither a )"
                     "PNG nor a BMP signature); the image is left empty (0 x 0)\n"});

    // game.json refused for a text holding ESC: the error message quotes it escaped.
    const auto badSlot = gameJsonWith({{R"("slot": "ACCESSORY"})", R"("slot": "ARMOR\u001b[8m"})"}});
    // One message for both commands, each exiting 2, since game.json is refused before either does
    // its work.
    const std::string badSlotSaid = R"(game.json: items[15].slot: "ARMOR\x1B[8m" is not a slot; write )"
                                    "ACCESSORY, ARMOR, HELMET, WEAPON or SHIELD\n";
    cases.push_back({"game.json text holding ESC (check)", badSlot, check, 2, badSlotSaid});
    cases.push_back({"game.json text holding ESC (preview)", badSlot, preview, 2, badSlotSaid});

    // A rule row holding ESC and CR, and a header title holding ESC.
    cases.push_back({"rule row holding ESC and CR (check)",
                     [](const fs::path& game) {
                         // The header's third title holds ESC, and the data row holds ESC and CR.
                         // The expected text quotes that title, escaped, as column C.
                         writeFile(rules(game), "Rule,Items,Sl\x1b[5mot\nhat,26,HEL\x1bMET\r,x,8,2,,1\n");
                     },
                     check, 1, R"(column C "Sl\x1B[5mot" of line 2)"});

    // Paths the user gives: the game folder, --rules and --out.
    const auto escapedFolder = [](const fs::path& game) {
        // A link whose name holds ESC points at the game folder, so both commands read the demo
        // through a path that must be shown escaped.
        fs::create_directory_symlink(game, game.parent_path() / "ga\x1b[2Jme");
    };
    cases.push_back({"game folder path holding ESC (check)", escapedFolder, {"check", "ga\x1b[2Jme"}, 1,
                     R"(/ga\x1B[2Jme, rule file OndrelPlugins\Vestaro.csv)" "\n"});
    cases.push_back({"game folder path holding ESC (preview)", escapedFolder,
                     {"preview", "ga\x1b[2Jme", "--out", "out"}, 0,
                     R"(/ga\x1B[2Jme, rule file OndrelPlugins\Vestaro.csv)" "\n"});
    // Each literal becomes a std::string so it can be joined into the row's name. No file exists
    // under the --rules name, so both commands refuse with exit 2.
    for (const std::string command : {"check", "preview"}) {
        cases.push_back({"--rules path holding ESC (" + command + ")", [](const fs::path&) {},
                         {command, "game", "--rules", "r\x1b[2J\r.csv"}, 2,
                         R"(vestaro: --rules: r\x1B[2J\r.csv: no such file; check the path, or leave )"
                         "--rules out to read the game's own OndrelPlugins\\Vestaro.csv\n"});
    }
    // Only --out holds ESC. The preview still succeeds and prints the picture path escaped.
    cases.push_back({"--out path holding ESC (preview)", [](const fs::path&) {},
                     {"preview", "game", "--out", "o\x1b[2Jut"}, 0,
                     R"(  picture: o\x1B[2Jut/0-Aldric.png)" "\n"});
}

// game.json within its size limit, holding what its reading could not bound before: nesting,
// a name of many megabytes, tables that would take more memory than the tool has, a NUL byte, a
// member given twice; and names that would reorder the text around them.
void addGameJsonWithinLimitCases(std::vector<HostileCase>& cases) {
    // 32 << 20 is 33554432 bytes of '[', nesting far past the 32 levels the message allows.
    cases.push_back({"game.json: 32 MiB of [ (check)",
                     [](const fs::path& game) { writeRepeated(game / "game.json", "", "[", std::uint64_t{32} << 20); },
                     check, 2,
                     "more than 32 levels of nested arrays and objects, far more than game.json has (a "
                     "pose is the fifth level); remove the extra brackets\n"});
    cases.push_back({"game.json: a hero name of 30 MB of <&> (preview)",
                     [](const fs::path& game) {
                         std::string name;
                         // 10,000,000 copies of the three bytes "<&>" make the 30000000-byte name
                         // the message reports, against the 4096-byte limit.
                         for (int i = 0; i < 10'000'000; ++i) name += "<&>";
                         gameJsonWith({{R"("name": "Aldric")", R"("name": ")" + name + "\""}})(game);
                     },
                     preview, 2,
                     "game.json: heroes[0].name: a text of 30000000 bytes, more than the 4096 a text in "
                     "game.json may hold; shorten it\n"});
    // Each pose holds its battler set's sheet name: 4 KiB names in sets of 32 poses add up to far
    // more memory than the file's size.
    cases.push_back({"game.json: 1,500 battler sets of 32 poses with sheet names of 4 KiB (check)",
                     [](const fs::path& game) {
                         std::string sets = R"({"battlerSets": [)";
                         // 32 entries, the most a battler set may hold, so the set count and name
                         // size are what push the total over.
                         const std::string poses = "[0, 1, 1, 2, 4, 3, 3, 6, 7, 7, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, "
                                                   "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]";
                         // 1,500 sets × 32 poses × a 4096-byte name is 196,608,000 bytes, past the
                         // 134217728 (128 MiB) limit the message gives, while the file itself is
                         // only a few MB.
                         for (int id = 1; id <= 1'500; ++id)
                             sets += (id > 1 ? ",\n" : "") + std::string(R"({"id": )") + std::to_string(id) +
                                     R"(, "sheet": ")" + std::string(4096, 's') + R"(", "poses": )" + poses + "}";
                         writeFile(game / "game.json", sets + "]}");
                     },
                     check, 2,
                     "]: the game's tables take more than 134217728 bytes of memory up to here, more "
                     "than vestaro reads; remove the entries the game does not use\n"});
    // 300,000 heroes, each with a battler set whose sheet is missing: every sheet is probed and
    // each is a finding, all in linear time.
    const auto missingSheets = [](const fs::path& game) {
        writeFile(game / "game.json", gameWithMissingSheets(demo / "game.json", 300'000));
    };
    // The 299980 in the expected line counts the missing-sheet rows beyond those the report lists
    // one by one.
    cases.push_back({"game.json: 300,000 heroes whose battler sets' sheets are missing (check)", missingSheets,
                     check, 1, "error V202: and 299980 more rows like this (a sheet file is missing)\n"});
    cases.push_back({"game.json: 300,000 heroes whose battler sets' sheets are missing (preview)", missingSheets,
                     preview, 0, "open the report in a browser"});
    cases.push_back({"game.json: a NUL byte (check)",
                     [](const fs::path& game) {
                         // The NUL follows the last byte of the demo text, so the position in the
                         // message lies just past the file's text.
                         writeFile(game / "game.json", readFile(demo / "game.json") + std::string(1, '\0'));
                     },
                     check, 2,
                     "game.json:78:1: a NUL byte, which JSON text never holds (the file is damaged, or "
                     "not text); remove it, or restore the file\n"});
    cases.push_back({"game.json: a member given twice (check)",
                     gameJsonWith({{R"("name": "Aldric")", R"("name": "Aldric", "name": "Osric")"}}), check, 2,
                     "game.json: heroes[0].name: given twice in one object, and JSON readers differ on "
                     "which of the two they keep; keep the one you mean and remove the other\n"});

    // U+202E turns "Aldric" written backwards into "Aldric" on the screen: shown escaped.
    const auto reversed = gameJsonWith({{R"("name": "Aldric")", R"("name": "\u202Ecirdla")"},
                                        {R"("name": "Knight")", R"("name": "Kni\u2067ght\u200F")"}});
    // The expected line shows the UTF-8 bytes of each mark as \x escapes, while the letters around
    // them stay as written.
    cases.push_back({"names holding U+202E, U+2067, U+200F (check)", reversed, check, 1,
                     R"(  position 0: hero 1 "\xE2\x80\xAEcirdla", battler set 1 "Kni\xE2\x81\xA7ght\xE2\x80\x8F")"
                     "\n"});
    cases.push_back({"names holding U+202E, U+2067, U+200F (preview)", reversed, preview, 0,
                     R"(party position 0: hero 1 "\xE2\x80\xAEcirdla")" "\n",
                     {},
                     [](const fs::path& folder) -> std::string {
                         // The page must not hold the raw mark, and must hold the name in its
                         // escaped form. An empty return means both hold; any other text names the
                         // failure.
                         const std::string page = readFile(folder / "out" / "index.html");
                         if (page.find("\xE2\x80\xAE") != std::string::npos) return "U+202E raw in the page";
                         return page.find(R"(\xE2\x80\xAEcirdla)") == std::string::npos ? "the name is not in the page" : "";
                     }});
}

std::vector<HostileCase> makeCases() {
    const std::string rogue = "BattleCharSet/Body_Rogue.png";
    // 16384 × 16384 is 268,435,456 pixels, sixteen times the 16,777,216 of 4096 × 4096. Rows for
    // both PNG and BMP sheets of that size expect this text.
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
    // Each kind gives two rows. The preview warns and exits 0; the check exits 1 and reports the
    // same sentence as a finding.
    for (const auto& [kind, phrase] : ruleKinds) {
        const std::string said = "OndrelPlugins\\Vestaro.csv: the rule file " + phrase +
                                 ", so the plug-in reads no rules";
        cases.push_back({"rule file: " + fake::nameOf(kind) + " (preview)", rulesAs(kind), preview,
                         0, "warning: " + said});
        cases.push_back({"rule file: " + fake::nameOf(kind) + " (check)", rulesAs(kind), check, 1,
                         said.substr(said.find(": ") + 2)});
    }
    cases.push_back({"rule file: link to /dev/urandom (check)",
                     [](const fs::path& game) {
                         // The demo rule file is removed first, since create_symlink does not
                         // replace an existing file.
                         fs::remove(rules(game));
                         fs::create_symlink("/dev/urandom", rules(game));
                     },
                     check, 1, "the rule file is a device, not a file"});
    // Past the size the tool reads: refused unread, whatever it holds (here mostly a sparse hole).
    const auto hugeRules = [](const fs::path& game) {
        writeFile(rules(game), "header\n\n\n");
        // 300 << 20 is 314572800, the size the message gives, far past the 16777216 bytes read.
        fs::resize_file(rules(game), std::uintmax_t{300} << 20);
    };
    const std::string hugeSaid = "the rule file is 314572800 bytes, more than the 16777216 bytes "
                                 "vestaro reads";
    // The preview refuses with exit 2, while the check reports the same size as a finding and
    // exits 1.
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
                         // A header line, then a rule row whose eighth field grows with repeated
                         // "1;x;". The appended 7,999,000 commas and one newline close that single
                         // data row of about 16 MB.
                         std::string content = "h\nx,12,ARMOR,note,5,-1,note,";
                         writeRepeated(rules(game), content, "1;x;", 8'000'000);
                         // A temporary ofstream in append mode writes after what writeRepeated
                         // left, and closes at the end of the statement.
                         std::ofstream(rules(game), std::ios::app | std::ios::binary)
                             << std::string(7'999'000, ',') << "\n";
                     },
                     preview, 0, "open the report in a browser"});
    cases.push_back({"rule file: a data row of 1 MB (check)",
                     [](const fs::path& game) {
                         // About 1 MB: past the 65536-byte line limit the check reports, yet well
                         // within the rule file's size limit.
                         writeRepeated(rules(game), "h\nx,31,ACCESSORY,,5,-1,,", "1;", 1'000'000);
                         std::ofstream(rules(game), std::ios::app | std::ios::binary) << "\n";
                     },
                     check, 1,
                     "the line is longer than 65536 bytes, more than any rule needs, so the plug-in "
                     "reads past it"});
    // Many distinct rules within the size limit: stored by the plug-in and listed by the check;
    // when they all paint one hero, the preview refuses to let the plug-in copy them all.
    const auto manyRules = [](int heroSet) {
        return [heroSet](const fs::path& game) {
            std::ofstream out(rules(game), std::ios::binary | std::ios::trunc);
            out << "h\n";
            // Each row differs in its sixth field (i), so no two rules are alike, and heroSet
            // fills the eighth. Fields: r, 31, ACCESSORY, empty, 5, i, empty, heroSet.
            for (int i = 0; i < 550'000; ++i) out << "r,31,ACCESSORY,,5," << i << ",," << heroSet << "\n";
        };
    };
    // 550001 is one more than the rules written, compared against the 1024-layer limit.
    cases.push_back({"rule file: 550,000 rules for one hero (preview)", manyRules(1), preview, 2,
                     "vestaro: OndrelPlugins\\Vestaro.csv: party position 0 (hero 1) would be "
                     "painted with 550001 layers, more than the 1024 vestaro paints"});
    // With 24 in the eighth field, the rules paint no party hero, so the preview finishes and
    // exits 0.
    cases.push_back({"rule file: 550,000 rules for no hero (preview)", manyRules(24), preview, 0,
                     "open the report in a browser"});
    // Osric wears the Red Cloak too, which the rules paint for Aldric's battler set alone: V117.
    cases.push_back({"rule file: 550,000 rules for one hero (check)", manyRules(1), check, 1,
                     "  550000 rows after the header"});
    // A rule file that grows while the tool reads it (20,000 lines every 5 ms from 14 MB, up to
    // 64 MB): read at most to the limit, whenever the growth is seen.
    cases.push_back({"rule file: growing while it is read (check)",
                     [](const fs::path& game) {
                         writeRepeated(rules(game), "h\n", "r,31,ACCESSORY,,5,-1,,1\n", 14'000'000);
                     },
                     check, 1, "more than the 16777216 bytes vestaro reads", {}, {},
                     [](const fs::path& game, const std::atomic<bool>& stop) {
                         std::string lines;
                         // The 20,000 lines are built once. Each pass of the loop below appends
                         // all of them and then sleeps 5 ms.
                         for (int i = 0; i < 20'000; ++i) lines += "r,31,ACCESSORY,,5," + std::to_string(i) + ",,1\n";
                         std::ofstream out(rules(game), std::ios::binary | std::ios::app);
                         // `size` adds up what this loop writes, starting from the 14,000,000
                         // bytes written before the run. The loop stops at 64 MiB, or once runCase
                         // sets `stop` after the tool's runs end.
                         for (std::uint64_t size = 14'000'000; !stop && size < (std::uint64_t{64} << 20);
                              size += lines.size()) {
                             out << lines << std::flush;
                             std::this_thread::sleep_for(std::chrono::milliseconds(5));
                         }
                     }});
    // The check's settings file is read whole only within its small limit.
    cases.push_back({"check settings: sparse file of 2 GB (check)",
                     [](const fs::path& game) {
                         const fs::path settings = game / "OndrelPlugins" / "vestaro-check.json";
                         writeFile(settings, R"({"ignore": ["V106",)");
                         // 2 << 30 is 2147483648, the size the message gives against the
                         // 1048576-byte limit. The text written is only the opening of a JSON
                         // object.
                         fs::resize_file(settings, std::uintmax_t{2} << 30);
                     },
                     check, 2,
                     "vestaro: OndrelPlugins/vestaro-check.json: cannot be read (it is 2147483648 "
                     "bytes, more than the 1048576 allowed)"});
    // Sheets whose headers claim far more than the file holds.
    cases.push_back({"sheet: 16384 x 16384 1-bit PNG of a few KB (check)",
                     rogueSheet([] { return pngFile(16384, 16384, 1, zeroImageData(16384, 64, 1)); }), check, 1,
                     tooLarge16k});
    cases.push_back({"sheet: 16384 x 16384 8-bit PNG without end chunk (preview)",
                     rogueSheet([] { return pngFile(16384, 16384, 8, zeroImageData(16384, 64, 8), {}, false); }),
                     preview, 0, "warning: " + rogue + ": " + tooLarge16k});
    cases.push_back({"sheet: 4096 x 4096 8-bit PNG without end chunk (preview)",
                     rogueSheet([] { return pngFile(4096, 4096, 8, zeroImageData(4096, 4096, 8),
                                        chunk("tEXt", "Comment" + std::string(1, '\0') +
                                                          std::string(20'000, 'x')),
                                        false); }),
                     preview, 0, "warning: " + rogue + ": truncated (no end chunk)"});
    // The zTXt data is a keyword, a NUL and compression method 0 (the 9 bytes "Comment\0\0"), then
    // deflate data that inflates to 200 << 20 bytes of zeros.
    cases.push_back({"sheet: zTXt bomb (check)",
                     rogueSheet([] { return pngFile(144, 48, 8, zeroImageData(144, 48, 8),
                                        chunk("zTXt", std::string("Comment\0\0", 9) +
                                                          deflatedZeros(std::uint64_t{200} << 20))); }),
                     check, 1, "a compressed text chunk, zTXt, of "});
    // Same layout for iCCP: profile name "icc", a NUL, method 0, then the same 200 MiB of deflated
    // zeros.
    cases.push_back({"sheet: iCCP bomb (check)",
                     rogueSheet([] { return pngFile(144, 48, 8, zeroImageData(144, 48, 8),
                                        chunk("iCCP", std::string("icc\0\0", 5) +
                                                          deflatedZeros(std::uint64_t{200} << 20))); }),
                     check, 1, "a colour profile chunk, iCCP, of "});
    cases.push_back({"sheet: 16384 x 16384 BMP header (check)",
                     [](const fs::path& game) {
                         // The PNG is removed, so the .bmp is the file found for the sheet.
                         fs::remove(sheet(game, "Body_Rogue"));
                         writeFile(game / "BattleCharSet" / "Body_Rogue.bmp", bmpHeaderOnly(16384, -16384));
                     },
                     check, 1, tooLarge16k});
    cases.push_back({"sheet: sparse file of 1 GB (check)",
                     [](const fs::path& game) {
                         // Only the first four bytes of a PNG signature are written. resize_file
                         // then makes the file 1 << 30 = 1073741824 bytes, past the 67108864 limit
                         // in the message.
                         writeFile(sheet(game, "Body_Rogue"), "\x89PNG");
                         fs::resize_file(sheet(game, "Body_Rogue"), std::uintmax_t{1} << 30);
                     },
                     check, 1, "it is 1073741824 bytes, more than the 67108864 allowed"});
    cases.push_back({"every sheet: 16384 x 16384 1-bit PNG (check)",
                     [](const fs::path& game) {
                         // Built once, then written over every file in BattleCharSet.
                         const std::string big = pngFile(16384, 16384, 1, zeroImageData(16384, 64, 1));
                         for (const auto& entry : fs::directory_iterator(game / "BattleCharSet"))
                             writeFile(entry.path(), big);
                     },
                     check, 1, tooLarge16k});
    // 1 pixel wide, while a pose is 144 pixels wide.
    cases.push_back({"sheet: 1 x 16384 (check)",
                     rogueSheet([] { return pngFile(1, 16384, 8, zeroImageData(1, 16384, 8)); }), check, 1,
                     "but the sheet is 1 x 16384 pixels, narrower than a pose (144 pixels)"});
    // A sheet that is not a file: passed over by the plug-in, named by the check.
    const auto rogueSheetAs = [](SpecialFile kind) {
        // Like rulesAs, but aimed at the rogue's PNG sheet.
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
                         // The .png path is a folder, so the check reports the .bmp beside it
                         // instead, which cannot be decoded.
                         fake::makeSpecialFile(sheet(game, "Body_Rogue"), SpecialFile::folder);
                         writeFile(game / "BattleCharSet" / "Body_Rogue.bmp", bmpHeaderOnly(144, 48));
                     },
                     check, 1, "BattleCharSet\\Body_Rogue.bmp: error V203: the sheet cannot be decoded"});
    // An earlier report's page that is not a file is not read: the folder is refused, not replaced.
    cases.push_back({"report folder: index.html a FIFO (preview)",
                     [](const fs::path& game) {
                         // An out folder made beside game, whose index.html is a FIFO, so the
                         // preview meets an earlier report folder whose page it must not open.
                         fs::create_directories(game.parent_path() / "out");
                         fake::makeSpecialFile(game.parent_path() / "out" / "index.html", SpecialFile::fifo);
                     },
                     preview, 2, "vestaro: out: holds index.html, which no vestaro report wrote"});
    // A sheet that lies outside the game folder: painted, as the host's name says, and told.
    const auto outsideSheet = [](const fs::path& game) {
        fs::create_directories(game.parent_path() / "outside");
        // A copy of the demo sheet outside the game folder, so the outside file is a real picture.
        fs::copy_file(sheet(game, "Body_Rogue"), game.parent_path() / "outside" / "secret.png");
    };
    cases.push_back({"sheet: named ..\\..\\outside\\secret, backslashes (check)",
                     [outsideSheet](const fs::path& game) {
                         outsideSheet(game);
                         // These three rows differ only in how the sheet leaves BattleCharSet:
                         // backslashes here, slashes next, a link in the third. All expect V211.
                         gameJsonWith({{R"("sheet": "Body_Rogue")", R"("sheet": "..\\..\\outside\\secret")"}})(game);
                     },
                     check, 1,
                     R"(  BattleCharSet\..\..\outside\secret.*: warning V211: sheet "..\..\outside\secret" lies )"
                     R"(outside the game folder: its ".." parts lead out of BattleCharSet; the plug-in opens )"
                     R"(what the name says, so battler set 3 "Rogue" paints from a file a copy of the game )"
                     "would not hold\n"});
    cases.push_back({"sheet: named ../../outside/secret, slashes (check)",
                     [outsideSheet](const fs::path& game) {
                         outsideSheet(game);
                         gameJsonWith({{R"("sheet": "Body_Rogue")", R"("sheet": "../../outside/secret")"}})(game);
                     },
                     check, 1, R"(warning V211: sheet "../../outside/secret" lies outside the game folder)"});
    cases.push_back({"sheet: a link out of the game folder (check)",
                     [outsideSheet](const fs::path& game) {
                         outsideSheet(game);
                         fs::remove(sheet(game, "Body_Rogue"));
                         fs::create_symlink(game.parent_path() / "outside" / "secret.png", sheet(game, "Body_Rogue"));
                     },
                     check, 1,
                     R"(warning V211: sheet "Body_Rogue" lies outside the game folder: the file found for it )"
                     "leads to /"});
    // game.json that is not a file, and one of many heroes.
    cases.push_back({"game.json: FIFO (check)", special([](const fs::path& g) { return g / "game.json"; },
                                                        SpecialFile::fifo),
                     check, 2, "game.json: cannot be read (it is a FIFO, not a file)"});
    cases.push_back({"game.json: 200,000 heroes (check)",
                     [](const fs::path& game) {
                         // The preview row below builds the same 200,000-hero file. Here the
                         // check's expected text names battler set 105 with hero 5.
                         writeFile(game / "game.json", gameWithHeroes(demo / "game.json", 200'000));
                     },
                     check, 1, "battler set 105 is painted by hero 5 \"Hero 5\""});
    cases.push_back({"game.json: 200,000 heroes (preview)",
                     [](const fs::path& game) {
                         writeFile(game / "game.json", gameWithHeroes(demo / "game.json", 200'000));
                     },
                     preview, 0, "open the report in a browser"});
    // The groups are appended after the rows above, so those rows keep their place at the front of
    // the table.
    addControlByteCases(cases);
    addGameJsonWithinLimitCases(cases);
    addReportFolderCases(cases);
    return cases;
}

}  // namespace

const std::vector<HostileCase>& hostileCases() {
    // A function-local static is built on the first call only, and C++ makes that first build
    // thread-safe. Every caller shares the same vector.
    static const std::vector<HostileCase> cases = makeCases();
    return cases;
}

std::vector<WatchedRun> runCase(const HostileCase& c, const fs::path& folder, double watchSeconds) {
    // The row's own arguments come first, then any `alongside` runs, all passed to
    // runWatchedTogether in this order.
    std::vector<std::vector<std::string>> runs{c.arguments};
    runs.insert(runs.end(), c.alongside.begin(), c.alongside.end());
    std::atomic<bool> stop{false};
    std::thread changing;
    // The thread gets the copy's game folder and `stop` by reference, so both must outlive it.
    if (c.during) changing = std::thread([&] { c.during(folder / "game", stop); });
    std::vector<WatchedRun> ran = runWatchedTogether(folder, runs, watchSeconds);
    // `stop` is set only after every run has ended or been cut off. The join comes before the
    // return, so the thread never uses `stop`, `c` or `folder` after they are gone.
    stop = true;
    if (changing.joinable()) changing.join();
    return ran;
}

// Returns the index of the first byte that must not reach a terminal or page raw, or npos if there
// is none. In "ab\x1B[2J" it returns 2. In "a\tb" it returns 1, since among bytes below 0x20 only
// '\n' is let through.
std::size_t firstUnprintable(const std::string& text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Reads past the end yield 0, which matches none of the bytes tested below. So a sequence
        // cut short at the end is never flagged, and at + 1 or at + 2 never index out of range.
        const auto byte = [&](std::size_t i) {
            return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
        };
        if ((byte(at) < 0x20 && text[at] != '\n') || byte(at) == 0x7F) return at;
        // Flags three-byte sequences starting E2 80 or E2 81 whose third byte lies in the listed
        // ranges, and the two bytes D8 9C. The \xE2\x80\xAE of the U+202E row matches the first
        // test, since AE lies in AA..AE.
        const bool reorders =
            (byte(at) == 0xE2 && byte(at + 1) == 0x80 &&
             (byte(at + 2) == 0x8E || byte(at + 2) == 0x8F || (byte(at + 2) >= 0xAA && byte(at + 2) <= 0xAE))) ||
            (byte(at) == 0xE2 && byte(at + 1) == 0x81 && byte(at + 2) >= 0xA6 && byte(at + 2) <= 0xA9) ||
            (byte(at) == 0xD8 && byte(at + 1) == 0x9C);
        if (reorders) return at;
    }
    return std::string::npos;
}

// Copies the same three parts as the BadInput fixture in bad_input_test.cpp, so hostile rows start
// from the same game.
void copyDemoGame(const fs::path& game) {
    fs::create_directories(game);
    for (const char* part : {"game.json", "BattleCharSet", "OndrelPlugins"})
        fs::copy(demo / part, game / part, fs::copy_options::recursive);
}

}  // namespace vestaro::tool::hostile
