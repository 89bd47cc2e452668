// docs/game.schema.json and the game file's reader agree: the bundled demo and every game file
// of the reader's fuzz corpus is accepted by both or refused by both, but for the two rules the
// schema cannot state (unique ids, a party member's hero among the heroes).
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_data.h"
#include "json_schema.h"
#include "temp_game_folder.h"

namespace vestaro::standin {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Every path below is built on this root, so the test reads the schema, the demo and the corpus
// from the source tree whatever directory it runs in.
const fs::path sourceDir = VESTARO_SOURCE_DIR;

using fake::contentOf;

// Reads and parses the schema afresh on each call; a schema file that is not JSON makes
// Json::parse throw, which fails the test that called it.
Json schema() { return Json::parse(contentOf(sourceDir / "docs" / "game.schema.json")); }

// Ends each line with a newline, so an empty list gives "" and a failed comparison with "" prints
// every violation, one per line.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The demo must raise no violation at all, and its top-level version must be exactly 1.
TEST(GameSchema, TheDemoConformsAndNamesItsVersion) {
    const Json demo = Json::parse(contentOf(sourceDir / "examples" / "demo" / "game.json"));
    EXPECT_EQ(joined(schemaViolations(schema(), demo)), "");
    EXPECT_EQ(demo["version"], 1);
}

TEST(GameSchema, TheReaderAndTheSchemaAcceptTheSameFiles) {
    // Refused by the reader for a rule beyond the schema.
    const std::set<std::string> beyondSchema = {"duplicate_id.json", "unknown_hero.json", "member_twice.json",
                                                "nul_byte.json"};
    std::vector<fs::path> files{sourceDir / "examples" / "demo" / "game.json"};
    for (const auto& entry : fs::directory_iterator(sourceDir / "fuzz" / "corpus" / "game_json"))
        files.push_back(entry.path());
    // With the demo counted, more than ten entries means at least ten corpus files, so a nearly
    // empty corpus cannot let the loop pass having checked almost nothing.
    ASSERT_GT(files.size(), 10u);

    const Json rules = schema();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = contentOf(file);
        // Only a GameDataError marks the file as refused; any other exception leaves the loop and
        // fails the test.
        bool readerAccepts = true;
        std::string readerSays;
        try {
            parseGameData(text, file.filename());
        } catch (const GameDataError& error) {
            readerAccepts = false;
            readerSays = error.what();
        }
        // With exceptions off, text that is not JSON yields a discarded value instead of throwing;
        // it then counts as one schema violation, so the reader must refuse that file too.
        const Json document = Json::parse(text, nullptr, false);
        const std::vector<std::string> violations =
            document.is_discarded() ? std::vector<std::string>{"not JSON"} : schemaViolations(rules, document);
        // A file named in beyondSchema must pass the schema yet be refused by the reader; any
        // other file must be accepted by both or refused by both, and a mismatch prints what each
        // side said.
        if (beyondSchema.count(file.filename().string()) != 0) {
            EXPECT_EQ(joined(violations), "");
            EXPECT_FALSE(readerAccepts);
        } else {
            EXPECT_EQ(violations.empty(), readerAccepts) << "schema: " << joined(violations) << "reader: " << readerSays;
        }
    }
}

// Each case breaks one rule and names the exact line the violations must include; Contains lets
// other violations appear beside it.
TEST(GameSchema, TheValidatorCatchesWhatTheSchemaForbids) {
    const Json rules = schema();
    const struct {
        const char* document;
        const char* problem;
    } cases[] = {
        {R"({"version": 2})", "version: expected 1, found 2"},
        {R"({"itemCount": -1})", "itemCount: -1 is below 0"},
        {R"({"itemCount": 18446744073709551615})", "itemCount: 18446744073709551615 is above 2147483647"},
        {R"({"battlerSets": [{"id": 1}]})", "battlerSets[0]: lacks poses"},
        {R"({"battlerSets": [{"id": 1, "poses": [], "rows": 3}]})", "battlerSets[0].rows: not allowed here"},
        {R"({"party": [{"hero": 1, "equipment": {"cape": 3}}]})", "party[0]: matches none of the forms allowed here"},
        {R"({"battlerSets": [{"id": 1, "poses": [1.5]}]})", "battlerSets[0].poses[0]: matches none of the forms allowed here"},
    };
    // The document text is streamed with each failure so the failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_THAT(schemaViolations(rules, Json::parse(c.document)), ::testing::Contains(c.problem)) << c.document;
}

}  // namespace
}  // namespace vestaro::standin
