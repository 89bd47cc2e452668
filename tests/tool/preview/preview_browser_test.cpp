// The demo's report in a real browser: headless Chromium loads a test page that holds each page of
// the report in frames at a phone's width and a desktop's, inspects them once everything has
// loaded and writes its verdict into its own page, which Chromium prints (--dump-dom). Console
// messages come from Chromium's log on standard error.
// Skipped, with a message, only where no Chromium is installed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "temp_game_folder.h"
#include "tool_run.h"

extern char** environ;

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

using fake::contentOf;

fs::path findChromium() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');)
        for (const char* name : {"chromium", "chromium-browser"})
            if (const fs::path candidate = fs::path(folder) / name; access(candidate.c_str(), X_OK) == 0)
                return candidate;
    return {};
}

// Runs a program to its end, its output going to files; gives its exit status.
int run(const std::vector<std::string>& arguments, const fs::path& out, const fs::path& err) {
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The widths the report is read at: a phone's and a desktop's, in CSS pixels.
constexpr int phoneWidth = 360;
constexpr int desktopWidth = 1280;

struct Frame {
    std::string page;  // within the report folder
    int width = 0;
};

const std::vector<Frame> frames{{"index.html", phoneWidth},
                                {"index.html", desktopWidth},
                                {"wardrobe.html", phoneWidth},
                                {"wardrobe.html", desktopWidth}};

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
    stillCells: [...page.querySelectorAll('.cell')]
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
  document.getElementById('verdict').textContent = 'VERDICT' + JSON.stringify(verdict) + 'END';
});
</script>)";

std::string inspectorPage() {
    std::string html = "<!DOCTYPE html>\n<html><body>\n";
    for (const Frame& frame : frames)
        html += "<iframe src=\"report/" + frame.page + "\" data-page=\"" + frame.page + "\" style=\"width:" +
                std::to_string(frame.width) + "px;height:800px;border:0\"></iframe>\n";
    return html + "<pre id=\"verdict\"></pre>\n" + std::string(inspectorScript) + "</body></html>\n";
}

TEST(PreviewInBrowser, TheDemoReportAndWardrobeLoadWholeAtEveryWidthWithoutConsoleMessages) {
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
    fs::create_directories(folder.path() / "profile");

    const int status = run({"timeout", "300", chromium.string(), "--headless", "--no-sandbox", "--disable-gpu",
                            "--no-first-run", "--disable-background-networking", "--disable-component-update",
                            "--disable-sync", "--user-data-dir=" + (folder.path() / "profile").string(),
                            "--allow-file-access-from-files", "--enable-logging=stderr", "--v=0",
                            "--window-size=1600,1000", "--dump-dom",
                            "file://" + (folder.path() / "inspect.html").string()},
                           folder.path() / "dom.txt", folder.path() / "log.txt");
    const std::string dom = contentOf(folder.path() / "dom.txt");
    const std::string log = contentOf(folder.path() / "log.txt");
    ASSERT_EQ(status, 0) << log;
    const std::size_t start = dom.find("VERDICT[");
    const std::size_t end = dom.find("]END", start);
    ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << dom << log;
    const nlohmann::json verdict = nlohmann::json::parse(dom.substr(start + 7, end + 1 - start - 7));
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
            EXPECT_TRUE(seen["stillCells"].empty()) << seen["stillCells"].dump(1);
        }
    }

    // The report has no script; anything on the console is the browser complaining about it.
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.find(":CONSOLE") != std::string::npos && line.find("/report/") != std::string::npos)
            ADD_FAILURE() << "console: " << line;
}

}  // namespace
}  // namespace vestaro::tool
