// The dressing room in a real browser, held to the plug-in: its ordering function to planLayers
// over random rule files and outfits, and what it shows, pixel for pixel, to what `vestaro preview
// --equip` paints for the same outfits. Skipped, with a message, only where no Chromium is
// installed.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "compose/layer_plan.h"
#include "headless_chromium.h"
#include "rules/rule_store.h"
#include "temp_game_folder.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The demo's bodies, and the items game.json lists for each slot, by slot name.
const std::vector<std::int32_t> demoBodies{1, 2, 3, 4};
// Item 0 is an empty slot: it is in every list, and the page addresses built from these lists
// leave it out.
const std::map<std::string, std::vector<std::int32_t>> demoItems{{"weapon", {0, 11, 12, 13, 14, 15}},
                                                                 {"shield", {0, 16, 17, 18}},
                                                                 {"armor", {0, 21, 22, 23}},
                                                                 {"helmet", {0, 26, 27, 28, 29}},
                                                                 {"accessory", {0, 31, 32, 33}}};

// One layer as the tests compare them: the battler set painted and the rule line (0: the own set).
using Layer = std::pair<std::int32_t, std::int64_t>;

// Returns one element of from, chosen uniformly. from must not be empty, since size() - 1 would
// wrap to the largest size_t.
template <typename T>
const T& pick(std::mt19937& random, const std::vector<T>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

class DressingRoomInBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        // A missing Chromium skips every test of the fixture here, before any folder is copied or
        // tool run.
        chromium_ = findChromium();
        if (chromium_.empty())
            GTEST_SKIP() << "no Chromium installed, so the dressing room is not checked in a browser; "
                            "scripts/install-deps.sh --tests installs Debian's chromium";
    }
    fs::path work() const { return folder_.path(); }
    // A copy of the demo game at `name`.
    fs::path demo(const std::string& name) const {
        // Created first so that each copied part has its parent folder. Only these three parts of
        // the demo are copied, giving each name a separate game whose rule file a test may
        // overwrite.
        fs::create_directories(work() / name);
        for (const char* part : {"game.json", "OndrelPlugins", "BattleCharSet"})
            fs::copy(fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo" / part, work() / name / part,
                     fs::copy_options::recursive);
        return work() / name;
    }
    // Rewrites inspect.html on each call: the verdict element and the writeVerdict script first,
    // then the harness, which must call writeVerdict once with its result. virtualTimeMs goes to
    // runChromium unchanged.
    json inspect(const std::string& harness, int virtualTimeMs = 0) const {
        std::ofstream(work() / "inspect.html")
            << "<!DOCTYPE html>\n<html><body>\n" << verdictElement << "\n" << writeVerdictScript << harness
            << "</body></html>\n";
        const ChromiumRun run = runChromium(chromium_, work() / "inspect.html", work(), virtualTimeMs);
        EXPECT_EQ(run.exitStatus, 0) << run.log;
        // Any console message matched by the dressing-room filter fails the test, so the page must
        // run without logging.
        EXPECT_EQ(consoleMessages(run, "dressing-room"), "");
        const json verdict = verdictOf(run);
        // A null verdict means the harness never wrote one, so the whole console is shown to find
        // the cause.
        if (verdict.is_null())
            ADD_FAILURE() << "no verdict; the console says:\n" << consoleMessages(run, "");
        return verdict;
    }

    fake::TempGameFolder folder_;
    fs::path chromium_;
};

// A rule file of random rows over the demo's bodies, items and battler sets, and the store the
// plug-in makes of it, each rule with the line that stored it.
struct RandomRules {
    // Eight columns with the note column twice; every row leaves both notes empty.
    std::string text = "name,items,slot,note,paints,layer,note,bodies\n";
    RuleStore store;
    // File line of the row that stored each rule. Only a row the store adds gets a line, so a
    // repeated rule keeps the line of its first row.
    std::map<const WardrobeRule*, std::int64_t> lines;
};

// Ids joined by semicolons inside double quotes, as one CSV field: {2, 3, 1} gives "2;3;1" with
// its quotes.
std::string idList(const std::vector<std::int32_t>& ids) {
    std::string text;
    for (const std::int32_t id : ids) text += (text.empty() ? "" : ";") + std::to_string(id);
    return "\"" + text + "\"";
}

