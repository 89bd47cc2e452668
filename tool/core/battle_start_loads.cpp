/*
 * Counts how many times the plug-in's battle-start pass loads each sheet, and turns any repeat
 * into a V213 finding. battleStartLoads wraps the bound host in SizeOnlyHost and binds that
 * wrapper for a scope with BoundInstead. It then runs the plug-in's SheetCache and stampBattlerSet
 * over every party layer, using a BlankHero whose poses are empty, so only sheet sizes from the
 * survey reach the cache. The wrapper counts each loadPicture by native path, and once the
 * previous host is bound again battleStartLoadFindings sums those counts and sizes and names the
 * sheets loaded more than once.
 */
#include "core/battle_start_loads.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "compose/pose_stamp.h"
#include "core/finding_codes.h"
#include "core/finding_template.h"
#include "core/word_list.h"
#include "game_data.h"
#include "host/host_interface.h"
#include "host/host_path.h"

namespace vestaro::tool {
namespace {

// V213's meaning names the budget in words.
static_assert(SheetCache::defaultBudgetBytes == std::size_t{64} << 20);

// The sheets loaded again that V213 names, most loaded first; the rest are counted.
constexpr std::size_t sheetsNamed = 5;

// A host whose images take only the size of the sheet a load names, from the survey's summaries,
// and hold no pixels; everything else is the bound host's. The plug-in's sheet cache runs over it as
// over any host, and its budget counts the same bytes.
class SizeOnlyHost {
public:
    // Starts from a copy of the whole bound table, so any entry not replaced below stays the bound
    // host's. context then points at this wrapper; each forwarding lambda recovers it with from()
    // and calls the original entry with the original host's context, since the table's context
    // comes back as self.
    SizeOnlyHost(const VestaroHostTable& host, SheetSurvey& survey) : host_(host), survey_(survey) {
        table_ = host;
        table_.context = this;
        table_.partyMember = [](void* self, std::int32_t position) noexcept {
            return from(self).host_.partyMember(from(self).host_.context, position);
        };
        table_.heroTemplate = [](void* self, std::int32_t heroId) noexcept {
            return from(self).host_.heroTemplate(from(self).host_.context, heroId);
        };
        table_.battlerSet = [](void* self, std::int32_t id) noexcept {
            return from(self).host_.battlerSet(from(self).host_.context, id);
        };
        table_.battlerSetCount = [](void* self) noexcept {
            return from(self).host_.battlerSetCount(from(self).host_.context);
        };
        table_.itemCount = [](void* self) noexcept { return from(self).host_.itemCount(from(self).host_.context); };
        table_.makeString = [](void* self, const char* bytes, std::int32_t length) noexcept {
            return from(self).host_.makeString(from(self).host_.context, bytes, length);
        };
        table_.releaseString = [](void* self, HostString* string) noexcept {
            from(self).host_.releaseString(from(self).host_.context, string);
        };
        // The image entries stay inside the wrapper: images are made, sized and destroyed here, so
        // no sheet is ever decoded.
        table_.createImage = [](void* self) noexcept { return from(self).createImage(); };
        table_.loadPicture = [](void* self, PaletteImage* image, const HostString* path, std::uint8_t) noexcept {
            from(self).loadPicture(image, path);
        };
        // Erasing the map entry frees the image its unique_ptr owns; a pointer not made here
        // erases nothing.
        table_.destroyImage = [](void* self, PaletteImage* image) noexcept { from(self).images_.erase(image); };
    }
    SizeOnlyHost(const SizeOnlyHost&) = delete;
    SizeOnlyHost& operator=(const SizeOnlyHost&) = delete;

    const VestaroHostTable& table() const { return table_; }
    const std::map<std::string, std::int64_t>& loads() const { return loads_; }

private:
    static SizeOnlyHost& from(void* self) { return *static_cast<SizeOnlyHost*>(self); }

    // Every image points at the wrapper's one zero-filled palette and is owned by images_, keyed
    // by its own address so that loadPicture and destroyImage can recognise it. A failed
    // allocation returns nullptr instead of throwing through the noexcept table entry.
    PaletteImage* createImage() noexcept {
        try {
            auto image = std::make_unique<PaletteImage>();
            image->palette = palette_.data();
            PaletteImage* record = image.get();
            images_.emplace(record, std::move(image));
            return record;
        } catch (...) {
            return nullptr;
        }
    }

    // An image not made by createImage is ignored and not counted. Width and height are cleared
    // first, so a path with no survey summary, or one that throws, leaves a 0 x 0 image. The load
    // is counted before the survey is asked, so such a sheet still counts unless converting the
    // path itself throws. The last table argument is not used.
    void loadPicture(PaletteImage* image, const HostString* path) noexcept {
        if (image == nullptr || !images_.contains(image)) return;
        image->width = 0;
        image->height = 0;
        try {
            const std::string file = nativePath(hostStringBytes(path));
            ++loads_[file];
            if (const std::optional<SheetSummary>& sheet = survey_.sheet(file).summary) {
                image->width = sheet->width;
                image->height = sheet->height;
            }
        } catch (...) {
            // Counted as a sheet that does not decode.
        }
    }

