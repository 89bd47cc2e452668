/*
 * Turns the battler sets that the game's heroes, party members and stored rules can paint into
 * findings about their sheet files and palettes. sheetFindings runs three passes over one
 * SheetFindings and then takes its list. checkSheets covers missing battler sets, sheets that are
 * missing, undecodable or outside the game, and strips past a sheet's edge. checkPalettes covers
 * sheet colours that differ from a party member's palette in the host. checkPaletteLengths covers
 * pixel indices past a sheet's palette. Facts about each pose come from the SheetSurvey, and
 * findings about a sheet are gathered in maps and told per sheet afterwards, in sorted order of
 * name or path.
 */
#include "core/sheet_findings.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/finding_codes.h"
#include "core/finding_template.h"
#include "core/game_names.h"
#include "core/sheet_folder.h"
#include "core/sheet_place.h"
#include "core/word_list.h"
#include "file_bytes.h"
#include "host/host_interface.h"
#include "host/host_path.h"
#include "utf8_path.h"

namespace vestaro::tool {
namespace {

// One of a row's two wordings, for one value or for more, filled with `values` as a range list:
// "pose 3", "poses 1-3, 7".
std::string rangesText(std::string_view one, std::string_view some, std::string_view name,
                       const std::vector<int>& values) {
    // The singular wording is chosen for exactly one value; an empty list takes the plural one.
    return filledTemplate(values.size() == 1 ? one : some, {{name, rangeList(values)}});
}

// Set bits come out ascending, ready for rangeList: bits 3, 4 and 9 give {3, 4, 9}.
std::vector<int> setIndices(const std::bitset<256>& indices) {
    std::vector<int> list;
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices.test(i)) list.push_back(static_cast<int>(i));
    return list;
}

// The sheet file as the game maker names it, with the host's backslash.
std::string hostSheetPath(const std::string& sheetName, std::string_view extension) {
    // No separator is added: the name goes straight after sheetFolder and the extension, dot
    // included, straight after the name. Passing ".*" gives the form that names every extension at
    // once.
    return std::string(sheetFolder) + sheetName + std::string(extension);
}

std::string hostForm(std::string path) {
    // Every forward slash becomes a backslash, so "a/b/c.png" is shown as "a\b\c.png".
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The decoder's problem names the file; the finding already does.
std::string withoutFileName(const std::string& problem, const std::string& path) {
    // rfind at position 0 only matches a prefix: for path "x.png", the problem "x.png: bad header"
    // becomes "bad header", and a problem without that prefix is kept whole.
    const std::string prefix = path + ": ";
    return problem.rfind(prefix, 0) == 0 ? problem.substr(prefix.size()) : problem;
}

// The battler sets that use a sheet, in the order they were found, each once.
struct SheetUsers {
    // ids and names run in parallel, one entry per battler set.
    std::vector<std::int32_t> ids;
    std::vector<std::string> names;  // `1 "Knight"`

    // Sets are walked in order of id, pose by pose: a set already added is the last one.
    void add(std::int32_t id, const standin::GameData& game) {
        // Set 1 seen on three poses and then set 4 gives ids {1, 4}. A set added again after
        // another set would be listed twice.
        if (!ids.empty() && ids.back() == id) return;
        ids.push_back(id);
        names.push_back(battlerSetText(game, id));
    }
    // "battler set 1 \"Knight\" paints", "battler sets 1 \"Knight\" and 4 \"Cleric\" paint".
    template <const FindingKind& kind>
    std::string paint() const {
        // The kind is a template parameter so that each finding kind supplies its own pair of
        // wordings, picked by whether one set or several paint the sheet.
        return filledTemplate(names.size() == 1 ? kind.wording("oneSetPaints") : kind.wording("someSetsPaint"),
                              {{"sets", wordList(names, "and")}});
    }
};

class SheetFindings {
public:
    // Only references are held; sheetFindings keeps every argument alive for the object's whole
    // life.
    SheetFindings(const standin::GameData& game, const std::vector<PartyMemberReport>& party,
                  const RuleStore& store, const RuleReport* rows, SheetSurvey& survey,
                  standin::StandinHost& host)
        : game_(game), party_(party), store_(store), rows_(rows), survey_(survey), host_(host) {}

    void checkSheets();
    void checkPalettes();
    void checkPaletteLengths();
    FindingList take() { return std::move(findings_); }

private:
    void tell(const FindingKind& kind, std::string file, TemplateValues values,
              FindingSubjects subjects) {
        Finding finding = wordedFinding(kind, std::move(file), values);
        // The line is read from subjects.ruleLine before subjects is moved into the finding; the
        // other order would read a moved-from value.
        finding.line = subjects.ruleLine;
        finding.subjects = std::move(subjects);
        findings_.add(std::move(finding));
    }

    std::set<std::int32_t> paintableSets() const;
    std::string paintedBy(std::int32_t id);
    void reportMissing(const std::string& name, const SheetUsers& users);
    void reportOutsideGame(const std::string& name, const SheetWhere& where, const SheetUsers& users);
    void reportUndecodable(const std::string& path, const SheetUsers& users);
    void reportOutside(std::int32_t id, const BattlerSetInk& inks, const std::string& path,
                       const std::vector<int>& poses);
    void comparePalettes(const PartyMemberReport& member, std::int32_t id,
                         const PaletteColor* heroPalette);
    void reportPastPalette(const std::string& path, std::int32_t paletteSize,
                           const std::bitset<256>& indices, const std::vector<std::int32_t>& users);

    const standin::GameData& game_;
    const std::vector<PartyMemberReport>& party_;
    const RuleStore& store_;
    const RuleReport* rows_;
    SheetSurvey& survey_;
    standin::StandinHost& host_;
    FindingList findings_;
    // Set by the first paintedBy call; painters_ is filled once then and only read afterwards.
    bool paintersGathered_ = false;
    // Battler set id to the wordings of what paints it, in the order heroes, party members, rules.
    std::map<std::int32_t, std::vector<std::string>> painters_;
};

// Every battler set that some hero or rule can paint.
std::set<std::int32_t> SheetFindings::paintableSets() const {
    // A std::set, so each battler set appears once and ids come out ascending, even when a hero
    // and several rules share one.
    std::set<std::int32_t> paintable;
    for (const standin::HeroEntry& hero : game_.heroes) paintable.insert(hero.battlerSet);
    for (const PartyMemberReport& member : party_) paintable.insert(member.battlerSet);
    for (const WardrobeRule& rule : store_) paintable.insert(rule.paintBattlerSet);
    return paintable;
}

// Missing and undecodable sheet files are told once per sheet; rows outside a sheet per battler set.
void SheetFindings::checkSheets() {
    std::map<std::string, SheetUsers> missing;      // sheet name -> users
    std::map<std::string, SheetUsers> undecodable;  // sheet path -> users
    // Sheet name -> where it leads and its users, for names that lead out of the game folder.
    std::map<std::string, std::pair<SheetWhere, SheetUsers>> outsideGame;
    std::set<std::string> inGame;  // names looked at that stay in it
    // Walking ids in ascending order keeps all of one set's poses together, which SheetUsers::add
    // relies on.
    for (const std::int32_t id : paintableSets()) {
        // A battler set the game lacks has no poses to look at; only the missing set itself can be
        // told.
        if (game_.findBattlerSet(id) == nullptr) {
            // A rule whose battler set to paint was text, read as 0, has been told already.
            const std::string painters = paintedBy(id);
            // Empty when only rules whose battler set to paint was text paint it, so no finding is
            // told.
            if (!painters.empty())
                tell(codes::battlerSetMissing, std::string(standin::gameFileName),
                     {{"id", std::to_string(id)}, {"painters", painters}}, {.battlerSets = {id}});
            continue;
        }
        // Reset for each set, so strip findings come out per battler set and sheet path.
        std::map<std::string, std::vector<int>> outside;  // sheet path -> poses
        const BattlerSetInk inks = survey_.inkOf(id);
        for (int p = 0; p < posesPerBattlerSet; ++p) {
            const PoseInk& ink = inks[static_cast<std::size_t>(p)];
            // Only these sources carry a sheet name whose place is worth checking.
            const bool named = ink.source == PoseInk::Source::missingSheet ||
                               ink.source == PoseInk::Source::undecodable ||
                               ink.source == PoseInk::Source::painted;
            // sheetWhere runs once per name: names that stay in the game go to inGame, and others
            // get an outsideGame entry whose users are added just below.
            if (named && !inGame.contains(ink.sheetName)) {
                auto leading = outsideGame.find(ink.sheetName);
                if (leading == outsideGame.end()) {
                    SheetWhere where = sheetWhere(ink.sheetName, ink.sheetPath, ".");
                    if (where.place == SheetPlace::inGame)
                        inGame.insert(ink.sheetName);
                    else
                        leading = outsideGame.emplace(ink.sheetName, std::pair(std::move(where), SheetUsers())).first;
                }
                // leading is still end() only for a name that stays in the game.
                if (leading != outsideGame.end()) leading->second.second.add(id, game_);
            }
            // These checks are independent of the place check above, so a sheet named outside the
            // game can also be told as missing.
            if (ink.source == PoseInk::Source::missingSheet)
                missing[ink.sheetName].add(id, game_);
            else if (ink.source == PoseInk::Source::undecodable)
                undecodable[ink.sheetPath].add(id, game_);
            else if (ink.source == PoseInk::Source::painted && ink.stripOutside)
                outside[ink.sheetPath].push_back(p);
        }
        // One finding per battler set and sheet path, naming the poses that fall outside.
        for (const auto& [path, poses] : outside) reportOutside(id, inks, path, poses);
    }
    // Told after the walk, so each finding names every set that uses the sheet.
    for (const auto& [name, users] : missing) reportMissing(name, users);
    for (const auto& [name, outside] : outsideGame) reportOutsideGame(name, outside.first, outside.second);
    for (const auto& [path, users] : undecodable) reportUndecodable(path, users);
}

// Who paints the battler set: heroes, party members with another set, rules (but not a rule whose
// battler set to paint was text, read as 0: that row is told already). Gathered in one walk over
// the game the first time it is asked, so that a game of many heroes whose sets are missing costs
// one walk, not one per set. Empty: nothing paints it.
std::string SheetFindings::paintedBy(std::int32_t id) {
    if (!paintersGathered_) {
        paintersGathered_ = true;
        const FindingKind& kind = codes::battlerSetMissing;
        // Every hero counts as painting its own battler set.
        for (const standin::HeroEntry& hero : game_.heroes)
            painters_[hero.battlerSet].push_back(
                filledTemplate(kind.wording("hero"), {{"hero", heroText(game_, hero.id)}}));
        for (const PartyMemberReport& member : party_) {
            const standin::HeroEntry* hero = game_.findHero(member.heroId);
            // A party member is listed only when its set differs from its hero's own, which the
            // heroes loop already names; a member whose hero is not found is not listed.
            if (hero != nullptr && hero->battlerSet != member.battlerSet)
                painters_[member.battlerSet].push_back(
                    filledTemplate(kind.wording("partyPosition"), {{"position", std::to_string(member.position)}}));
        }
        for (const WardrobeRule& rule : store_) {
            // With no row report, or for a rule no row of this file gave, the rule is worded as
            // "aRule" rather than by its line.
            const RuleLines* lines = rows_ != nullptr ? rows_->linesOf(rule) : nullptr;
            if (lines != nullptr && lines->paintReadFromText) continue;
            painters_[rule.paintBattlerSet].push_back(
                lines == nullptr ? std::string(kind.wording("aRule"))
                                 : filledTemplate(kind.wording("ruleOfLine"), {{"line", std::to_string(lines->first)}}));
        }
    }
    const auto found = painters_.find(id);
    // All painters of the set are joined with "and"; a set nothing paints gives the empty string.
    return found == painters_.end() ? std::string() : wordList(found->second, "and");
}

void SheetFindings::reportMissing(const std::string& name, const SheetUsers& users) {
    // Once the kind is only counted, the file-system looks below are skipped along with the
    // wording.
    if (findings_.countedOnly(codes::sheetMissing)) return;
    std::string notFiles;
    std::string fix(codes::sheetMissing.wording("addSheet"));
    // Something that is not a file stands where a sheet is looked for: the plug-in passes over it.
    for (const std::string_view extension : sheetExtensions) {
        const std::string file = hostSheetPath(name, extension);
        const common::PathLook look = common::lookAt(common::utf8Path(nativePath(file)));
        // Nothing at this path; only something that stands there but is not a sheet file is told.
        if (look.kind == common::PathKind::missing) continue;
        // A dangling link names its target, an unreadable path its detail, and anything else its
        // kind.
        const std::string what =
            look.kind == common::PathKind::danglingLink
                ? filledTemplate(codes::sheetMissing.wording("linkToNothing"), {{"target", look.detail}})
            : look.kind == common::PathKind::unreadable
                ? filledTemplate(codes::sheetMissing.wording("cannotLook"), {{"detail", look.detail}})
                : filledTemplate(codes::sheetMissing.wording("notAFile"),
                                 {{"kind", common::kindName(look.kind)}});
        notFiles +=
            filledTemplate(codes::sheetMissing.wording("notASheetFile"), {{"file", file}, {"what", what}});
        // Once something stands in the way, the advice becomes putting the sheet in place rather
        // than adding it.
        fix = codes::sheetMissing.wording("putSheetInPlace");
    }
    std::string lookalike = survey_.caseMismatchedSheet(name);
    // A file that differs only in case takes priority over both earlier fixes: renaming it is the
    // advice.
    if (!lookalike.empty()) {
        fix = filledTemplate(codes::sheetMissing.wording("renameLookalike"),
                             {{"lookalike", lookalike}, {"sheet", name}});
        lookalike = filledTemplate(codes::sheetMissing.wording("differsInCase"),
                                   {{"file", std::string(sheetFolder) + lookalike}});
    }
    // The first extension is shown with the full path and the second and third by extension alone,
    // joined with "or", so sheetExtensions must hold at least three.
    const std::string files = wordList({hostSheetPath(name, sheetExtensions[0]), std::string(sheetExtensions[1]),
                                        std::string(sheetExtensions[2])},
                                       "or");
    // Named with ".*" because the finding covers every extension the sheet may have.
    tell(codes::sheetMissing, hostSheetPath(name, ".*"),
         {{"sheet", name}, {"files", files}, {"paint", users.paint<codes::sheetMissing>()}, {"notFiles", notFiles},
          {"lookalike", lookalike}, {"fix", fix}},
         {.battlerSets = users.ids, .sheets = {name}});
}

void SheetFindings::reportOutsideGame(const std::string& name, const SheetWhere& where,
                                      const SheetUsers& users) {
    const std::string folder(sheetFolderName);
    // Climbing out and rooted names are worded by the sheet folder; any other place by where the
    // name leads.
    const std::string how =
        where.place == SheetPlace::climbsOut
            ? filledTemplate(codes::sheetOutsideGame.wording("climbsOut"), {{"folder", folder}})
        : where.place == SheetPlace::rooted
            ? filledTemplate(codes::sheetOutsideGame.wording("rooted"), {{"folder", folder}})
            : filledTemplate(codes::sheetOutsideGame.wording("leadsOut"), {{"target", where.target}});
    tell(codes::sheetOutsideGame, hostSheetPath(name, ".*"),
         {{"sheet", name}, {"how", how}, {"paint", users.paint<codes::sheetOutsideGame>()}},
         {.battlerSets = users.ids, .sheets = {name}});
}

void SheetFindings::reportUndecodable(const std::string& path, const SheetUsers& users) {
    // The sheet list comes from the survey, so every name that leads to this path is a subject.
    tell(codes::sheetUndecodable, hostForm(path),
         {{"problem", withoutFileName(survey_.sheet(path).problem, path)},
          {"paint", users.paint<codes::sheetUndecodable>()}},
         {.battlerSets = users.ids, .sheets = survey_.namesOf(path)});
}

void SheetFindings::reportOutside(std::int32_t id, const BattlerSetInk& inks, const std::string& path,
                                  const std::vector<int>& poses) {
    const std::optional<SheetSummary>& sheet = survey_.sheet(path).summary;
    // A sheet with no summary has no size to compare, so nothing is told here.
    if (!sheet) return;
    std::set<std::int32_t> rows;
    // The distinct sheet rows of the poses, sorted: poses on rows 3, 3 and 4 give rows {3, 4}.
    for (const int p : poses) rows.insert(inks[static_cast<std::size_t>(p)].sheetRow);
    const std::vector<int> rowList(rows.begin(), rows.end());
    const FindingKind& kind = codes::stripOutsideSheet;
    const std::string strip = filledTemplate(
        kind.wording("strip"), {{"width", std::to_string(poseRowWidth)}, {"height", std::to_string(poseRowHeight)}});
    std::string size;
    std::string fix;
    if (sheet->width < poseRowWidth) {
        // No row of such a sheet is a whole strip, however tall it is.
        const std::string width = std::to_string(poseRowWidth);
        size = filledTemplate(codes::stripOutsideSheet.wording("narrowSize"), {{"width", width}});
        fix = filledTemplate(codes::stripOutsideSheet.wording("narrowFix"), {{"width", width}});
    } else {
        // Integer division counts whole strips only: a height of two and a half strips gives 2
        // rows and the advice to use rows up to 1, and a height under one strip gives 0 and the
        // advice to make the strip high enough.
        const std::int32_t fullRows = sheet->height / poseRowHeight;
        size = fullRows == 1
                   ? filledTemplate(codes::stripOutsideSheet.wording("oneWholeRow"), {{"strip", strip}})
                   : filledTemplate(codes::stripOutsideSheet.wording("wholeRows"),
                                    {{"count", std::to_string(fullRows)}, {"strip", strip}});
        fix = fullRows > 1 ? filledTemplate(codes::stripOutsideSheet.wording("useRows"),
                                            {{"last", std::to_string(fullRows - 1)}})
              : fullRows == 1
                  ? std::string(codes::stripOutsideSheet.wording("useRowZero"))
                  : filledTemplate(codes::stripOutsideSheet.wording("makeStripHigh"), {{"strip", strip}});
    }
    tell(codes::stripOutsideSheet, hostForm(path),
         {{"set", battlerSetText(game_, id)},
          {"poses", rangesText(kind.wording("onePose"), kind.wording("somePoses"), "poses", poses)},
          {"rows", rangesText(kind.wording("oneRow"), kind.wording("someRows"), "rows", rowList)},
          {"width", std::to_string(sheet->width)},
          {"height", std::to_string(sheet->height)},
          {"size", size},
          {"fix", fix}},
         {.battlerSets = {id}, .sheets = survey_.namesOf(path)});
}

void SheetFindings::checkPalettes() {
    for (const PartyMemberReport& member : party_) {
        // The host's own record of the party member; the palette of its first pose image is the
        // reference.
        const HeroRecord* hero = host_.partyMember(member.position);
        const PaletteImage* pose = hero != nullptr ? hero->poseImages[0] : nullptr;
        // Nothing is compared without a host record, a first pose image or its palette.
        if (pose == nullptr || pose->palette == nullptr) continue;
        std::set<std::int32_t> seen;
        for (const PartyLayer& layer : member.layers) {
            // Several layers may use one battler set; each set is compared once per member.
            if (!seen.insert(layer.battlerSet).second) continue;
            comparePalettes(member, layer.battlerSet, pose->palette);
        }
    }
}

void SheetFindings::comparePalettes(const PartyMemberReport& member, std::int32_t id,
                                    const PaletteColor* heroPalette) {
    // A battler set the game lacks is told by checkSheets, not here.
    if (game_.findBattlerSet(id) == nullptr) return;
    std::map<std::string, std::bitset<256>> differing;  // sheet path -> indices
    for (const PoseInk& ink : survey_.inkOf(id)) {
        if (!ink.paintsSomething()) continue;
        const std::optional<SheetSummary>& sheet = survey_.sheet(ink.sheetPath).summary;
        if (!sheet) continue;
        // Index 0 is left out. Only indices the pose's pixels use are compared, and both palettes
        // are read at each such index up to 255.
        for (std::size_t i = 1; i < 256; ++i) {
            if (!ink.indices.test(i)) continue;
            const PaletteColor& a = sheet->palette[i];
            const PaletteColor& b = heroPalette[i];
            if (a.red != b.red || a.green != b.green || a.blue != b.blue)
                differing[ink.sheetPath].set(i);
        }
    }
    // One finding per sheet path for this member and set, listing every differing index.
    for (const auto& [path, indices] : differing) {
        const std::vector<int> list = setIndices(indices);
        tell(codes::paletteDiffers, hostForm(path),
             {{"set", battlerSetText(game_, id)},
              {"hero", heroText(game_, member.heroId)},
              {"position", std::to_string(member.position)},
              {"indices", rangesText(codes::paletteDiffers.wording("oneIndex"),
                                     codes::paletteDiffers.wording("someIndices"), "indices", list)}},
             {.hero = member.heroId, .battlerSets = {id}, .sheets = survey_.namesOf(path)});
    }
}

// A sheet whose painted pixels hold indices past its palette: the host has no colour for them.
void SheetFindings::checkPaletteLengths() {
    struct PastPalette {
        std::int32_t paletteSize = 0;
        std::bitset<256> indices;
        std::vector<std::int32_t> users;
    };
    std::map<std::string, PastPalette> sheets;  // sheet path -> indices past its palette
    for (const std::int32_t id : paintableSets()) {
        // A battler set the game lacks has no inks to look at.
        if (game_.findBattlerSet(id) == nullptr) continue;
        for (const PoseInk& ink : survey_.inkOf(id)) {
            if (ink.source != PoseInk::Source::painted) continue;
            std::bitset<256> past = ink.indices;
            // Clears the indices the palette covers, leaving only those past it: palette size 16
            // with indices {3, 20, 40} leaves {20, 40}, and a size of 0 or below clears nothing.
            for (std::int32_t i = 0; i < ink.paletteSize && i < 256; ++i)
                past.reset(static_cast<std::size_t>(i));
            if (past.none()) continue;
            PastPalette& sheet = sheets[ink.sheetPath];
            // Overwritten by each ink of the same sheet; the last one seen is worded.
            sheet.paletteSize = ink.paletteSize;
            sheet.indices |= past;
            // Ids arrive ascending from paintableSets, so comparing with the last user is enough
            // to list each set once.
            if (sheet.users.empty() || sheet.users.back() != id) sheet.users.push_back(id);
        }
    }
    for (const auto& [path, sheet] : sheets)
        reportPastPalette(path, sheet.paletteSize, sheet.indices, sheet.users);
}

void SheetFindings::reportPastPalette(const std::string& path, std::int32_t size,
                                      const std::bitset<256>& indices,
                                      const std::vector<std::int32_t>& users) {
    const std::vector<int> list = setIndices(indices);
    // A size of 16 is worded as 16 entries with the last one 15.
    const std::string palette =
        size == 0   ? std::string(codes::indexPastPalette.wording("noEntries"))
        : size == 1 ? std::string(codes::indexPastPalette.wording("oneEntry"))
                    : filledTemplate(codes::indexPastPalette.wording("someEntries"),
                                     {{"count", std::to_string(size)}, {"last", std::to_string(size - 1)}});
    // list is never empty here, since only sheets with indices past their palette were stored. The
    // extra list is added only for more than one index, and the advice to repaint below the size
    // only when the palette holds more than one entry.
    tell(codes::indexPastPalette, hostForm(path),
         {{"index", std::to_string(list.front())},
          {"palette", palette},
          {"pastIndices", list.size() > 1 ? filledTemplate(codes::indexPastPalette.wording("pastIndices"),
                                                           {{"indices", rangeList(list)}})
                                          : ""},
          {"repaint", size > 1 ? filledTemplate(codes::indexPastPalette.wording("repaintBelow"),
                                                {{"count", std::to_string(size)}})
                               : ""}},
         {.battlerSets = users, .sheets = survey_.namesOf(path)});
}

}  // namespace

FindingList sheetFindings(const standin::GameData& game, const std::vector<PartyMemberReport>& party,
                          const RuleStore& store, const RuleReport* rows, SheetSurvey& survey,
                          standin::StandinHost& host) {
    SheetFindings sheets(game, party, store, rows, survey, host);
    // The passes run in this order, and findings are listed in the order the passes add them.
    sheets.checkSheets();
    sheets.checkPalettes();
    sheets.checkPaletteLengths();
    return sheets.take();
}

}  // namespace vestaro::tool