// Up to `most` ids of `from`, at least one.
std::vector<std::int32_t> someOf(std::mt19937& random, const std::vector<std::int32_t>& from, std::size_t most) {
    std::vector<std::int32_t> ids;
    // Draws with repetition, so an id can appear more than once; the count lies in 1 to most.
    const std::size_t count = std::uniform_int_distribution<std::size_t>(1, most)(random);
    for (std::size_t i = 0; i < count; ++i) ids.push_back(pick(random, from));
    return ids;
}

// Each row goes both into the CSV text the tool will read and straight into a RuleStore. The store
// is then what the page's data should amount to once the tool has read the text.
RandomRules randomRules(std::mt19937& random, int rows) {
    const std::vector<std::int32_t> items{0, 11, 12, 13, 16, 21, 22, 26, 27, 31, 32};
    RandomRules rules;
    for (int row = 0; row < rows; ++row) {
        const EquipSlot slot = std::uniform_int_distribution<EquipSlot>(1, 5)(random);
        const std::int32_t paint = std::uniform_int_distribution<std::int32_t>(5, 19)(random);
        const std::int32_t layer = std::uniform_int_distribution<std::int32_t>(-2, 2)(random);
        const std::vector<std::int32_t> named = someOf(random, items, 3);
        const std::vector<std::int32_t> bodies = someOf(random, demoBodies, 3);
        // The slot keyword is taken by slot index from slotKeywords, so the text and the store
        // name the same slot. Row 0 with items {11}, paints 7, layer -1 and bodies {2, 3} reads
        // r0,"11",<slot keyword>,,7,-1,,"2;3".
        rules.text += "r" + std::to_string(row) + "," + idList(named) + "," +
                      std::string(slotKeywords[static_cast<std::size_t>(slot)]) + ",," + std::to_string(paint) + "," +
                      std::to_string(layer) + ",," + idList(bodies) + "\n";
        // The store takes the same values directly, in its order: layer, slot, paints, bodies,
        // items.
        const auto [held, added] = rules.store.insert(
            {layer, slot, paint, IdSet(std::vector<std::int32_t>(bodies)), IdSet(std::vector<std::int32_t>(named))});
        if (added) rules.lines[held] = row + 2;
    }
    return rules;
}

// The page's own ordering function, run on the data the tool wrote into the page, gives the
// layers planLayers gives, for random rule files and random outfits.
TEST_F(DressingRoomInBrowser, ThePagesOrderIsPlanLayersOverRandomRuleFilesAndOutfits) {
    // The fixed seed draws the same rule files and outfits on every run, so a failure repeats.
    std::mt19937 random(35);
    const std::vector<std::int32_t> items{0, 11, 12, 13, 16, 21, 22, 26, 27, 31, 32};
    constexpr int ruleFiles = 4;
    constexpr int outfitsEach = 150;
    std::vector<RandomRules> rules;
    json outfits = json::array();
    std::vector<std::vector<std::vector<Layer>>> expected(ruleFiles);
    std::string frames;
    for (int k = 0; k < ruleFiles; ++k) {
        const std::string name = "game-" + std::to_string(k);
        const fs::path game = demo(name);
        // 12, 24, 36 and 48 rows for the four files.
        rules.push_back(randomRules(random, 12 + 12 * k));
        // Binary mode writes each \n unchanged on every platform, so row r stays on line r + 2.
        std::ofstream(game / "OndrelPlugins" / "Vestaro.csv", std::ios::binary | std::ios::trunc) << rules.back().text;
        const ToolRun run =
            runTool(work(), {"preview", game.string(), "--wardrobe", "--out", "room-" + std::to_string(k)});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        frames += "<iframe src=\"room-" + std::to_string(k) + "/dressing-room.html\"></iframe>\n";

        json each = json::array();
        for (int o = 0; o < outfitsEach; ++o) {
            // Outfit items are indexed by slot number, while the page gets the same items keyed by
            // the slot as a string.
            Outfit outfit{pick(random, demoBodies), {}};
            json worn = json::object();
            for (EquipSlot slot = 1; slot <= 5; ++slot) {
                outfit.items[static_cast<std::size_t>(slot)] = pick(random, items);
                worn[std::to_string(slot)] = outfit.items[static_cast<std::size_t>(slot)];
            }
            each.push_back({{"body", outfit.battlerSet}, {"items", worn}});
            std::vector<Layer> layers;
            for (const PlannedLayer& layer : planLayers(outfit, rules.back().store))
                layers.emplace_back(layer.battlerSet, layer.rule ? rules.back().lines.at(layer.rule) : 0);
            expected[static_cast<std::size_t>(k)].push_back(layers);
        }
        outfits.push_back(each);
    }

    // Once everything has loaded, the harness parses each frame's dressing-room-data and calls
    // that frame's own planLayers on outfits[k], so the page's code runs on the rules the tool
    // wrote. Any exception becomes the verdict {error}, which fails the array check below.
    const json verdict = inspect(frames + "<script>\nconst outfits = " + outfits.dump() + R"(;
window.addEventListener('load', () => {
  try {
    writeVerdict([...document.querySelectorAll('iframe')].map((frame, k) => {
      const data = JSON.parse(frame.contentDocument.getElementById('dressing-room-data').textContent);
      return outfits[k].map(outfit => frame.contentWindow.planLayers(data.rules, outfit)
          .map(layer => layer ? [layer.paints, layer.line] : [outfit.body, 0]));
    }));
  } catch (e) {
    writeVerdict({error: String(e)});
  }
});
</script>
)");
    ASSERT_TRUE(verdict.is_array()) << verdict.dump();
    ASSERT_EQ(verdict.size(), static_cast<std::size_t>(ruleFiles));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        ASSERT_EQ(verdict[k].size(), expected[k].size());
        for (std::size_t o = 0; o < expected[k].size(); ++o)
            EXPECT_EQ(verdict[k][o].get<std::vector<Layer>>(), expected[k][o])
                << "rule file " << k << ":\n" << rules[k].text << "outfit " << outfits[k][o].dump();
    }
}