    const VestaroHostTable& host_;
    SheetSurvey& survey_;
    VestaroHostTable table_{};
    // Shared by every image made here and never written, so it stays all zero.
    std::array<PaletteColor, VESTARO_PALETTE_SIZE> palette_{};
    // Owns each image made here; the key is the address the plug-in holds.
    std::map<PaletteImage*, std::unique_ptr<PaletteImage>> images_;
    // Native sheet path -> number of loadPicture calls for it.
    std::map<std::string, std::int64_t> loads_;
};

// Binds a host for a scope, and the one bound before it again at the end.
class BoundInstead {
public:
    // Binds instead at once; the destructor binds before again, so the swap ends with the scope
    // even if the pass throws. before must outlive this object.
    BoundInstead(const VestaroHostTable& instead, const VestaroHostTable& before) : before_(before) {
        bindHost(&instead);
    }
    ~BoundInstead() { bindHost(&before_); }
    BoundInstead(const BoundInstead&) = delete;
    BoundInstead& operator=(const BoundInstead&) = delete;

private:
    const VestaroHostTable& before_;
};

// A hero whose pose images are all 0 x 0: the stamp asks its cache for every pose's sheet and
// copies nothing.
struct BlankHero {
    std::array<PaletteImage, posesPerBattlerSet> poses{};
    HeroRecord record{};

    // record.poseImages point into this object's own poses, so the hero has to stay where it was
    // built while the stamp uses it.
    BlankHero() {
        for (std::size_t p = 0; p < poses.size(); ++p) record.poseImages[p] = &poses[p];
    }
};

// Rounds up to whole mebibytes: 1 byte gives "1 MiB", 1048576 gives "1 MiB", 1048577 gives "2
// MiB", and 0 gives "0 MiB".
std::string mebibytes(std::uint64_t bytes) {
    constexpr std::uint64_t mebibyte = std::uint64_t{1} << 20;
    return std::to_string((bytes + mebibyte - 1) / mebibyte) + " MiB";
}

}  // namespace

std::map<std::string, std::int64_t> battleStartLoads(const std::vector<PartyMemberReport>& party,
                                                     SheetSurvey& survey, const VestaroHostTable& host) {
    // Declared outside the inner scope so that its counts are still there after the wrapper is
    // unbound.
    SizeOnlyHost sizes(host, survey);
    {
        // Declared first in the scope, so it is destroyed last, after hero and sheets.
        const BoundInstead bound(sizes.table(), host);
        // One cache for the whole party, as in the plug-in's pass; its images go back before the
        // host that made them is unbound.
        SheetCache sheets;
        BlankHero hero;
        // Every layer of every member goes through the same stamp and cache in party order, so a
        // sheet evicted earlier is loaded again when a later layer asks for it.
        for (const PartyMemberReport& member : party)
            for (const PartyLayer& layer : member.layers) stampBattlerSet(layer.battlerSet, hero.record, sheets);
    }
    return sizes.loads();
}

FindingList battleStartLoadFindings(const std::vector<PartyMemberReport>& party, SheetSurvey& survey,
                                    const VestaroHostTable& host) {
    FindingList findings;
    const std::map<std::string, std::int64_t> loads = battleStartLoads(party, survey, host);
    std::int64_t total = 0;
    std::uint64_t bytes = 0;
    std::vector<std::pair<std::int64_t, std::string>> again;  // loads, path
    // total counts every load, while bytes adds width x height once per distinct sheet that has a
    // summary. Example: a.png loaded 3 times at 200 x 100 and b.png loaded once at 100 x 100 give
    // total 4, bytes 30000, and again holding only (3, a.png).
    for (const auto& [path, count] : loads) {
        total += count;
        if (const std::optional<SheetSummary>& sheet = survey.sheet(path).summary)
            bytes += static_cast<std::uint64_t>(sheet->width) * static_cast<std::uint64_t>(sheet->height);
        if (count > 1) again.emplace_back(count, path);
    }
    // If no sheet is loaded twice there is no finding, however far the loads exceed the budget.
    if (again.empty()) return findings;
    // Most loads first; the sort is stable, so sheets with equal counts stay in path order.
    std::stable_sort(again.begin(), again.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    std::vector<std::string> named;
    std::vector<std::string> sheetNames;
    // sheetNames takes every sheet loaded again, by its first survey name or else its path, but
    // named takes only the first sheetsNamed. With 7 such sheets, 5 are named and a moreSheets
    // line reports the other 2.
    for (const auto& [count, path] : again) {
        const std::vector<std::string> names = survey.namesOf(path);
        const std::string name = names.empty() ? path : names.front();
        sheetNames.push_back(name);
        if (named.size() < sheetsNamed)
            named.push_back(filledTemplate(codes::sheetsLoadedAgain.wording("loadedAgain"),
                                           {{"sheet", name}, {"count", std::to_string(count)}}));
    }
    if (again.size() > sheetsNamed)
        named.push_back(filledTemplate(codes::sheetsLoadedAgain.wording("moreSheets"),
                                       {{"count", std::to_string(again.size() - sheetsNamed)}}));
    // The finding is placed on the game file; the sheets figure counts every distinct sheet
    // loaded, not only those loaded again.
    Finding finding = wordedFinding(codes::sheetsLoadedAgain, std::string(standin::gameFileName),
                                    {{"sheets", std::to_string(loads.size())},
                                     {"loads", std::to_string(total)},
                                     {"size", mebibytes(bytes)},
                                     {"budget", mebibytes(SheetCache::defaultBudgetBytes)},
                                     {"again", wordList(named, "and")},
                                     {"width", std::to_string(poseRowWidth)},
                                     {"height", std::to_string(poseRowHeight)}});
    finding.subjects.sheets = std::move(sheetNames);
    findings.add(std::move(finding));
    return findings;
}

}  // namespace vestaro::tool
