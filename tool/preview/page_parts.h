// What the report's pages share: text made safe for HTML, paths that wrap at their separators,
// findings with their places and counts, and the style every page starts from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/finding.h"
#include "preview/report_model.h"

namespace vestaro::tool {

// Every picture pixel is shown as a square of this many CSS pixels.
inline constexpr int pageZoom = 2;

// The report folder's subfolder of pictures, as pages link them.
inline constexpr std::string_view picturesFolder = "pictures";

std::string px(int value);

// Text made printable, then safe for HTML content and attribute values.
std::string escapedHtml(std::string_view text);

// A path, escaped, with a line break opportunity after each separator ('/' or '\'): a narrow page
// breaks it between folder names, and inside one only where the name alone is wider than the page.
std::string pathHtml(std::string_view path);

std::string_view severityWord(Severity severity);

// How many findings there are of each severity; a folded finding counts every row it stands for.
struct SeverityCounts {
    std::int64_t errors = 0;
    std::int64_t warnings = 0;
    std::int64_t infos = 0;

    void add(const Finding& finding);
    std::int64_t total() const { return errors + warnings + infos; }
};

// "1 error, 2 warnings": the severities that have findings; "no findings" when none has.
std::string countText(const SeverityCounts& counts);

// A mark that shows the counts at a glance, coloured by the worst severity.
std::string countMark(const SeverityCounts& counts);

// The anchor of a rule line in the page's table of rule lines.
std::string anchorOfLine(std::int64_t line);

// One finding as a list item: severity and code, its place (linked to the rule line it is about,
// if any), what is wrong and what to do, then `after` (markup).
std::string findingHtml(const Finding& finding, std::string_view after = {});

// The box at a page's foot listing the rule lines the page names, each with the anchor its findings
// and cells link to; `namedWhere` completes its title ("on this page").
std::string ruleLinesBox(std::string_view namedWhere, std::string_view ruleFile,
                         const std::vector<RuleLine>& lines);

// The style every page starts from: text, boxes, findings and their marks.
std::string_view baseStyle();

// The line of a page's head that makes a page written by --watch ask for itself again every
// second, so that the browser shows the next report, or a failed rebuild, without a script.
// Empty when not watching.
std::string_view refreshWhileWatching(bool watching);

// The banner over the last good pages when a rebuild of --watch failed, saying why; empty when
// none did.
std::string failureBanner(const std::string& failure);

}  // namespace vestaro::tool