// The layers `vestaro preview` lists for a party position: battler set and rule line each.
std::vector<Layer> listedLayers(const std::string& out, int position) {
    // Takes the block from "party position N:" up to its "  picture:" line, so layers of other
    // positions fall outside it.
    const std::size_t start = out.find("party position " + std::to_string(position) + ":");
    const std::size_t end = out.find("  picture:", start);
    std::istringstream lines(out.substr(start, end - start));
    std::vector<Layer> layers;
    const std::regex layer(R"(    (\d+) .*\[(own set|.*, line (\d+))\])");
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, match, layer))
            layers.emplace_back(std::stoi(match[1]), match[3].matched ? std::stoll(match[3]) : 0);
    return layers;
}

// What the page shows for an outfit is what the plug-in paints for a hero wearing it: the page at
// random outfits, its stage composed as the browser stacks it, against the every-layer picture of
// `vestaro preview --equip`; and its layers against the preview's.
TEST_F(DressingRoomInBrowser, RandomOutfitsShowWhatPreviewEquipPaints) {
    const fs::path game = demo("game");
    // One preview of the demo writes the dressing room into room, shared by all cases. Each run
    // below adds only the equipped pictures.
    ASSERT_EQ(runTool(work(), {"preview", game.string(), "--out", "room"}).exitStatus, 0);
    std::mt19937 random(20);
    constexpr int runs = 6;  // four outfits each, one at each party position
    json cases = json::array();
    std::vector<std::vector<Layer>> expected;
    for (int r = 0; r < runs; ++r) {
        const std::string out = "equip-" + std::to_string(r);
        std::vector<std::string> arguments{"preview", game.string(), "--out", out};
        std::vector<std::string> addresses;
        // Each party position gets a random body and one item per slot, passed as --battler-set
        // p=body and --equip p:slot=item.
        for (int p = 0; p < 4; ++p) {
            const std::int32_t body = pick(random, demoBodies);
            arguments.insert(arguments.end(), {"--battler-set", std::to_string(p) + "=" + std::to_string(body)});
            // The same choice as a page address: the set first, then each nonzero item in
            // demoItems' alphabetical key order, then the pose.
            std::string address = "#set=" + std::to_string(body);
            for (const auto& [slot, items] : demoItems) {
                const std::int32_t item = pick(random, items);
                arguments.insert(arguments.end(),
                                 {"--equip", std::to_string(p) + ":" + slot + "=" + std::to_string(item)});
                if (item != 0) address += "&" + slot + "=" + std::to_string(item);
            }
            // Poses run from 0 to 31 because the mirrored window is compared with cell pose + 32.
            // That cell must stay within the 64 cells of the 8 x 8 grid.
            const int pose = std::uniform_int_distribution<int>(0, 31)(random);
            addresses.push_back(address + "&pose=" + std::to_string(pose));
            // p-every-layer.png in run r's folder is what the preview painted for position p, the
            // picture this case is held to.
            cases.push_back({{"address", addresses.back()},
                             {"picture", out + "/pictures/" + std::to_string(p) + "-every-layer.png"},
                             {"pose", pose}});
        }
        const ToolRun run = runTool(work(), arguments);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        // The preview's listed layers, one entry per position, in the same order as cases.
        for (int p = 0; p < 4; ++p) expected.push_back(listedLayers(run.out, p));
    }

    // The harness steps one 1280 x 900 frame through the cases. It sets the address only when it
    // differs, waits for hashchange and for the stage pictures, then draws each window's pictures
    // at their rows onto a 144 x 48 canvas. It counts the pixels that differ from the preview's
    // cell, reading the mirrored window right to left. 60000 ms of virtual time has to cover all
    // 24 cases.
    const json verdict = inspect("<iframe src=\"room/dressing-room.html\" style=\"width:1280px;height:900px\">"
                                 "</iframe>\n<script>\nconst cases = " + cases.dump() + R"(;
// The strip a window shows: its pictures drawn in the page's order, each at the row its place in
// the window shows, with what the browser does to each.
function strip(window) {
  const canvas = document.createElement('canvas');
  canvas.width = 144;
  canvas.height = 48;
  const context = canvas.getContext('2d');
  const shown = [];
  for (const picture of window.querySelectorAll('img')) {
    const style = getComputedStyle(picture);
    const scale = picture.offsetWidth / picture.naturalWidth;
    const row = -picture.offsetTop / (48 * scale);
    shown.push({row, scale, animation: style.animationName,
                visible: style.visibility === 'visible' && style.opacity === '1' && style.display !== 'none'});
    context.drawImage(picture, 0, row * 48, 144, 48, 0, 0, 144, 48);
  }
  return {pixels: context.getImageData(0, 0, 144, 48).data, shown,
          frames: window.offsetWidth / (48 * (shown[0] ? shown[0].scale : 1)),
          transform: getComputedStyle(window).transform};
}
// A picture of the test page, once loaded: one that is not in the page may never decode while
// Chromium runs in virtual time.
function loadedPicture(src) {
  const picture = new Image();
  const loaded = new Promise((resolve, reject) => {
    picture.onload = () => resolve(picture);
    picture.onerror = () => reject(new Error('cannot load ' + src));
  });
  picture.src = src;
  document.body.append(picture);
  return loaded;
}
// Pose image k of a hero's 8 x 8 grid.
function cell(picture, k) {
  const canvas = document.createElement('canvas');
  canvas.width = 144;
  canvas.height = 48;
  const context = canvas.getContext('2d');
  context.drawImage(picture, (k % 8) * 144, Math.floor(k / 8) * 48, 144, 48, 0, 0, 144, 48);
  return context.getImageData(0, 0, 144, 48).data;
}
// How many pixels differ, the shown strip read right to left when `flipped`; clear pixels match
// whatever their colour.
function differing(shown, painted, flipped) {
  let count = 0;
  for (let y = 0; y < 48; ++y)
    for (let x = 0; x < 144; ++x) {
      const a = 4 * (y * 144 + (flipped ? 143 - x : x)), b = 4 * (y * 144 + x);
      if (shown[a + 3] === 0 && painted[b + 3] === 0) continue;
      if ([0, 1, 2, 3].some(i => shown[a + i] !== painted[b + i])) ++count;
    }
  return count;
}
window.addEventListener('load', async () => {
  try {
    const frame = document.querySelector('iframe');
    const results = [];
    for (const each of cases) {
      if (frame.contentWindow.location.hash !== each.address) {
        const shown = new Promise(resolve => frame.contentWindow.addEventListener('hashchange', resolve, {once: true}));
        frame.contentWindow.location.hash = each.address;
        await shown;
      }
      const page = frame.contentDocument;
      await Promise.all([...page.querySelectorAll('.stage img')].map(picture => picture.complete ? null :
          new Promise(resolve => picture.addEventListener('load', resolve, {once: true}))));
      const painted = await loadedPicture(each.picture);
      const pose = strip(page.getElementById('pose-window'));
      const mirrored = strip(page.getElementById('mirrored-window'));
      results.push({
        poseDiffers: differing(pose.pixels, cell(painted, each.pose), false),
        mirroredDiffers: differing(mirrored.pixels, cell(painted, each.pose + 32), true),
        shown: pose.shown.concat(mirrored.shown),
        frames: [pose.frames, mirrored.frames],
        transforms: [pose.transform, mirrored.transform],
        layers: [...page.querySelectorAll('#layers li')]
            .map(item => [Number(item.dataset.set), Number(item.dataset.line)]),
      });
    }
    writeVerdict(results);
  } catch (e) {
    writeVerdict({error: String(e)});
  }
});
</script>
)", 60000);
    ASSERT_TRUE(verdict.is_array()) << verdict.dump();
    ASSERT_EQ(verdict.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].dump());
        const json& seen = verdict[i];
        // Zero differing pixels: the browser's stacking of the layer pictures equals the preview's
        // every-layer picture exactly, except for pixels that are clear in both.
        EXPECT_EQ(seen["poseDiffers"], 0);
        EXPECT_EQ(seen["mirroredDiffers"], 0);
        // Each window shows one frame of the pose, every layer at the pose's row, playing.
        EXPECT_EQ(seen["frames"], json::array({1, 1}));
        // The pose window is left untransformed, and the mirrored window gets the matrix that
        // negates x, flipping it left to right.
        EXPECT_EQ(seen["transforms"], json::array({"none", "matrix(-1, 0, 0, 1, 0, 0)"}));
        for (const json& picture : seen["shown"]) {
            // The row comes from offsetTop as a fraction, so equality with the pose means each
            // picture is shifted by whole pose rows.
            EXPECT_EQ(picture["row"], cases[i]["pose"]);
            EXPECT_EQ(picture["animation"], "play");
            EXPECT_EQ(picture["visible"], true);
        }
        // The page's layer list, read from each item's data-set and data-line, must equal the
        // preview's list for that position.
        EXPECT_EQ(seen["layers"].get<std::vector<Layer>>(), expected[i]);
    }
}

