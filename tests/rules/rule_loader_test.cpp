/*
 * Tests loadRulesFrom, which reads comma-separated rows from a stream into a RuleStore and reports
 * each row to an optional RowObserver. The first line is the header, reported but never turned
 * into a rule; each later row needs at least eight fields, of which fields 1, 2, 4, 5 and 7 give a
 * WardrobeRule's items, slot, paint set, layer and hero sets. A row is stored, dropped, reported
 * as a duplicate of a stored rule, or left unread when no line break ends it. The store keeps its
 * own order and merges later loads without repeats, lines past maxRuleLineBytes are read past
 * without being held, and a failing stream ends loading with the rules read so far.
 */
#include "rules/rule_loader.h"
#include "rules/row_reader.h"

#include <gtest/gtest.h>

#include "failing_buffer.h"
#include "print_rule.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/host_interface.h"

namespace vestaro {
namespace {

// Why a row was dropped.
enum class Drop { tooFewFields, failsChecks };

struct Seen {
    std::int64_t line;
    RowOutcome outcome;
    std::optional<Drop> drop;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Prints the outcome as its underlying integer and a missing drop reason as -1, so mismatched Seen
// lists read plainly.
void PrintTo(const Seen& seen, std::ostream* os) {
    *os << "{line " << seen.line << ", outcome " << static_cast<int>(seen.outcome) << ", check "
        << (seen.drop ? static_cast<int>(*seen.drop) : -1) << "}";
}

// Records every callback; a dropped row that still carries a candidate rule failed the checks, and
// one without a candidate had too few fields, which is how the two Drop reasons are told apart.
class RecordingObserver : public RowObserver {
public:
    void header(std::string_view text, bool endedWithLineBreak) override {
        headerText = text;
        headerEnded = endedWithLineBreak;
    }
    void row(const RowEvent& event) override {
        std::optional<Drop> drop;
        if (event.outcome == RowOutcome::dropped)
            drop = event.candidate ? Drop::failsChecks : Drop::tooFewFields;
        seen.push_back({event.line, event.outcome, drop});
        // storedRule is read only for duplicates, where the event names the rule already held that
        // this row repeats.
        if (event.outcome == RowOutcome::duplicate) duplicateOf.push_back(*event.storedRule);
    }
    std::string headerText;
    bool headerEnded = false;
    std::vector<Seen> seen;
    std::vector<WardrobeRule> duplicateOf;
};

struct Loaded {
    std::vector<WardrobeRule> rules;
    std::vector<Seen> seen;
};

// Loads into a fresh store with both table counts at 50 unless given, so an id of 51 fails, and
// returns the stored rules in store order with what the observer saw.
Loaded load(const std::string& bytes, TableCounts counts = {50, 50}) {
    std::istringstream in(bytes, std::ios::in | std::ios::binary);
    RuleStore store;
    RecordingObserver observer;
    loadRulesFrom(in, counts, store, &observer);
    return {{store.begin(), store.end()}, observer.seen};
}

// Eight names, one per field a rule needs; its content is never checked, since the first line is
// always skipped.
const std::string header = "name,items,slot,note,set,layer,note,heroes\n";

TEST(LoadRules, FileShapes) {
    // From "x,4,ARMOR,x,3,0,x,1": layer 0 from field 5, slot 2 from ARMOR, paint set 3 from field
    // 4, heroes {1} from field 7, items {4} from field 1.
    const WardrobeRule armor{0, 2, 3, {1}, {4}};
    // An eighth field exists only if text or a comma opens it, so "x," stops at seven fields but
    // "x,," has an empty eighth that reads as hero set {0}; a quoted comma still cuts, pushing
    // "5\"" into the slot column.
    const struct {
        std::string name;
        std::string bytes;
        std::vector<WardrobeRule> rules;
        std::vector<Seen> seen;
    } cases[] = {
        {"empty file", "", {}, {}},
        {"header only", header, {}, {}},
        {"header without line break", "a,b,c", {}, {}},
        {"row without final line break", header + "x,4,ARMOR,x,3,0,x,1", {}, {{2, RowOutcome::notRead, {}}}},
        {"row with final line break", header + "x,4,ARMOR,x,3,0,x,1\n", {armor}, {{2, RowOutcome::stored, {}}}},
        {"header that is a valid rule is skipped", "x,4,ARMOR,x,3,0,x,1\n", {}, {}},
        {"CR LF line ends", "h\r\nx,4,ARMOR,x,3,0,x,1\r\n", {armor}, {{2, RowOutcome::stored, {}}}},
        {"lone CR stays in the line", "h\nx,4,ARMOR,x,3,0,x,1\rx\n", {armor}, {{2, RowOutcome::stored, {}}}},
        {"lone CR after the keyword drops the row", "h\nx,4,ARMOR\r,x,3,0,x,1\n", {},
         {{2, RowOutcome::dropped, Drop::failsChecks}}},
        {"empty line is dropped and loading goes on", header + "\nx,4,ARMOR,x,3,0,x,1\n", {armor},
         {{2, RowOutcome::dropped, Drop::tooFewFields}, {3, RowOutcome::stored, {}}}},
        {"seven fields are too few", header + "x,4,ARMOR,x,3,0,x\n", {},
         {{2, RowOutcome::dropped, Drop::tooFewFields}}},
        {"a trailing comma opens no eighth field", header + "x,4,ARMOR,x,3,0,x,\n", {},
         {{2, RowOutcome::dropped, Drop::tooFewFields}}},
        {"empty eighth field before a comma is a field", header + "x,4,ARMOR,x,3,0,x,,\n",
         {{0, 2, 3, {0}, {4}}}, {{2, RowOutcome::stored, {}}}},
        {"lower case slot", header + "x,4,armor,x,3,0,x,1\n", {},
         {{2, RowOutcome::dropped, Drop::failsChecks}}},
        {"quoted comma shifts the columns", header + "x,\"4,5\",ARMOR,x,3,0,x,1\n", {},
         {{2, RowOutcome::dropped, Drop::failsChecks}}},
        {"empty item list reads as item 0", header + "x,,ARMOR,x,3,0,x,1\n", {{0, 2, 3, {1}, {0}}},
         {{2, RowOutcome::stored, {}}}},
        {"identical rows", header + "x,4,ARMOR,x,3,0,x,1\ny,4,ARMOR,z,3,0,w,1,extra\n", {armor},
         {{2, RowOutcome::stored, {}}, {3, RowOutcome::duplicate, {}}}},
        {"rows differing in column 1 are two rules",
         header + "x,4,ARMOR,x,3,0,x,1\nx,4;5,ARMOR,x,3,0,x,1\n", {armor, {0, 2, 3, {1}, {4, 5}}},
         {{2, RowOutcome::stored, {}}, {3, RowOutcome::stored, {}}}},
        {"out of range id drops the whole row", header + "x,4,ARMOR,x,3,0,x,1;51\n", {},
         {{2, RowOutcome::dropped, Drop::failsChecks}}},
        {"saturated id fails validation", header + "x,99999999999,ARMOR,x,3,0,x,1\n", {},
         {{2, RowOutcome::dropped, Drop::failsChecks}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded = load(c.bytes);
        EXPECT_EQ(loaded.rules, c.rules);
        EXPECT_EQ(loaded.seen, c.seen);
    }
}

TEST(LoadRules, StoreOrderIgnoresFileOrder) {
    const Loaded loaded = load(header +
                               "a,1,ARMOR,x,1,3,x,1\n"
                               "b,1,ARMOR,x,1,-1,x,1\n"
                               "c,1,HELMET,x,1,0,x,1\n"
                               "d,1,ARMOR,x,9,0,x,1\n"
                               "e,1,ARMOR,x,4,0,x,1\n");
    std::vector<std::pair<std::int32_t, std::int32_t>> layerAndSet;
    for (const WardrobeRule& rule : loaded.rules) layerAndSet.emplace_back(rule.layer, rule.paintBattlerSet);
    // The order goes by layer, then slot, then paint set: in layer 0 the armor rules (slot 2) with
    // paint sets 4 and 9 come before the helmet rule (slot 3) with paint set 1, whatever the file
    // order.
    EXPECT_EQ(layerAndSet, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                               {-1, 1}, {0, 4}, {0, 9}, {0, 1}, {3, 1}}));
    EXPECT_EQ(loaded.rules[3].slot, 3);  // the helmet rule follows the armor rules of its layer
}

TEST(LoadRules, DuplicateRowNamesTheStoredRule) {
    std::istringstream in(header + "x,4,ARMOR,x,3,0,x,1\nx,4,ARMOR,x,3,0,x,1\n",
                          std::ios::in | std::ios::binary);
    RuleStore store;
    RecordingObserver observer;
    loadRulesFrom(in, {50, 50}, store, &observer);
    ASSERT_EQ(observer.duplicateOf.size(), 1u);
    // The duplicate event names the rule already held, which is the single stored one.
    EXPECT_EQ(observer.duplicateOf[0], *store.begin());
    // The header text comes without its line break, and headerEnded reports that a line break did
    // end it.
    EXPECT_EQ(observer.headerText, header.substr(0, header.size() - 1));
    EXPECT_TRUE(observer.headerEnded);
}

TEST(LoadRules, ARowOfManyFieldsKeepsOnlyTheFirstAndCountsTheRest) {
    // A view per field of a long line of commas would take 16 bytes per byte of the file.
    class FieldCounts : public RowObserver {
    public:
        void row(const RowEvent& event) override {
            kept.push_back(event.fields.size());
            counted.push_back(event.fieldCount);
        }
        std::vector<std::size_t> kept;
        std::vector<std::size_t> counted;
    };
    // Eight rule fields, then 60000 commas and "end", give 60008 fields, of which the observer
    // sees only keptFieldCount views, while the rule with paint set 3 is still stored.
    const std::string manyFields = "x,4,ARMOR,x,3,0,x,1" + std::string(60000, ',') + "end\n";
    // The final 1000 commas have no line break, so that row is never cut and reports 0 fields kept
    // and 0 counted; "a,b" is dropped for too few fields.
    std::istringstream in(header + manyFields + "a,b\n" + std::string(1000, ','),
                          std::ios::in | std::ios::binary);
    RuleStore store;
    FieldCounts observer;
    loadRulesFrom(in, {50, 50}, store, &observer);
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store.begin()->paintBattlerSet, 3);
    EXPECT_EQ(observer.kept, (std::vector<std::size_t>{keptFieldCount, 2, 0}));
    EXPECT_EQ(observer.counted, (std::vector<std::size_t>{60008, 2, 0}));
}

TEST(LoadRules, ARuleLineAtTheLimitIsStoredWhateverItsLineEnd) {
    const std::string rule = "x,4,ARMOR,x,3,0,x,1";
    // Exactly maxRuleLineBytes bytes: the eight rule fields padded with commas, which open only
    // empty fields past the eighth.
    const std::string atTheLimit = rule + std::string(maxRuleLineBytes - rule.size(), ',');
    // With CR LF the line and its CR are one byte past the limit, and that byte must not count,
    // since the CR belongs to the line end.
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        std::istringstream in("header" + lineEnd + atTheLimit + lineEnd, std::ios::in | std::ios::binary);
        RuleStore store;
        loadRulesFrom(in, {50, 50}, store);
        EXPECT_EQ(std::vector<WardrobeRule>(store.begin(), store.end()),
                  (std::vector<WardrobeRule>{{0, 2, 3, {1}, {4}}}))
            << ::testing::PrintToString(lineEnd);
    }
}

TEST(LoadRules, ALineLongerThanAnyRuleIsReadPastAndGivesNoRule) {
    // Such a line is not held: the plug-in reads a rule file of any content in bounded memory.
    class TooLong : public RowObserver {
    public:
        void row(const RowEvent& event) override {
            tooLong.push_back(event.tooLong);
            lengths.push_back(event.text.size());
        }
        std::vector<bool> tooLong;
        std::vector<std::size_t> lengths;
    };
    const std::string rule = "x,4,ARMOR,x,3,0,x,1";
    const std::string atTheLimit = rule + std::string(maxRuleLineBytes - rule.size(), ',');
    // A rule with item 5 one full limit past the line at the limit; it must not reach the store,
    // and it follows a header three times the limit.
    const std::string pastTheLimit = "x,5,ARMOR,x,3,0,x,1" + std::string(maxRuleLineBytes, ',');
    for (const bool observed : {false, true}) {
        std::istringstream in(std::string(3 * maxRuleLineBytes, 'h') + "\n" + pastTheLimit + "\r\n" +
                                  atTheLimit + "\n" + "x,6,ARMOR,x,3,0,x,1\n",
                              std::ios::in | std::ios::binary);
        RuleStore store;
        TooLong observer;
        // Loading runs both with and without an observer, and a null observer must give the same
        // rules.
        loadRulesFrom(in, {50, 50}, store, observed ? &observer : nullptr);
        // Only the item-4 and item-6 rules are stored; as they differ only in their items, they
        // come first and last in store order.
        ASSERT_EQ(store.size(), 2u);
        EXPECT_EQ(*store.begin()->itemIds.begin(), 4);
        EXPECT_EQ(*store.rbegin()->itemIds.begin(), 6);
        if (observed) {
            EXPECT_EQ(observer.tooLong, (std::vector<bool>{true, false, false}));
            // Of a line too long, only its start is shown.
            EXPECT_LE(observer.lengths[0], maxRuleLineBytes);
            // The line at the limit is shown whole, its maxRuleLineBytes bytes without the line
            // end.
            EXPECT_EQ(observer.lengths[1], maxRuleLineBytes);
            EXPECT_EQ(observer.lengths[2], rule.size());
        }
    }
}

TEST(LoadRules, SecondRunAddsToTheStoreWithoutRepeats) {
    RuleStore store;
    // Loading the same file twice leaves one rule, since a later load merges into the store and
    // skips repeats; a rule differing only in slot is then added.
    for (int run = 0; run < 2; ++run) {
        std::istringstream in(header + "x,4,ARMOR,x,3,0,x,1\n", std::ios::in | std::ios::binary);
        loadRulesFrom(in, {50, 50}, store);
    }
    EXPECT_EQ(store.size(), 1u);
    std::istringstream other(header + "x,4,HELMET,x,3,0,x,1\n", std::ios::in | std::ios::binary);
    loadRulesFrom(other, {50, 50}, store);
    EXPECT_EQ(store.size(), 2u);
}

TEST(LoadRules, AReadThatFailsEndsLoadingAndKeepsWhatWasRead) {
    // Two full rules, then the start of a third that the buffer cuts short by throwing on its next
    // refill.
    const std::string before = header + "x,4,ARMOR,x,3,0,x,1\nx,5,ARMOR,x,3,0,x,1\nx,6,AR";
    for (const bool observed : {false, true}) {
        for (const bool streamThrows : {false, true}) {
            FailingBuffer buffer(before);
            std::istream in(&buffer);
            // With badbit in the exception mask the stream rethrows the buffer's failure and it
            // passes out of loadRulesFrom; otherwise the stream only sets badbit and loading ends
            // without throwing. In both cases the two complete rules stay stored.
            if (streamThrows) in.exceptions(std::ios::badbit);
            RuleStore store;
            RecordingObserver observer;
            const auto load = [&] { loadRulesFrom(in, {50, 50}, store, observed ? &observer : nullptr); };
            if (streamThrows) {
                EXPECT_THROW(load(), std::ios_base::failure);
            } else {
                EXPECT_NO_THROW(load());
            }
            EXPECT_EQ(store.size(), 2u) << "observed " << observed << ", throws " << streamThrows;
        }
    }
}

// Runs each test in its own folder under the system temp directory, named by the random seed and
// the test name, because the file loads use relative paths; the previous working directory is
// restored before the folder is removed.
class InTemporaryFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() /
                  ("vestaro-rules-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

TEST_F(InTemporaryFolder, MissingFileAddsNothing) {
    RuleStore store;
    // A missing file returns false and adds nothing.
    EXPECT_FALSE(loadRulesFromFile("absent.csv", {5, 5}, store));
    EXPECT_TRUE(store.empty());
}

TEST_F(InTemporaryFolder, PluginLoadReadsTheFixedPathWithTheHostsCounts) {
    // No host is bound here, so both counts are 0 and only all-zero ids pass.
    ASSERT_FALSE(bindHost(nullptr));
    // Row b's item 1 fails against the zero counts, so only row a is added: WEAPON is slot 4, with
    // layer 2, paint set 0, hero set {0} and item {0}.
    std::filesystem::create_directories("OndrelPlugins");
    std::ofstream("OndrelPlugins/Vestaro.csv", std::ios::binary)
        << header << "a,0,WEAPON,x,0,2,x,0\nb,1,WEAPON,x,0,2,x,0\n";
    // ruleStore() is shared and may already hold rules from other tests, so the test checks growth
    // rather than the total size.
    const std::size_t before = ruleStore().size();
    loadRules();
    EXPECT_EQ(ruleStore().size(), before + 1);
    EXPECT_TRUE(ruleStore().contains(WardrobeRule{2, 4, 0, {0}, {0}}));
}

}  // namespace
}  // namespace vestaro
