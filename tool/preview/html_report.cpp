#include "preview/html_report.h"

#include <cstdint>

#include "core/game_names.h"
#include "preview/pose_grid.h"
#include "printable_text.h"
#include "preview/report_folder.h"

namespace vestaro::tool {
namespace {

// Every picture pixel is shown as a square of this many CSS pixels.
constexpr int zoom = 2;

std::string px(int value) { return std::to_string(value) + "px"; }

// The style: the windows onto the pictures, the checkerboard behind index 0, and the two
// animations, sized from the pictures' cells and frames. A mirrored image is its pose flipped as a
// whole strip, so its frames lie right to left: it is played from its right-hand frame to its
// left-hand one.
std::string styleSheet() {
    const std::string frame = px(frameWidth * zoom);
    const std::string lastFrame = px(-(framesPerPose - 1) * frameWidth * zoom);
    const std::string steps = "steps(" + std::to_string(framesPerPose) + ")";
    return R"(
body{font:15px/1.4 system-ui,sans-serif;margin:0 auto;max-width:1180px;padding:0 16px 48px;color:#1d1d1f;background:#fafafa}
h1{margin:20px 0 4px}h2{margin:0}h3{margin:16px 0 6px;font-size:16px}
a{color:#0b57d0}code{font:13px ui-monospace,monospace;background:#eee;padding:1px 3px;white-space:pre-wrap;word-break:break-all}
.meta{color:#555;margin:0 0 12px}
.box{background:#fff;border:1px solid #ddd;border-radius:8px;padding:12px 16px;margin:16px 0}
.whatif{border-color:#d9a400;background:#fffbea}
.party{display:flex;flex-wrap:wrap;gap:12px}
.card{background:#fff;border:1px solid #ddd;border-radius:8px;padding:8px 12px;text-decoration:none;color:inherit}
.card b{display:block;font-size:17px}.card span{color:#555;font-size:13px}
.hero{background:#fff;border:1px solid #ddd;border-radius:8px;padding:16px;margin:24px 0;overflow-x:auto}
.sub{color:#555;margin:2px 0 0}
.facts{display:flex;flex-wrap:wrap;gap:8px 40px}
table{border-collapse:collapse}td,th{padding:3px 8px;text-align:left;vertical-align:middle}
.facts td,.facts th,.rules td,.rules th{border-bottom:1px solid #eee}
.changed{color:#8a5a00;font-weight:600}
ol.layers{margin:0;padding-left:22px}
.findings li{margin:4px 0}.error b{color:#b3261e}.warning b{color:#8a5a00}
.none{color:#555}
.poses th{font-weight:600;font-size:13px;color:#444}.poses td{padding:2px 6px;white-space:nowrap}
.poses tr:nth-child(even){background:#f5f5f7}
.w{display:inline-block;position:relative;overflow:hidden;width:)" + frame +
           ";height:" + px(cellHeight * zoom) + R"(;vertical-align:middle;
background:repeating-conic-gradient(#cfcfcf 0 25%,#fff 0 50%) 0 0/16px 16px}
.w img{position:absolute;width:)" + px(gridColumns * cellWidth * zoom) +
           ";height:" + px(gridRows * cellHeight * zoom) + R"(;max-width:none;image-rendering:pixelated}
.frames .w+.w{margin-left:8px}
.w img.play{animation:play .75s )" + steps + R"( infinite}
.w img.back{transform:translateX()" + lastFrame + ");animation:back .75s " + steps + R"( infinite}
@keyframes play{from{transform:translateX(0)}to{transform:translateX()" + px(-cellWidth * zoom) + R"()}}
@keyframes back{from{transform:translateX()" + lastFrame + ")}to{transform:translateX(" + frame + R"()}}
.rules tr:target{background:#fff3c4}
.rules th{color:#555;font-weight:400}
)";
}

// A window onto one frame of image k (0..63) of a picture.
std::string window(const std::string& picture, int k, int frame, const std::string& label,
                   std::string_view animation = {}) {
    const int left = (k % gridColumns) * cellWidth + frame * frameWidth;
    const int top = (k / gridColumns) * cellHeight;
    std::string html = "<span class=\"w\"><img src=\"" + escapedHtml(picture) + "\" alt=\"" +
                       escapedHtml(label) + "\" title=\"" + escapedHtml(label) + "\"";
    if (!animation.empty()) html += " class=\"" + std::string(animation) + "\"";
    html += " style=\"left:" + px(-left * zoom) + ";top:" + px(-top * zoom) + "\"></span>";
    return html;
}

std::string heroTitle(const ReportMember& member) {
    return member.name.empty() ? "hero " + std::to_string(member.heroId) : member.name;
}

std::string anchorOfLine(std::int64_t line) { return "line-" + std::to_string(line); }

std::string findingHtml(const Report& report, const Finding& finding) {
    std::string place = escapedHtml(finding.file);
    if (finding.line) {
        place += ", line " + std::to_string(*finding.line);
        if (finding.column) place += ", column " + std::to_string(*finding.column);
        if (finding.file == report.ruleFile)
            place = "<a href=\"#" + anchorOfLine(*finding.line) + "\">" + place + "</a>";
    }
    const bool error = finding.severity == Severity::error;
    return std::string("<li class=\"") + (error ? "error" : "warning") + "\"><b>" +
           (error ? "error" : "warning") + "</b> " + place + ": " + escapedHtml(finding.message) +
           (finding.hint.empty() ? "" : ". <i>" + escapedHtml(finding.hint) + "</i>") + "</li>\n";
}

void writeFindings(std::string& html, const Report& report, const std::vector<std::size_t>& indices,
                   std::string_view none) {
    if (indices.empty()) {
        html += "<p class=\"none\">" + std::string(none) + "</p>\n";
        return;
    }
    html += "<ul class=\"findings\">\n";
    for (const std::size_t i : indices) html += findingHtml(report, report.findings[i]);
    html += "</ul>\n";
}

void writeMember(std::string& html, const Report& report, const ReportMember& member) {
    const std::string title = heroTitle(member);
    html += "<section class=\"hero\" id=\"hero-" + std::to_string(member.position) + "\">\n<h2>" +
            escapedHtml(title) + "</h2>\n<p class=\"sub\">hero " + std::to_string(member.heroId) +
            " &middot; party position " + std::to_string(member.position) +
            " &middot; battler set " + escapedHtml(member.battlerSet) + " &middot; picture <a href=\"" +
            escapedHtml(member.pictureFile) + "\">" + escapedHtml(member.pictureFile) + "</a></p>\n";

    html += "<div class=\"facts\"><div><h3>Equipment</h3><table>\n";
    for (const ReportEquipment& item : member.equipment) {
        html += "<tr><th>" + escapedHtml(item.slot) + "</th><td>" +
                (item.item == 0 ? std::string("nothing (0)")
                                : "item " + std::to_string(item.item) + escapedHtml(quotedName(item.name))) +
                "</td><td>" +
                (item.change.empty() ? "" : "<span class=\"changed\">what-if, " +
                                                escapedHtml(item.change) + "</span>") +
                "</td></tr>\n";
    }
    html += "</table></div>\n<div><h3>Layers, bottom to top</h3><ol class=\"layers\">\n";
    for (const ReportLayer& layer : member.layers) {
        html += "<li>battler set " + escapedHtml(layer.battlerSet) + " &mdash; ";
        if (layer.ruleText.empty())
            html += "the hero's own battler set";
        else if (layer.ruleLine)
            html += "<a href=\"#" + anchorOfLine(*layer.ruleLine) + "\">rule line " +
                    std::to_string(*layer.ruleLine) + "</a> (" + escapedHtml(layer.ruleText) + ")";
        else
            html += "a rule (" + escapedHtml(layer.ruleText) + ")";
        html += "</li>\n";
    }
    html += "</ol></div>\n<div><h3>Findings</h3>\n";
    writeFindings(html, report, member.findings, "Nothing to report for this hero.");
    html += "</div></div>\n";

    html += "<h3>Poses</h3>\n<table class=\"poses\"><tr><th>pose</th><th>own battler set only</th>"
            "<th>with every layer</th><th>frames 1, 2, 3</th><th>mirrored</th>"
            "<th>mirrored frames 1, 2, 3</th></tr>\n";
    for (int p = 0; p < VESTARO_POSE_COUNT; ++p) {
        const int mirroredImage = p + VESTARO_POSE_COUNT;
        const std::string pose = "pose " + std::to_string(p);
        const std::string mirrored = "mirrored pose " + std::to_string(p) + " (image " +
                                     std::to_string(mirroredImage) + ")";
        html += "<tr><th>" + std::to_string(p) + "</th><td>" +
                window(member.ownPicture, p, 0, pose + ", own battler set only", "play") +
                "</td><td>" + window(member.everyLayerPicture, p, 0, pose, "play") +
                "</td><td class=\"frames\">";
        for (int frame = 0; frame < framesPerPose; ++frame)
            html += window(member.everyLayerPicture, p, frame,
                           pose + ", frame " + std::to_string(frame + 1));
        html += "</td><td>" + window(member.everyLayerPicture, mirroredImage, 0, mirrored, "back") +
                "</td><td class=\"frames\">";
        // The mirrored strip's frames lie in reverse: its first frame is at the right.
        for (int frame = 0; frame < framesPerPose; ++frame)
            html += window(member.everyLayerPicture, mirroredImage, framesPerPose - 1 - frame,
                           mirrored + ", frame " + std::to_string(frame + 1));
        html += "</td></tr>\n";
    }
    html += "</table>\n</section>\n";
}

}  // namespace

std::string escapedHtml(std::string_view text) {
    // Printable first: a page holds valid UTF-8 and no control characters, whatever a name holds.
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : common::printable(text)) {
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

std::string reportHtml(const Report& report) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n" +
                       std::string(reportGeneratorTag) +
                       "\n<meta name=\"viewport\" content=\"width=device-width\">\n<title>Vestaro "
                       "preview: " + escapedHtml(report.gameFolder) + "</title>\n<style>" +
                       styleSheet() + "</style>\n</head>\n<body>\n";
    html += "<h1>Vestaro preview</h1>\n<p class=\"meta\">game folder <code>" +
            escapedHtml(report.gameFolder) + "</code> &middot; rule file <code>" +
            escapedHtml(report.ruleFile) + "</code></p>\n";

    if (report.changes.empty()) {
        html += "<div class=\"box\">The game as it is: no what-if option was given.</div>\n";
    } else {
        html += "<div class=\"box whatif\"><b>What if:</b> these changes were applied before the "
                "pass, not written to the game.\n<ul>\n";
        for (const std::string& change : report.changes) html += "<li>" + escapedHtml(change) + "</li>\n";
        html += "</ul></div>\n";
    }

    html += "<div class=\"party\">\n";
    for (const ReportMember& member : report.members) {
        html += "<a class=\"card\" href=\"#hero-" + std::to_string(member.position) + "\"><b>" +
                escapedHtml(heroTitle(member)) + "</b><span>party position " +
                std::to_string(member.position) + "</span><br>" +
                window(member.ownPicture, 0, 0, heroTitle(member) + ", own battler set only", "play") +
                " " + window(member.everyLayerPicture, 0, 0, heroTitle(member) + ", with every layer", "play") +
                "</a>\n";
    }
    html += "</div>\n";
    for (const std::int32_t position : report.emptyPositions)
        html += "<p class=\"none\">Party position " + std::to_string(position) + " is empty.</p>\n";
    if (report.members.empty()) html += "<p>The party is empty: there is nothing to paint.</p>\n";

    html += "<div class=\"box\"><h3>Findings about the rule file and the game</h3>\n";
    writeFindings(html, report, report.gameFindings, "Nothing beyond what the heroes show.");
    html += "</div>\n";

    for (const ReportMember& member : report.members) writeMember(html, report, member);

    html += "<div class=\"box\" id=\"rule-file\"><h3>Rule lines named in this report (" +
            escapedHtml(report.ruleFile) + ")</h3>\n";
    if (report.ruleLines.empty()) {
        html += "<p class=\"none\">None.</p>\n";
    } else {
        html += "<table class=\"rules\">\n";
        for (const RuleLine& line : report.ruleLines)
            html += "<tr id=\"" + anchorOfLine(line.line) + "\"><th>line " + std::to_string(line.line) +
                    "</th><td><code>" + escapedHtml(line.text) + "</code></td></tr>\n";
        html += "</table>\n";
    }
    html += "</div>\n</body>\n</html>\n";
    return html;
}

}  // namespace vestaro::tool