// The address holds the choice: a page opened at it shows that outfit, a choice made on the page
// goes into it, and an address the page cannot show is said so. An item no rule paints on the body
// names the rules that paint it elsewhere, with the row that adds the body, and the dropped row
// that names it.
TEST_F(DressingRoomInBrowser, TheAddressCarriesTheChoice) {
    // One preview of a fresh demo copy. The harness then opens the page with a set, two items and
    // a pose in its address.
    ASSERT_EQ(runTool(work(), {"preview", demo("game").string(), "--out", "room"}).exitStatus, 0);
    // The harness records the page's state at five points: when opened; after armor 21 is chosen
    // through the form, a bubbling change event that must lead to hashchange; when reopened in a
    // second frame at the new address; at an address with an unknown set, weapon and pose; and at
    // set 1 with two items that no rule paints on it.
    const json verdict = inspect(R"(<iframe src="room/dressing-room.html#set=2&weapon=13&helmet=27&pose=5"></iframe>
<script>
function state(frame) {
  const page = frame.contentDocument;
  const form = page.getElementById('outfit');
  return {
    chosen: Object.fromEntries([...form.elements].map(select => [select.name, select.value])),
    pose: page.getElementById('pose-number').textContent,
    poseLink: page.querySelector('.poses a.chosen').textContent,
    pictures: [...page.querySelectorAll('#pose-window img')].map(picture => picture.getAttribute('src')),
    problems: [...page.querySelectorAll('#problems p')].map(problem => problem.textContent),
    notes: page.getElementById('item-notes').innerText,
  };
}
function opened(src) {
  const frame = document.createElement('iframe');
  const loaded = new Promise(resolve => frame.addEventListener('load', resolve, {once: true}));
  frame.src = src;
  document.body.append(frame);
  return loaded.then(() => frame);
}
function goneTo(frame, change) {
  const shown = new Promise(resolve => frame.contentWindow.addEventListener('hashchange', resolve, {once: true}));
  change();
  return shown;
}
window.addEventListener('load', async () => {
  try {
    const first = document.querySelector('iframe');
    const verdict = {opened: state(first)};
    await goneTo(first, () => {
      const armor = first.contentDocument.querySelector('select[name=armor]');
      armor.value = '21';
      armor.dispatchEvent(new Event('change', {bubbles: true}));
    });
    verdict.address = first.contentWindow.location.hash;
    verdict.changed = state(first);
    verdict.reopened = state(await opened('room/dressing-room.html' + verdict.address));
    await goneTo(first, () => { first.contentWindow.location.hash = '#set=99&weapon=abc&pose=40'; });
    verdict.unknown = state(first);
    await goneTo(first, () => { first.contentWindow.location.hash = '#set=1&weapon=14&helmet=29'; });
    verdict.bare = state(first);
    writeVerdict(verdict);
  } catch (e) {
    writeVerdict({error: String(e)});
  }
});
</script>
)", 20000);
    // The harness's catch puts an error into the verdict, so an object carrying error means the
    // page threw.
    ASSERT_TRUE(verdict.is_object() && !verdict.contains("error")) << verdict.dump();

    // Form values are strings, and slots missing from the address show 0.
    const json mage = {{"set", "2"},    {"weapon", "13"}, {"shield", "0"},
                       {"armor", "0"}, {"helmet", "27"}, {"accessory", "0"}};
    EXPECT_EQ(verdict["opened"]["chosen"], mage);
    EXPECT_EQ(verdict["opened"]["pose"], "5");
    EXPECT_EQ(verdict["opened"]["poseLink"], "5");
    // The mage, her pointed hat over her, her oak staff over that.
    EXPECT_EQ(verdict["opened"]["pictures"],
              json::array({"pictures/set-2-0.png", "pictures/set-15-0.png", "pictures/set-17-0.png"}));

    // The page rewrites the whole address in its own order (set, slots, pose), placing armor=21
    // between weapon and helmet.
    EXPECT_EQ(verdict["address"], "#set=2&weapon=13&armor=21&helmet=27&pose=5");
    json vested = mage;
    vested["armor"] = "21";
    EXPECT_EQ(verdict["changed"]["chosen"], vested);
    // A fresh frame opened at the new address shows the same state, so the address alone carries
    // the choice. With the armor added, the stage holds four pictures.
    EXPECT_EQ(verdict["reopened"], verdict["changed"]);
    EXPECT_EQ(verdict["reopened"]["pictures"].size(), 4u);

    // Each unknown part falls back on its own: set 99 to set 1, weapon abc to nothing, and pose 40
    // to 0. Each gets its own problem line.
    EXPECT_EQ(verdict["unknown"]["chosen"]["set"], "1");
    EXPECT_EQ(verdict["unknown"]["pose"], "0");
    EXPECT_EQ(verdict["unknown"]["problems"],
              json::array({"The address asks for battler set 99, which this page does not offer: it shows "
                           "battler set 1 \"Knight\", Aldric (party position 0).",
                           "The address asks for weapon abc, which this page does not offer: it shows nothing.",
                           "The address asks for pose 40, which no battler set has: it shows pose 0."}));

    // innerText compares the notes as shown. The checks match substrings and leave the text after
    // the V102 code open.
    const std::string notes = verdict["bare"]["notes"];
    EXPECT_THAT(notes, ::testing::HasSubstr("weapon 14 \"Dagger\": no rule paints it on battler set 1 \"Knight\"."));
    EXPECT_THAT(notes, ::testing::HasSubstr("Rule line 14 paints it on battler sets 2 \"Mage\", 3 \"Rogue\"."));
    EXPECT_THAT(notes, ::testing::HasSubstr("Dagger,14,WEAPON,Dagger,18,3,Mage and Rogue,\"2;3;1\""));
    EXPECT_THAT(notes, ::testing::HasSubstr("helmet 29 \"Iron Cap\": no rule paints it on battler set 1 \"Knight\"."));
    EXPECT_THAT(notes, ::testing::HasSubstr("Line 8 names it for this body, but the plug-in drops that row: V102: "));
}

}  // namespace
}  // namespace vestaro::tool
