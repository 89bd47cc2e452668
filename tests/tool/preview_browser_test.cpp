// The demo's report in a real browser: headless Chromium loads a test page that holds each page of
// the report in frames at a phone's width and a desktop's, inspects them once everything has
// loaded and writes its verdict into its own page, which Chromium prints (--dump-dom). Console
// messages come from Chromium's log on standard error.
// Skipped, with a message, only where no Chromium is installed.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "headless_chromium.h"
#include "temp_game_folder.h"
#include "tool_run.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

struct Frame {
    std::string page;  // within the report folder
    int width = 0;
};

// Each page at the widths the report is read at: a small phone's, a common phone's and a desktop's,
// in CSS pixels.
const std::vector<Frame> frames = [] {
    std::vector<Frame> all;
    for (const char* page : {"index.html", "wardrobe.html", "dressing-room.html"})
        for (const int width : {360, 390, 1280}) all.push_back({page, width});
    return all;
}();

// The page that inspects the report: each page of it in a frame of its own width, and for each
// frame every picture, what is wider than the frame outside a box that scrolls or clips it, and
// the heroes' names as the page shows them.
constexpr std::string_view inspectorScript = R"(<script>
// Whether something between the node and the page scrolls or clips what overflows it sideways.
function insideBox(node) {
  for (let box = node.parentElement; box && box.tagName !== 'BODY'; box = box.parentElement)
    if (getComputedStyle(box).overflowX !== 'visible') return true;
  return false;
}
function wider(rect, width) {
  return rect.width > 0 && (rect.left < -0.5 || rect.right > width + 0.5);
}
function named(node) {
  const element = node.nodeType === Node.TEXT_NODE ? node.parentElement : node;
  return element.tagName.toLowerCase() + (element.className ? '.' + element.className : '') + ' "' +
         (node.textContent || '').trim().slice(0, 60) + '"';
}
// The places where a path breaks between lines other than just after a separator.
function pathBreaks(page) {
  const wrong = [];
  const range = page.createRange();
  for (const path of page.querySelectorAll('.path')) {
    let before = null, top = null;
    const texts = page.createTreeWalker(path, NodeFilter.SHOW_TEXT);
    for (let text = texts.nextNode(); text; text = texts.nextNode())
      for (let i = 0; i < text.length; ++i) {
        range.setStart(text, i);
        range.setEnd(text, i + 1);
        const rect = range.getBoundingClientRect();
        if (rect.width === 0 && rect.height === 0) continue;
        if (top !== null && rect.top > top + 1 && !'/\\'.includes(before))
          wrong.push(path.textContent + ' breaks after "' + before + '"');
        top = rect.top;
        before = text.data[i];
      }
  }
  return wrong;
}
function inspect(frame) {
  const page = frame.contentDocument;
  const width = page.documentElement.clientWidth;
  const images = [...page.images];
  const tooWide = [];
  for (const element of page.body.querySelectorAll('*'))
    if (wider(element.getBoundingClientRect(), width) && !insideBox(element)) tooWide.push(named(element));
  const texts = page.createTreeWalker(page.body, NodeFilter.SHOW_TEXT);
  const range = page.createRange();
  for (let text = texts.nextNode(); text; text = texts.nextNode()) {
    range.selectNodeContents(text);
    if (wider(range.getBoundingClientRect(), width) && !insideBox(text)) tooWide.push(named(text));
  }
  return {
    page: frame.dataset.page,
    width: width,
    images: images.length,
    notLoaded: images.filter(i => !i.complete || i.naturalWidth === 0).map(i => i.getAttribute('src')),
    tooWide: tooWide.slice(0, 20),
    names: [...page.querySelectorAll('section.hero h2')].map(h => h.textContent),
    paths: [...page.querySelectorAll('.path')].map(p => p.textContent),
    pathBreaks: pathBreaks(page),
    cards: [...page.querySelectorAll('.card')].map(c => c.innerText),
    cells: page.querySelectorAll('.cell').length,
    stillCells: [...page.querySelectorAll('.cell, .stage')]
        .filter(c => [...c.querySelectorAll('img')].some(i => getComputedStyle(i).animationName === 'none'))
        .map(c => c.innerText),
    shown: page.body.innerText,
  };
}
window.addEventListener('load', () => {
  let verdict;
  try {
    verdict = [...document.querySelectorAll('iframe')].map(inspect);
  } catch (e) {
    verdict = [{error: String(e)}];
  }
  writeVerdict(verdict);
});
</script>)";

std::string inspectorPage() {
    std::string html = "<!DOCTYPE html>\n<html><body>\n";
    for (const Frame& frame : frames)
        html += "<iframe src=\"report/" + frame.page + "\" data-page=\"" + frame.page + "\" style=\"width:" +
                std::to_string(frame.width) + "px;height:800px;border:0\"></iframe>\n";
    return html + std::string(verdictElement) + "\n" + std::string(writeVerdictScript) + std::string(inspectorScript) +
           "</body></html>\n";
}

