/*
 * Counts every finding by severity or as accepted, and stores the first perKind_ of each code as
 * told. The rest of a code fold into one Folded entry: its first untold finding plus a count. add,
 * merge and countedOnly all count through count, so counts_ covers told, folded and accepted
 * findings, while accepted ones are never stored. sorted turns each Folded entry into a summary
 * and orders everything by file ranks recorded as findings arrive.
 */
#include "core/finding_list.h"

#include <algorithm>
#include <tuple>
#include <utility>


namespace vestaro::tool {

FindingList::FindingList(std::set<std::string> ignoredCodes, std::size_t perKind)
    : ignored_(std::move(ignoredCodes)), perKind_(perKind) {}

// An accepted finding goes only to counts_.ignored and returns false, so callers store nothing;
// findings exceeds 1 when merge counts a whole folded rest at once.
bool FindingList::count(const std::string& code, Severity severity, std::int64_t findings) {
    if (ignored_.count(code) != 0) {
        counts_.ignored += findings;
        return false;
    }
    switch (severity) {
        case Severity::error: counts_.errors += findings; break;
        case Severity::warning: counts_.warnings += findings; break;
        case Severity::info: counts_.infos += findings; break;
    }
    return true;
}

void FindingList::fold(Finding finding, std::int64_t count) {
    // operator[] makes an empty entry on a code's first fold, and only that fold keeps its
    // finding; later folds only add to count.
    Folded& folded = folded_[finding.code];
    if (folded.count == 0) folded.first = std::move(finding);
    folded.count += count;
}

void FindingList::add(Finding finding) {
    if (!count(finding.code, finding.severity)) return;
    // emplace leaves an existing rank alone, so a file keeps the rank of its first stored finding:
    // files a, b, a rank 0, 1, 0.
    fileRanks_.emplace(finding.file, fileRanks_.size());
    std::size_t& told = toldPerCode_[finding.code];
    if (told < perKind_) {
        ++told;
        told_.push_back(std::move(finding));
        return;
    }
    fold(std::move(finding), 1);
}

void FindingList::merge(FindingList&& other) {
    // The files first named there follow those named here, in their order there.
    std::vector<const std::string*> files(other.fileRanks_.size());
    for (const auto& [file, rank] : other.fileRanks_) files[rank] = &file;
    for (const std::string* file : files) fileRanks_.emplace(*file, fileRanks_.size());
    counts_.ignored += other.counts_.ignored;
    // A folded kind there has told all it may: what it told comes first, then its folded rest.
    for (Finding& finding : other.told_) add(std::move(finding));
    for (auto& [code, folded] : other.folded_)
        if (count(code, folded.first.severity, folded.count)) fold(std::move(folded.first), folded.count);
}

bool FindingList::countedOnly(const FindingKind& kind) {
    const std::string code(kind.code);
    if (ignored_.count(code) == 0 && folded_.count(code) == 0) return false;
    if (count(code, kind.severity)) ++folded_.at(code).count;
    return true;
}

std::vector<Finding> FindingList::sorted() const {
    std::vector<Finding> all = told_;
    for (const auto& [code, folded] : folded_) {
        Finding summary = folded.first;
        const FindingKind* kind = findingKind(code);
        summary.message = "and " + std::to_string(folded.count) +
                          (folded.count == 1 ? " more row like this" : " more rows like this") +
                          (kind != nullptr ? " (" + std::string(kind->title) + ")" : std::string()) +
                          (summary.line ? ", the first at line " + std::to_string(*summary.line)
                                        : std::string());
        // The summary keeps the first folded finding's file and line but drops its column, so at
        // that line it sorts before findings that have a column.
        summary.column.reset();
        summary.place.reset();
        summary.moreRows = folded.count;
        all.push_back(std::move(summary));
    }
    const auto fileRank = [&](const Finding& finding) { return fileRanks_.at(finding.file); };
    // stable_sort keeps insertion order among equal keys, and summaries were appended after told_,
    // so a summary follows told findings at the same place.
    std::stable_sort(all.begin(), all.end(), [&](const Finding& a, const Finding& b) {
        // A finding without a line or column comes before those with one.
        return std::make_tuple(fileRank(a), a.line.has_value(), a.line.value_or(0),
                               a.column.has_value(), a.column.value_or(0)) <
               std::make_tuple(fileRank(b), b.line.has_value(), b.line.value_or(0),
                               b.column.has_value(), b.column.value_or(0));
    });
    return all;
}

bool FindingList::anyAtLeast(Severity severity) const {
    switch (severity) {
        case Severity::info: return !empty();
        case Severity::warning: return counts_.errors + counts_.warnings > 0;
        case Severity::error: return counts_.errors > 0;
    }
    return false;
}

}  // namespace vestaro::tool
