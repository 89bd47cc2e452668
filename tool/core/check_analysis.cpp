/*
 * Runs check's analysis of a game and its rule file, adding every problem it finds to a
 * CheckReport. analyse first adds the game file's own findings, then drives one Analysis through a
 * fixed order. readRules fills the report's rule store, planParty uses that store to plan each
 * party member's layers, and the later checks read the party and the store to look at sheets,
 * palettes, palette lengths and gear coverage. Analysis keeps a sheet library and a
 * per-battler-set ink survey that all the checks share, so each set is surveyed once.
 */
#include "core/check_analysis.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <set>
#include <system_error>
#include <tuple>

#include "check/check_output.h"
#include "compose/layer_plan.h"
#include "core/file_shape.h"
#include "core/finding_codes.h"
#include "compose/pose_stamp.h"
#include "core/game_file_findings.h"
#include "file_bytes.h"
#include "host/host_path.h"
#include "core/game_names.h"
#include "host/host_interface.h"
#include "core/pose_survey.h"
#include "rules/rule_loader.h"
#include "core/rule_file_look.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

// "0-3, 7, 9-10": positions or indices, ascending.
std::string rangeList(const std::vector<int>& values) {
    // Groups each run of consecutive values: a run of three or more becomes "a-b", while a pair
    // stays "a, b". Example: {0, 1, 2, 3, 7, 9, 10} gives "0-3, 7, 9, 10". Empty input gives an
    // empty string. The values must be ascending and distinct, since a repeat breaks a run.
    std::string text;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t j = i;
        while (j + 1 < values.size() && values[j + 1] == values[j] + 1) ++j;
        if (!text.empty()) text += ", ";
        text += std::to_string(values[i]);
        if (j > i) text += (j == i + 1 ? ", " : "-") + std::to_string(values[j]);
        i = j + 1;
    }
    return text;
}

std::string posesText(const std::vector<int>& poses) {
    // One value gives "pose 4"; more give "poses 0-3".
    return (poses.size() == 1 ? "pose " : "poses ") + rangeList(poses);
}

// The sheet file as the game maker names it, with the host's backslash.
std::string hostSheetPath(const std::string& sheetName, std::string_view extension) {
    return std::string(sheetFolder) + sheetName + std::string(extension);
}