TEST(PreviewInBrowser, TheDemoReportsPagesLoadWholeAtEveryWidthWithoutConsoleMessages) {
    const fs::path chromium = findChromium();
    if (chromium.empty())
        GTEST_SKIP() << "no Chromium installed, so the report is not checked in a browser; "
                        "scripts/install-deps.sh --tests installs Debian's chromium";

    fake::TempGameFolder folder;
    // A game folder whose path is too long for a phone's width: it has to wrap.
    const fs::path demo = folder.path() / "a-game-makers-projects" / "the-long-awaited-sequel" / "demo";
    fs::create_directories(demo);
    for (const char* part : {"game.json", "OndrelPlugins", "BattleCharSet"})
        fs::copy(fs::path(VESTARO_SOURCE_DIR) / "examples" / "demo" / part, demo / part,
                 fs::copy_options::recursive);
    const ToolRun preview = runTool(folder.path(), {"preview", demo.string(), "--out", "report"});
    ASSERT_EQ(preview.exitStatus, 0) << preview.err;
    std::ofstream(folder.path() / "inspect.html") << inspectorPage();

    const ChromiumRun browser = runChromium(chromium, folder.path() / "inspect.html", folder.path());
    ASSERT_EQ(browser.exitStatus, 0) << browser.log;
    const nlohmann::json verdict = verdictOf(browser);
    ASSERT_TRUE(verdict.is_array()) << browser.dom << browser.log;
    ASSERT_FALSE(verdict[0].contains("error")) << verdict.dump();
    ASSERT_EQ(verdict.size(), frames.size());

    for (std::size_t f = 0; f < frames.size(); ++f) {
        const nlohmann::json& seen = verdict[f];
        SCOPED_TRACE(frames[f].page + " at " + std::to_string(frames[f].width) + " pixels");
        // The frame is as wide as asked, less a scroll bar where the browser shows one.
        EXPECT_LE(seen["width"].get<int>(), frames[f].width);
        EXPECT_GT(seen["width"].get<int>(), frames[f].width - 24);
        EXPECT_TRUE(seen["notLoaded"].empty()) << seen["notLoaded"].dump();
        EXPECT_TRUE(seen["tooWide"].empty()) << seen["tooWide"].dump(1);
        // The game folder and the rule file, each breaking only after a separator.
        EXPECT_THAT(seen["paths"], ::testing::Contains(demo.string()));
        EXPECT_THAT(seen["paths"], ::testing::Contains("OndrelPlugins\\Vestaro.csv"));
        EXPECT_TRUE(seen["pathBreaks"].empty()) << seen["pathBreaks"].dump(1);
        EXPECT_TRUE(seen["stillCells"].empty()) << seen["stillCells"].dump(1);
        if (frames[f].page == "dressing-room.html") {
            // Aldric's body as it is, in the pose and mirrored, its script having run.
            EXPECT_EQ(seen["images"].get<int>(), 2);
            for (const char* shown : {"drawn for Aldric (party position 0)", "the body's own battler set"})
                EXPECT_THAT(seen["shown"].get<std::string>(), ::testing::HasSubstr(shown));
            EXPECT_THAT(seen["shown"].get<std::string>(), ::testing::Not(::testing::HasSubstr("needs its script")));
            continue;
        }
        for (const char* hero : {"Aldric", "Mirelle", "Tamsin", "Osric"})
            EXPECT_THAT(seen["shown"].get<std::string>(), ::testing::HasSubstr(hero));
        if (frames[f].page == "index.html") {
            EXPECT_GT(seen["images"].get<int>(), 4 * 32 * 9);  // 9 windows per pose row, 4 heroes
            // The demo's party, as game.json names it.
            EXPECT_EQ(seen["names"], nlohmann::json::array({"Aldric", "Mirelle", "Tamsin", "Osric"}));
            // Item names as game.json gives them, the apostrophe of "Thief's Ring" included.
            for (const char* shown : {"own battler set only", "with every layer", "item 23 \"Steel Plate\"",
                                      "item 33 \"Thief's Ring\""})
                EXPECT_THAT(seen["shown"].get<std::string>(), ::testing::HasSubstr(shown));
            // Each card's two pictures, labelled.
            EXPECT_EQ(seen["cards"].size(), 4u);
            for (const nlohmann::json& card : seen["cards"]) {
                EXPECT_THAT(card.get<std::string>(), ::testing::HasSubstr("own battler set"));
                EXPECT_THAT(card.get<std::string>(), ::testing::HasSubstr("with every layer"));
            }
        } else {
            // Every rule line of the demo on each body it names (10, 6, 5 and 10 of them), and
            // each body alone: every cell plays its pose.
            EXPECT_EQ(seen["cells"].get<int>(), 35);
        }
    }

    // Anything on the console is the browser complaining about the report.
    EXPECT_EQ(consoleMessages(browser, "/report/"), "");
}

}  // namespace
}  // namespace vestaro::tool
