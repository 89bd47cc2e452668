/*
 * Builds the HTML fragments that the report pages share, each returned as a string for the page
 * writers to join. Outside text such as names, codes, messages and rule lines goes through
 * escapedHtml, and paths go through pathHtml, which escapes each piece. SeverityCounts adds up
 * findings for countText and countMark to show. findingHtml links a finding to the anchor that
 * ruleLinesBox gives the same rule line, so both must build it with anchorOfLine.
 */
#include "preview/page_parts.h"

#include <optional>

#include "printable_text.h"

namespace vestaro::tool {

std::string px(int value) { return std::to_string(value) + "px"; }

std::string escapedHtml(std::string_view text) {
    // Printable first: a page holds valid UTF-8 and no control characters, whatever a name holds.
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : common::printable(text)) {
        // All five characters are replaced, so the result is valid both in element text and in
        // attribute values quoted with either quote.
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string pathHtml(std::string_view path) {
    // Each folder name with its separator is one box that does not break (unless it is wider than
    // the page), and a break opportunity follows it. The separators are ASCII, so no piece ends
    // inside a character.
    std::string html;
    // Example: a/b\c gives the pieces "a/", "b\" and "c" with <wbr> between them. A trailing
    // separator leaves no empty piece after it, and an empty path gives an empty string.
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t separator = path.find_first_of("/\\", start);
        // The separator stays with the folder name before it, so the break opportunity falls after
        // the separator.
        const std::size_t end = separator == std::string_view::npos ? path.size() : separator + 1;
        html += "<span class=\"seg\">" + escapedHtml(path.substr(start, end - start)) + "</span>";
        if (end < path.size()) html += "<wbr>";
        start = end;
    }
    return html;
}

std::string_view severityWord(Severity severity) {
    switch (severity) {
    case Severity::error: return "error";
    case Severity::warning: return "warning";
    case Severity::info: return "info";
    }
    // Reached only by a value outside the three enumerators that the switch covers.
    return "info";
}

void SeverityCounts::add(const Finding& finding) {
    // A folded finding stands for itself plus moreRows rows: with moreRows 4 it adds 5 to its
    // severity's count.
    const std::int64_t rows = 1 + finding.moreRows;
    switch (finding.severity) {
    case Severity::error: errors += rows; break;
    case Severity::warning: warnings += rows; break;
    case Severity::info: infos += rows; break;
    }
}

std::string countText(const SeverityCounts& counts) {
    std::string text;
    // Appends "N word" for a nonzero count, with a comma before every part but the first; info
    // uses the same word for one and many.
    const auto part = [&](std::int64_t count, std::string_view one, std::string_view many) {
        if (count == 0) return;
        if (!text.empty()) text += ", ";
        text += std::to_string(count) + " " + std::string(count == 1 ? one : many);
    };
    part(counts.errors, "error", "errors");
    part(counts.warnings, "warning", "warnings");
    part(counts.infos, "info", "info");
    // Example: 1 error, 0 warnings and 3 info give "1 error, 3 info".
    return text.empty() ? "no findings" : text;
}

std::string countMark(const SeverityCounts& counts) {
    // The first nonzero severity, from error down, names the class; with every count zero the mark
    // is "clean" and reads "no findings".
    const std::string_view worst = counts.errors > 0     ? "error"
                                   : counts.warnings > 0 ? "warning"
                                   : counts.infos > 0    ? "info"
                                                         : "clean";
    return "<span class=\"mark " + std::string(worst) + "\">" + countText(counts) + "</span>";
}

std::string anchorOfLine(std::int64_t line) { return "line-" + std::to_string(line); }

std::string findingHtml(const Finding& finding, std::string_view after) {
    // pathHtml has already escaped the path, so place is markup from here on and is not escaped
    // again below.
    std::string place = pathHtml(finding.file);
    if (finding.line) {
        place += ", line " + std::to_string(*finding.line);
        if (finding.column) place += ", column " + std::to_string(*finding.column);
    }
    // The page's table holds every rule line its findings are about.
    if (const std::optional<std::int64_t>& line = finding.subjects.ruleLine)
        place = "<a href=\"#" + anchorOfLine(*line) + "\">" + place + "</a>";
    // The severity word serves both as the item's class, which the base style colours, and as its
    // bold label.
    const std::string severity(severityWord(finding.severity));
    std::string html = "<li class=\"" + severity + "\"><b>" + severity + "</b> " +
                       escapedHtml(finding.code) + " " + place + ": " + escapedHtml(finding.message) +
                       (finding.hint.empty() ? "" : ". <i>" + escapedHtml(finding.hint) + "</i>");
    // Only folded findings say how many more rows they stand for, with the singular for exactly
    // one.
    if (finding.moreRows > 0)
        html += " (and " + std::to_string(finding.moreRows) +
                (finding.moreRows == 1 ? " more row" : " more rows") + " like it)";
    // `after` is appended as given, unescaped, so callers pass markup there.
    return html + std::string(after) + "</li>\n";
}

std::string_view baseStyle() {
    // Long words and paths break only where they would overflow; a path breaks after a separator.
    return R"(
body{font:15px/1.4 system-ui,sans-serif;margin:0 auto;max-width:1180px;padding:0 16px 48px;color:#1d1d1f;background:#fafafa;overflow-wrap:break-word}
h1{margin:20px 0 4px}h2{margin:0}h3{margin:16px 0 6px;font-size:16px}h4{margin:12px 0 4px;font-size:15px}
a{color:#0b57d0}code{font:13px ui-monospace,monospace;background:#eee;padding:1px 3px;white-space:pre-wrap}
.meta{color:#555;margin:0 0 12px}
.box{background:#fff;border:1px solid #ddd;border-radius:8px;padding:12px 16px;margin:16px 0}
.findings{padding-left:22px}.findings li{margin:4px 0}.error>b{color:#b3261e}.warning>b{color:#8a5a00}.info>b{color:#555}
.mark{display:inline-block;border-radius:10px;padding:0 8px;font-size:13px;font-weight:600;white-space:nowrap}
.mark.error{background:#fde7e9;color:#b3261e}.mark.warning{background:#fff3c4;color:#8a5a00}
.mark.info{background:#eee;color:#555}.mark.clean{background:#e6f4ea;color:#1e6b34}
.none{color:#555}
.failed{border-color:#b3261e;background:#fde7e9}
.seg{display:inline-block;max-width:100%;overflow-wrap:anywhere}
.scroll{overflow-x:auto}
table{border-collapse:collapse}td,th{padding:3px 8px;text-align:left;vertical-align:middle}
.rules td,.rules th{border-bottom:1px solid #eee}
.rules tr:target{background:#fff3c4}
.rules th{color:#555;font-weight:400;white-space:nowrap}
)";
}

std::string_view refreshWhileWatching(bool watching) {
    return watching ? "<meta http-equiv=\"refresh\" content=\"1\">\n" : "";
}

std::string failureBanner(const std::string& failure) {
    // Gives an empty string when there is no failure, so a page can append the banner
    // unconditionally.
    if (failure.empty()) return {};
    return "<div class=\"box failed\" id=\"failed\"><b>The last rebuild failed:</b> " + escapedHtml(failure) +
           "<br>This is the last report that was written; it is replaced as soon as a rebuild "
           "succeeds.</div>\n";
}

std::string ruleLinesBox(std::string_view namedWhere, std::string_view ruleFile,
                         const std::vector<RuleLine>& lines) {
    // `namedWhere` is inserted unescaped, while the rule file's path goes through pathHtml.
    std::string html = "<div class=\"box\" id=\"rule-file\"><h3>Rule lines named " + std::string(namedWhere) +
                       " (<code class=\"path\">" + pathHtml(ruleFile) + "</code>)</h3>\n";
    if (lines.empty()) {
        html += "<p class=\"none\">None.</p>\n";
    } else {
        html += "<div class=\"scroll\"><table class=\"rules\">\n";
        // Each row's id is anchorOfLine of its number, which is the target of findingHtml's links
        // and of the .rules tr:target highlight.
        for (const RuleLine& line : lines)
            html += "<tr id=\"" + anchorOfLine(line.line) + "\"><th>line " + std::to_string(line.line) +
                    "</th><td><code>" + escapedHtml(line.text) + "</code></td></tr>\n";
        html += "</table></div>\n";
    }
    return html + "</div>\n";
}

}  // namespace vestaro::tool
