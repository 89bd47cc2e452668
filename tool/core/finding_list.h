// The findings of one check: kept in bounded memory however many rows repeat a mistake, and told
// in the order the game maker reads the files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/finding.h"
#include "core/finding_codes.h"

namespace vestaro::tool {

// How many findings of one kind are told one by one; the rest are folded into one finding that says
// how many more rows are like them.
inline constexpr std::size_t findingsPerKind = 20;

struct FindingCounts {
    std::int64_t errors = 0;    // every finding, the folded ones included
    std::int64_t warnings = 0;
    std::int64_t infos = 0;
    std::int64_t ignored = 0;   // findings whose code the game maker accepted
};

class FindingList {
public:
    explicit FindingList(std::set<std::string> ignoredCodes = {},
                         std::size_t perKind = findingsPerKind);

    void add(Finding finding);
    // Adds every finding of `other`, a list of the same kinds per code, as if each had been added
    // here in the order it was added there: an analysis stage gathers its own findings.
    void merge(FindingList&& other);

    // Counts the next finding of this kind, and says so, when it would only be counted: its code
    // is accepted, or its kind is told in full already and has a folded rest. Then the caller need
    // not word it, so that a file of a million alike rows costs no finding text per row.
    bool countedOnly(const FindingKind& kind);

    // The findings to tell: by file (in the order files first appear), then line, then column, a
    // finding about a whole file first; each kind's folded rest as one finding after its last.
    std::vector<Finding> sorted() const;

    const FindingCounts& counts() const { return counts_; }
    bool empty() const { return counts_.errors + counts_.warnings + counts_.infos == 0; }
    // Whether any finding of at least this severity was found.
    bool anyAtLeast(Severity severity) const;

private:
    struct Folded {
        Finding first;  // the first finding not told
        std::int64_t count = 0;
    };

    // Counts a finding as its severity says, or as accepted; whether it was accepted.
    bool count(const std::string& code, Severity severity, std::int64_t findings = 1);
    void fold(Finding finding, std::int64_t count);

    std::set<std::string> ignored_;
    std::size_t perKind_;
    std::vector<Finding> told_;
    std::map<std::string, std::size_t> toldPerCode_;
    std::map<std::string, Folded> folded_;
    // Each file's rank, in the order files first appear: a check of many missing sheets names
    // hundreds of thousands of files.
    std::unordered_map<std::string, std::size_t> fileRanks_;
    FindingCounts counts_;
};

}  // namespace vestaro::tool