std::string hostForm(std::string path) {
    // Turns every forward slash into a backslash, so the path names the file as the host writes
    // it.
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

class Analysis {
public:
    Analysis(const standin::GameData& game, standin::StandinHost& host, CheckReport& report)
        : game_(game), host_(host), report_(report) {}

    // A path that exists but cannot be read as rules counts as found, so only the finding for its
    // kind is told and not noRuleFile. In that case the store stays empty and no row report is
    // kept. A writer, when given, always gets begin and endRows as a pair.
    void readRules(const fs::path& rulesPath, const std::string& ruleFileName,
                   const GameFacts& facts, CheckWriter* writer) {
        report_.ruleFile = ruleFileName;
        if (writer != nullptr) writer->begin(ruleFileName);
        const TableCounts counts{host_.battlerSetCount(), host_.itemCount()};
        // Not a regular file (the plug-in reads no rules from it), or more than the tool reads.
        if (const std::optional<RuleFileTrouble> trouble = ruleFileTrouble(rulesPath)) {
            report_.ruleFileFound = true;
            // A folder takes precedence over too large, and too large over any other kind.
            const FindingKind& kind = trouble->kind == common::PathKind::folder ? codes::ruleFileIsFolder
                                      : trouble->tooLarge ? codes::ruleFileTooLarge
                                                          : codes::ruleFileNotAFile;
            tell(kind, ruleFileName, gameRuleFileMessage(*trouble), gameRuleFileHint(*trouble));
            if (writer != nullptr) writer->endRows(true, 0);
            return;
        }
        // The row report adds its findings straight to the report's list as the loader reads rows;
        // finish runs after loading and before the writer's endRows.
        report_.rows = std::make_unique<RuleReport>(ruleFileName, counts,
                                                    recogniseShapeOfFile(rulesPath),
                                                    report_.findings, writer, &facts);
        report_.ruleFileFound = loadRulesFromFile(rulesPath, counts, report_.store, report_.rows.get());
        report_.rows->finish();
        if (writer != nullptr) writer->endRows(report_.ruleFileFound, report_.rows->rowCount());
        // A missing file leaves no row report, so later code finds report_.rows null.
        if (!report_.ruleFileFound) {
            report_.rows.reset();
            tell(codes::noRuleFile, ruleFileName,
                 "there is no rule file, so every hero is painted with its own battler set alone",
                 "create the rule file: a header line, then one rule per line");
        }
    }

    void planParty() {
        // Party positions 0 to 3. An empty position yields no member, so report_.party may hold
        // fewer than four, with gaps in its positions.
        for (std::int32_t position = 0; position < 4; ++position) {
            const HeroRecord* hero = host_.partyMember(position);
            if (hero == nullptr) continue;
            const Outfit outfit = outfitOf(*hero);
            PartyMemberReport member;
            member.position = position;
            member.heroId = hero->heroId;
            member.battlerSet = outfit.battlerSet;
            member.equipment = {hero->weapon, hero->shield, hero->armor, hero->helmet, hero->accessory};
            for (const PlannedLayer& layer : planLayers(outfit, report_.store))
                member.layers.push_back({layer.battlerSet, layer.rule});
            report_.party.push_back(std::move(member));
        }
    }

    // Each battler set in paintable is looked at once, in ascending id. A set with no game entry
    // is told about along with its painters; every other set is surveyed through inkOf, which also
    // fills inks_ for checkPaletteLengths. Missing sheets are grouped by sheet name, since they
    // have no file path, and undecodable ones by path. Each group yields one finding naming every
    // set that uses it, while poses that read outside a sheet are told set by set.
    void checkSheets() {
        // Every battler set that some hero or rule can paint.
        std::set<std::int32_t> paintable;
        for (const standin::HeroEntry& hero : game_.heroes) paintable.insert(hero.battlerSet);
        for (const PartyMemberReport& member : report_.party) paintable.insert(member.battlerSet);
        for (const WardrobeRule& rule : report_.store) paintable.insert(rule.paintBattlerSet);

        // Missing and undecodable sheet files are told once per sheet; rows per battler set.
        std::map<std::string, std::vector<std::string>> missingUsers;     // sheet name -> sets
        std::map<std::string, std::string> undecodable;                    // sheet path -> problem
        std::map<std::string, std::vector<std::string>> undecodableUsers;  // sheet path -> sets
        for (const std::int32_t id : paintable) {
            if (game_.findBattlerSet(id) == nullptr) {
                // A rule whose battler set to paint was text, read as 0, has been told already.
                const std::string painters = paintedBy(id);
                if (!painters.empty())
                    tell(codes::battlerSetMissing, std::string(standin::gameFileName),
                         "battler set " + std::to_string(id) + " is painted by " + painters +
                             " but has no entry in battlerSets, so it paints nothing",
                         "add battler set " + std::to_string(id) + " to battlerSets, or use another id");
                continue;
            }
            const BattlerSetInk& inks = inkOf(id);
            std::map<std::string, std::vector<int>> outside;  // sheet path -> poses
            for (int p = 0; p < posesPerBattlerSet; ++p) {
                const PoseInk& ink = inks[static_cast<std::size_t>(p)];
                const std::string setName = battlerSetText(game_, id);
                if (ink.source == PoseInk::Source::missingSheet) {
                    auto& users = missingUsers[ink.sheetName];
                    // Each set is listed once per sheet, even when several of its poses use that
                    // sheet.
                    if (std::find(users.begin(), users.end(), setName) == users.end())
                        users.push_back(setName);
                } else if (ink.source == PoseInk::Source::undecodable) {
                    std::string problem;
                    // The library is asked again only for the decoder's problem text; the summary
                    // it returns is not used.
                    sheets_.sheet(ink.sheetPath, problem);
                    undecodable[ink.sheetPath] = problem;
                    auto& users = undecodableUsers[ink.sheetPath];
                    if (std::find(users.begin(), users.end(), setName) == users.end())
                        users.push_back(setName);
                } else if (ink.source == PoseInk::Source::painted && ink.stripOutside) {
                    // Poses whose strip lies partly outside the sheet are gathered per sheet, so
                    // that one finding lists them all.
                    outside[ink.sheetPath].push_back(p);
                }
            }
            for (const auto& [path, poses] : outside) reportOutside(id, path, poses);
        }
        for (const auto& [name, users] : missingUsers) reportMissing(name, users);
        for (const auto& [path, problem] : undecodable) {
            tell(codes::sheetUndecodable, hostForm(path),
                 "the sheet cannot be decoded (" + withoutFileName(problem, path) + "), so " +
                     battlerSetsPaintNothing(undecodableUsers[path]),
                 "save it as an 8-bit palette PNG or BMP");
        }
    }

    // The hero's palette is taken from its first pose image; a member without one is skipped. A
    // battler set that appears in several layers of one member is compared only once.
    void checkPalettes() {
        for (const PartyMemberReport& member : report_.party) {
            const HeroRecord* hero = host_.partyMember(member.position);
            const PaletteImage* pose = hero != nullptr ? hero->poseImages[0] : nullptr;
            if (pose == nullptr || pose->palette == nullptr) continue;
            std::set<std::int32_t> seen;
            for (const PartyLayer& layer : member.layers) {
                if (!seen.insert(layer.battlerSet).second) continue;
                comparePalettes(member, layer.battlerSet, pose->palette);
            }
        }
    }

    // A sheet whose painted pixels hold indices past its palette: the host has no colour for them.
    void checkPaletteLengths() {
        // For each sheet, the union of painted indices at or past its palette size; paletteSize is
        // that of the last ink seen for the sheet.
        struct PastPalette {
            std::int32_t paletteSize = 0;
            std::bitset<256> indices;
        };
        std::map<std::string, PastPalette> sheets;  // sheet path -> indices past its palette
        for (const auto& [id, inks] : inks_) {
            for (const PoseInk& ink : inks) {
                if (ink.source != PoseInk::Source::painted) continue;
                std::bitset<256> past = ink.indices;
                // Clears every index below the palette size, so past keeps only the indices the
                // palette has no entry for. Example: paletteSize 16 with painted indices 3, 16, 17
                // and 20 leaves 16, 17 and 20.
                for (std::int32_t i = 0; i < ink.paletteSize && i < 256; ++i) past.reset(static_cast<std::size_t>(i));
                if (past.none()) continue;
                PastPalette& sheet = sheets[ink.sheetPath];
                sheet.paletteSize = ink.paletteSize;
                sheet.indices |= past;
            }
        }
        for (const auto& [path, sheet] : sheets) {
            std::vector<int> list;
            for (std::size_t i = 0; i < 256; ++i)
                if (sheet.indices.test(i)) list.push_back(static_cast<int>(i));
            const std::int32_t size = sheet.paletteSize;
            const std::string palette = size == 0   ? "it has no palette entries"
                                        : size == 1 ? "its palette has 1 entry (index 0)"
                                                    : "its palette has " + std::to_string(size) +
                                                          " entries (indices 0-" + std::to_string(size - 1) + ")";
            // With those numbers, the message names index 16 and a palette of 16 entries (indices
            // 0-15), then lists "16, 17, 20" as the indices past it.
            std::string message = "the poses painted from this sheet use palette index " +
                                  std::to_string(list.front()) + ", but " + palette +
                                  ": the host draws such pixels in an undefined colour";
            if (list.size() > 1) message += " (indices past the palette: " + rangeList(list) + ")";
            tell(codes::indexPastPalette, hostForm(path), message,
                 size > 1 ? "add the missing entries to the sheet's palette, or repaint those pixels "
                            "with indices below " + std::to_string(size)
                          : "add the missing entries to the sheet's palette");
        }
    }

    // For each rule whose gear set exists, compares it pose by pose with each hero set the rule
    // applies to; a hole is a pose the hero's body paints and the gear does not. Gear that paints
    // nothing because its sheets are missing or undecodable is skipped, since checkSheets told of
    // it. Gear that paints nothing for any other reason is told only once per rule, for the first
    // hero set with a hole, and then the loop stops.
    void checkCoverage() {
        for (const WardrobeRule& rule : report_.store) {
            if (game_.findBattlerSet(rule.paintBattlerSet) == nullptr) continue;
            const BattlerSetInk& gear = inkOf(rule.paintBattlerSet);
            const bool paintsAnything = std::any_of(gear.begin(), gear.end(),
                                                    [](const PoseInk& ink) { return ink.paintsSomething(); });
            // A set whose sheets are missing or broken is told about with its sheets.
            const bool sheetTroubles = std::any_of(gear.begin(), gear.end(), [](const PoseInk& ink) {
                return ink.source == PoseInk::Source::missingSheet ||
                       ink.source == PoseInk::Source::undecodable;
            });
            if (!paintsAnything && sheetTroubles) continue;
            for (const std::int32_t heroSet : rule.heroBattlerSets) {
                if (game_.findBattlerSet(heroSet) == nullptr) continue;
                const BattlerSetInk& body = inkOf(heroSet);
                std::vector<int> holes;
                for (int p = 0; p < posesPerBattlerSet; ++p) {
                    const auto i = static_cast<std::size_t>(p);
                    if (body[i].paintsSomething() && !gear[i].paintsSomething()) holes.push_back(p);
                }
                if (holes.empty()) continue;
                const std::string gearName = battlerSetText(game_, rule.paintBattlerSet);
                // The finding points at the rule's first line when the row report knows it;
                // otherwise it has no line.
                const RuleLines* lines = report_.linesOf(rule);
                tell(codes::gearVanishes, report_.ruleFile,
                     paintsAnything
                         ? "battler set " + gearName + " paints nothing in " + posesText(holes) +
                               ", where hero battler set " + battlerSetText(game_, heroSet) +
                               " does: the gear vanishes in those poses"
                         : "battler set " + gearName + " paints nothing in any pose, so this rule "
                           "never shows on hero battler set " + battlerSetText(game_, heroSet),
                     "draw the gear in those poses of battler set " +
                         std::to_string(rule.paintBattlerSet) + "'s sheets",
                     lines != nullptr ? std::optional(lines->first) : std::nullopt);
                if (!paintsAnything) break;
            }
        }
    }

private:
    // Builds a finding from the kind's code and severity; the field after the line is always left
    // empty here.
    void tell(const FindingKind& kind, std::string file, std::string message, std::string hint,
              std::optional<std::int64_t> line = std::nullopt) {
        report_.findings.add({std::string(kind.code), kind.severity,
                              std::move(file), line, std::nullopt, std::move(message),
                              std::move(hint)});
    }

    // Surveys a set on its first request and caches the result. The references returned stay valid
    // as more sets are added, because std::map never moves its elements, so a caller can hold one
    // set's ink while asking for another.
    const BattlerSetInk& inkOf(std::int32_t id) {
        auto found = inks_.find(id);
        if (found == inks_.end()) found = inks_.emplace(id, surveyBattlerSet(id, sheets_)).first;
        return found->second;
    }

    // Who paints the battler set: heroes, party members with another set, rules (but not a rule
    // whose battler set to paint was text, read as 0: that row is told already). Gathered in one
    // walk over the game the first time it is asked, so that a game of many heroes whose sets are
    // missing costs one walk, not one per set. Empty: nothing paints it.
    std::string paintedBy(std::int32_t id) {
        if (!paintersGathered_) {
            paintersGathered_ = true;
            for (const standin::HeroEntry& hero : game_.heroes)
                painters_[hero.battlerSet].push_back("hero " + heroText(game_, hero.id));
            // A party member is listed only when its set differs from its hero's own set, since
            // that hero is already listed under its set. A member whose hero is not in the game is
            // not listed at all.
            for (const PartyMemberReport& member : report_.party) {
                const standin::HeroEntry* hero = game_.findHero(member.heroId);
                if (hero != nullptr && hero->battlerSet != member.battlerSet)
                    painters_[member.battlerSet].push_back("party position " +
                                                           std::to_string(member.position));
            }
            for (const WardrobeRule& rule : report_.store) {
                const RuleLines* lines = report_.linesOf(rule);
                if (lines != nullptr && lines->paintReadFromText) continue;
                // A rule whose lines are unknown is listed as "a rule".
                painters_[rule.paintBattlerSet].push_back(
                    lines == nullptr ? "a rule" : "the rule of line " + std::to_string(lines->first));
            }
        }
        const auto found = painters_.find(id);
        return found == painters_.end() ? std::string() : joined(found->second);
    }

    // One set gives "battler set X paints nothing where it uses the sheet"; several give "battler
    // sets X and Y paint ...".
    static std::string battlerSetsPaintNothing(const std::vector<std::string>& sets) {
        return (sets.size() == 1 ? "battler set " + sets[0] + " paints"
                                 : "battler sets " + joined(sets) + " paint") +
               " nothing where it uses the sheet";
    }

    // The decoder's problem names the file; the finding already does.
    static std::string withoutFileName(const std::string& problem, const std::string& path) {
        const std::string prefix = path + ": ";
        // Strips the prefix only when the problem starts with it: for path a.png, "a.png: bad
        // header" becomes "bad header". Any other text is kept whole.
        return problem.rfind(prefix, 0) == 0 ? problem.substr(prefix.size()) : problem;
    }

    static std::string joined(const std::vector<std::string>& items) {
        // Joins with commas and a final "and": {a} gives "a", {a, b} gives "a and b", {a, b, c}
        // gives "a, b and c"; an empty list gives an empty string.
        std::string text;
        for (std::size_t i = 0; i < items.size(); ++i)
            text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
        return text;
    }

    // The message gives the full path for the first extension and names the other two bare. Each
    // extension's path is then looked at: anything there that is not a file adds its own clause
    // and switches the hint. A name that differs only in letter case switches the hint last, so
    // that hint wins. The finding's file uses ".*" in place of an extension.
    void reportMissing(const std::string& name, const std::vector<std::string>& users) {
        std::string message = "sheet \"" + name + "\" is missing: no " +
                              hostSheetPath(name, sheetExtensions[0]) + ", " +
                              std::string(sheetExtensions[1]) + " or " +
                              std::string(sheetExtensions[2]) + ", so " +
                              battlerSetsPaintNothing(users);
        std::string hint = "add the sheet file, or correct the sheet name in game.json";
        // Something that is not a file stands where a sheet is looked for: the plug-in passes
        // over it.
        for (const std::string_view extension : sheetExtensions) {
            const common::PathLook look =
                common::lookAt(nativePath(hostSheetPath(name, extension)));
            if (look.kind == common::PathKind::missing) continue;
            message += "; " + hostSheetPath(name, extension) + " " +
                       (look.kind == common::PathKind::danglingLink
                            ? "is a link to " + look.detail + ", which does not exist"
                        : look.kind == common::PathKind::unreadable
                            ? "cannot be looked at (" + look.detail + ")"
                            : "is " + common::kindName(look.kind) + ", not a file") +
                       ", and the plug-in passes over it";
            hint = "put the sheet file in its place";
        }
        const std::string lookalike = caseMismatchedSheet(name);
        if (!lookalike.empty()) {
            message += "; " + std::string(sheetFolder) + lookalike +
                       " differs only in letter case: it would be found on a case-insensitive file "
                       "system, but not here";
            hint = "rename " + lookalike + " so that its name matches \"" + name + "\" exactly";
        }
        tell(codes::sheetMissing, hostSheetPath(name, ".*"), message, hint);
    }

    // A sheet the library cannot summarise gets no finding here. The rows listed are the sheet
    // rows the given poses read, each once and in ascending order.
    void reportOutside(std::int32_t id, const std::string& path, const std::vector<int>& poses) {
        std::string problem;
        const SheetSummary* sheet = sheets_.sheet(path, problem);
        if (sheet == nullptr) return;
        std::set<std::int32_t> rows;
        for (const int p : poses) rows.insert(inkOf(id)[static_cast<std::size_t>(p)].sheetRow);
        std::vector<int> rowList(rows.begin(), rows.end());
        std::string message = "battler set " + battlerSetText(game_, id) + " takes " +
                              posesText(poses) + " from row" + (rowList.size() == 1 ? " " : "s ") +
                              rangeList(rowList) + ", but the sheet is " +
                              std::to_string(sheet->width) + " x " + std::to_string(sheet->height) +
                              " pixels";
        std::string hint;
        // A sheet narrower than a row strip is told only that. Otherwise the number of whole rows
        // picks the hint: two or more suggest rows 0 to fullRows - 1, one suggests row 0, and none
        // asks for a sheet at least one row in size.
        if (sheet->width < poseRowWidth) {
            // No row of such a sheet is a whole strip, however tall it is.
            message += ", narrower than a pose (144 pixels)";
            hint = "make the sheet at least 144 pixels wide";
        } else {
            // Integer division: a sheet two and a half rows tall gives 2 whole rows.
            const std::int32_t fullRows = sheet->height / poseRowHeight;
            message += " (" + std::to_string(fullRows) +
                       (fullRows == 1 ? " whole row" : " whole rows") + " of 144 x 48)";
            hint = fullRows > 1    ? "use rows 0 to " + std::to_string(fullRows - 1) +
                                      " in game.json, or extend the sheet"
                   : fullRows == 1 ? "use row 0 in game.json, or extend the sheet"
                                   : "make the sheet at least 144 x 48 pixels";
        }
        message += "; only the part inside the sheet is painted";
        tell(codes::stripOutsideSheet, hostForm(path), message, hint);
    }

    // Compares only indices 1 to 255 that some painting pose of the set uses, never index 0, and
    // only red, green and blue, not alpha. heroPalette is read at every such index, so it must
    // hold 256 entries. Differing indices are gathered per sheet, giving one finding per sheet.
    void comparePalettes(const PartyMemberReport& member, std::int32_t id, const PaletteColor* heroPalette) {
        if (game_.findBattlerSet(id) == nullptr) return;
        const BattlerSetInk& inks = inkOf(id);
        std::map<std::string, std::bitset<256>> differing;  // sheet path -> indices
        for (const PoseInk& ink : inks) {
            if (!ink.paintsSomething()) continue;
            std::string problem;
            const SheetSummary* sheet = sheets_.sheet(ink.sheetPath, problem);
            if (sheet == nullptr) continue;
            for (std::size_t i = 1; i < 256; ++i) {
                if (!ink.indices.test(i)) continue;
                const PaletteColor& a = sheet->palette[i];
                const PaletteColor& b = heroPalette[i];
                if (a.red != b.red || a.green != b.green || a.blue != b.blue)
                    differing[ink.sheetPath].set(i);
            }
        }
        for (const auto& [path, indices] : differing) {
            std::vector<int> list;
            for (std::size_t i = 0; i < 256; ++i)
                if (indices.test(i)) list.push_back(static_cast<int>(i));
            tell(codes::paletteDiffers, hostForm(path),
                 "battler set " + battlerSetText(game_, id) + " is painted onto hero " +
                     heroText(game_, member.heroId) + " (party position " +
                     std::to_string(member.position) + "), whose palette differs at the " +
                     (list.size() == 1 ? "index " : "indices ") + rangeList(list) +
                     " this sheet uses: the plug-in copies indices, so these colours change",
                 "give the sheets one shared palette");
        }
    }

    const standin::GameData& game_;
    standin::StandinHost& host_;
    CheckReport& report_;
    // Sheet summaries, looked up by path, that the ink survey and the checks share.
    SheetLibrary sheets_;
    // Battler set id -> survey of its poses, filled on demand by inkOf.
    std::map<std::int32_t, BattlerSetInk> inks_;
    // painters_ is filled once, on the first paintedBy call, and this flag stops a second walk.
    bool paintersGathered_ = false;
    std::map<std::int32_t, std::vector<std::string>> painters_;
};

// The order matters: planParty reads the store that readRules fills, checkSheets needs the planned
// party, and checkPaletteLengths sees only the sets surveyed before it.
void analyse(const standin::GameData& game, standin::StandinHost& host, const fs::path& rulesPath,
             const std::string& ruleFileName, const GameFacts& facts, CheckWriter* writer,
             CheckReport& report) {
    addGameFileFindings(game, report.findings);
    Analysis analysis(game, host, report);
    analysis.readRules(rulesPath, ruleFileName, facts, writer);
    analysis.planParty();
    analysis.checkSheets();
    analysis.checkPalettes();
    analysis.checkPaletteLengths();
    analysis.checkCoverage();
}

}  // namespace

void analyseGame(const standin::GameData& game, standin::StandinHost& host,
                 const fs::path& rulesPath, const std::string& ruleFileName, const GameFacts& facts,
                 CheckWriter& writer, CheckReport& report) {
    analyse(game, host, rulesPath, ruleFileName, facts, &writer, report);
}

void analyseGame(const standin::GameData& game, standin::StandinHost& host,
                 const fs::path& rulesPath, const std::string& ruleFileName, CheckReport& report) {
    // Without a writer, GameFacts is built from the game itself and a null writer is passed, so no
    // rows are written as they are read.
    const GameFacts facts(game);
    analyse(game, host, rulesPath, ruleFileName, facts, nullptr, report);
}

}  // namespace vestaro::tool
