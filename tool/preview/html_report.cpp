/*
 * Builds the preview report page as one string. reportHtml writes, in order, the head with the
 * generated style sheet, the folder paths, the what-if box, a card per party member, the grouped
 * list of every finding, a section per member and the rule-lines box. Each picture is shown
 * through window, which crops one frame of one cell by giving a span a fixed size and shifting the
 * full-size image inside it. The style sheet's sizes and animations are computed from the same
 * grid constants. Findings live once in the report, and members refer to them by index.
 */
#include "preview/html_report.h"

#include <cstdint>
#include <map>
#include <tuple>

#include "core/finding_codes.h"
#include "core/game_names.h"
#include "preview/page_parts.h"
#include "preview/pose_grid.h"
#include "preview/report_folder.h"

namespace vestaro::tool {
namespace {


// The style: the windows onto the pictures, the checkerboard behind index 0, and the two
// animations, sized from the pictures' cells and frames. A mirrored image is its pose flipped as a
// whole strip, so its frames lie right to left: it is played from its right-hand frame to its
// left-hand one.
std::string reportStyleSheet() {
    // frame is one frame's width on the page. lastFrame is the offset that brings a strip's
    // rightmost frame into view; with framesPerPose 3 it is minus two frame widths times pageZoom.
    const std::string frame = px(frameWidth * pageZoom);
    const std::string lastFrame = px(-(framesPerPose - 1) * frameWidth * pageZoom);
    const std::string steps = "steps(" + std::to_string(framesPerPose) + ")";
    return std::string(baseStyle()) + R"(
.whatif{border-color:#d9a400;background:#fffbea}
.party{display:flex;flex-wrap:wrap;gap:12px}
.card{background:#fff;border:1px solid #ddd;border-radius:8px;padding:8px 12px;text-decoration:none;color:inherit}
.card b{display:block;font-size:17px}.card>span{color:#555;font-size:13px}
.pics{display:flex;gap:8px;margin-top:6px}
.pic{display:flex;flex-direction:column;align-items:center;color:#555;font-size:12px;width:)" + frame + R"(;text-align:center}
.hero{background:#fff;border:1px solid #ddd;border-radius:8px;padding:16px;margin:24px 0}
.hero h2 .mark{vertical-align:middle;margin-left:8px}
.sub{color:#555;margin:2px 0 0}
.facts{display:flex;flex-wrap:wrap;gap:8px 40px}.facts>div{min-width:0}
.facts td,.facts th{border-bottom:1px solid #eee}
.changed{color:#8a5a00;font-weight:600}
ol.layers{margin:0;padding-left:22px}
.kind{margin:8px 0}.kind h4 b{font-weight:600}.kind.error h4 b{color:#b3261e}.kind.warning h4 b{color:#8a5a00}
.who{color:#555;font-size:13px}
.poses th{font-weight:600;font-size:13px;color:#444}.poses td{padding:2px 6px;white-space:nowrap}
.poses tr:nth-child(even){background:#f5f5f7}
.w{display:inline-block;position:relative;overflow:hidden;width:)" + frame +
           ";height:" + px(cellHeight * pageZoom) + R"(;vertical-align:middle;
background:repeating-conic-gradient(#cfcfcf 0 25%,#fff 0 50%) 0 0/16px 16px}
.w img{position:absolute;width:)" + px(gridColumns * cellWidth * pageZoom) +
           ";height:" + px(gridRows * cellHeight * pageZoom) + R"(;max-width:none;image-rendering:pixelated}
.frames .w+.w{margin-left:8px}
.w img.play{animation:play .75s )" + steps + R"( infinite}
.w img.back{transform:translateX()" + lastFrame + ");animation:back .75s " + steps + R"( infinite}
@keyframes play{from{transform:translateX(0)}to{transform:translateX()" + px(-cellWidth * pageZoom) + R"()}}
@keyframes back{from{transform:translateX()" + lastFrame + ")}to{transform:translateX(" + frame + R"()}}
)";
}

// A window onto one frame of image k (0..63) of a picture.
std::string window(const std::string& picture, int k, int frame, const std::string& label,
                   std::string_view animation = {}) {
    // Image k sits in column k % gridColumns and row k / gridColumns, and frame adds whole frame
    // widths inside the cell. With 8 columns, k 9 and frame 2 give left = cellWidth + 2 *
    // frameWidth and top = cellHeight.
    const int left = (k % gridColumns) * cellWidth + frame * frameWidth;
    const int top = (k / gridColumns) * cellHeight;
    std::string html = "<span class=\"w\"><img src=\"" + escapedHtml(picture) + "\" alt=\"" +
                       escapedHtml(label) + "\" title=\"" + escapedHtml(label) + "\"";
    if (!animation.empty()) html += " class=\"" + std::string(animation) + "\"";
    // The offset goes into left and top rather than transform, because the play and back
    // animations drive transform and must move the strip from this cell's origin.
    html += " style=\"left:" + px(-left * pageZoom) + ";top:" + px(-top * pageZoom) + "\"></span>";
    return html;
}

std::string heroTitle(const ReportMember& member) {
    // An unnamed hero is titled by id, so cards, sections and finding links never show an empty
    // title.
    return member.name.empty() ? "hero " + std::to_string(member.heroId) : member.name;
}

// Tallies only the findings whose indices are given, so one function serves the whole page's count
// and each member's.
SeverityCounts countsOf(const Report& report, const std::vector<std::size_t>& indices) {
    SeverityCounts counts;
    for (const std::size_t i : indices) counts.add(report.findings[i]);
    return counts;
}

// Every finding once, grouped by severity (the worst first) and code, each with the heroes it
// concerns.
void writeAllFindings(std::string& html, const Report& report) {
    // Indices of every finding, so the whole report is counted and grouped the same way as a
    // member's subset.
    std::vector<std::size_t> all(report.findings.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    html += "<div class=\"box\" id=\"findings\"><h3>Findings " + countMark(countsOf(report, all)) +
            "</h3>\n";
    if (all.empty()) html += "<p class=\"none\">Nothing to report.</p>\n";
    // heroes[i] gathers comma-separated links to every member whose findings include i. A finding
    // shared by two heroes gets both links; one named by no member stays empty and gets no
    // trailer.
    std::vector<std::string> heroes(report.findings.size());
    for (const ReportMember& member : report.members)
        for (const std::size_t i : member.findings)
            heroes[i] += std::string(heroes[i].empty() ? "" : ", ") + "<a href=\"#hero-" +
                         std::to_string(member.position) + "\">" + escapedHtml(heroTitle(member)) + "</a>";
    // Negating severity makes the map's ascending order put larger severity values first, with
    // codes sorted within each severity; keys (-2,"B") and (-1,"A") come out in that order.
    std::map<std::tuple<int, std::string>, std::vector<std::size_t>> groups;
    for (const std::size_t i : all)
        groups[{-static_cast<int>(report.findings[i].severity), report.findings[i].code}].push_back(i);
    for (const auto& [key, indices] : groups) {
        // A group exists only once an index has been pushed into it, so front() is defined; all
        // its findings share this severity and code.
        const Finding& first = report.findings[indices.front()];
        const std::string severity(severityWord(first.severity));
        // An unknown code still gets a heading, only without a title.
        const FindingKind* kind = findingKind(first.code);
        html += "<div class=\"kind " + severity + "\"><h4><b>" + severity + " " + escapedHtml(first.code) +
                "</b> " + (kind != nullptr ? escapedHtml(kind->title) : std::string()) + "</h4>\n<ul class=\"findings\">\n";
        for (const std::size_t i : indices)
            html += findingHtml(report.findings[i],
                                heroes[i].empty() ? std::string() : " <span class=\"who\">&mdash; " + heroes[i] + "</span>");
        html += "</ul></div>\n";
    }
    html += "</div>\n";
}

void writeFindings(std::string& html, const Report& report, const std::vector<std::size_t>& indices,
                   std::string_view none) {
    // An empty index list prints the caller's own message instead of an empty list.
    if (indices.empty()) {
        html += "<p class=\"none\">" + std::string(none) + "</p>\n";
        return;
    }
    html += "<ul class=\"findings\">\n";
    for (const std::size_t i : indices) html += findingHtml(report.findings[i]);
    html += "</ul>\n";
}

// The section id hero-<position> is the target of the cards' and the findings' links, so all three
// must build it the same way.
void writeMember(std::string& html, const Report& report, const ReportMember& member) {
    const std::string title = heroTitle(member);
    html += "<section class=\"hero\" id=\"hero-" + std::to_string(member.position) + "\">\n<h2>" +
            escapedHtml(title) + "</h2>\n<p class=\"sub\">hero " + std::to_string(member.heroId) +
            " &middot; party position " + std::to_string(member.position) +
            " &middot; battler set " + escapedHtml(member.battlerSet) + " &middot; picture <a href=\"" +
            escapedHtml(member.pictureFile) + "\">" + pathHtml(member.pictureFile) + "</a></p>\n";

    html += "<div class=\"facts\"><div><h3>Equipment</h3><table>\n";
    // An item of 0 reads as nothing, and a non-empty change marks the slot as altered by a what-if
    // option.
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
        // No rule text means the hero's own battler set; a rule with a line links to anchorOfLine
        // of that line; a rule without one is only quoted.
        if (layer.ruleText.empty())
            html += "the hero's own battler set";
        else if (layer.ruleLine)
            html += "<a href=\"#" + anchorOfLine(*layer.ruleLine) + "\">rule line " +
                    std::to_string(*layer.ruleLine) + "</a> (" + escapedHtml(layer.ruleText) + ")";
        else
            html += "a rule (" + escapedHtml(layer.ruleText) + ")";
        html += "</li>\n";
    }
    html += "</ol></div>\n<div><h3>Findings " + countMark(countsOf(report, member.findings)) + "</h3>\n";
    writeFindings(html, report, member.findings, "Nothing to report for this hero.");
    html += "</div></div>\n";

    html += "<h3>Poses</h3>\n<div class=\"scroll\"><table class=\"poses\"><tr><th>pose</th><th>own battler set only</th>"
            "<th>with every layer</th><th>frames 1, 2, 3</th><th>mirrored</th>"
            "<th>mirrored frames 1, 2, 3</th></tr>\n";
    // Image p is the pose and image p + VESTARO_POSE_COUNT its mirrored strip.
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
        // The mirrored window uses back, which starts at the rightmost frame, where a mirrored
        // strip's first frame lies.
        html += "</td><td>" + window(member.everyLayerPicture, mirroredImage, 0, mirrored, "back") +
                "</td><td class=\"frames\">";
        // The mirrored strip's frames lie in reverse: its first frame is at the right.
        for (int frame = 0; frame < framesPerPose; ++frame)
            html += window(member.everyLayerPicture, mirroredImage, framesPerPose - 1 - frame,
                           mirrored + ", frame " + std::to_string(frame + 1));
        html += "</td></tr>\n";
    }
    html += "</table></div>\n</section>\n";
}

}  // namespace

std::string reportHtml(const Report& report) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n" +
                       std::string(reportGeneratorTag) + "\n" +
                       std::string(refreshWhileWatching(report.watching)) +
                       "<meta name=\"viewport\" content=\"width=device-width\">\n<title>Vestaro "
                       "preview: " + escapedHtml(report.gameFolder) + "</title>\n<style>" +
                       reportStyleSheet() + "</style>\n</head>\n<body>\n";
    html += "<h1>Vestaro preview</h1>\n<p class=\"meta\">game folder <code class=\"path\">" +
            pathHtml(report.gameFolder) + "</code> &middot; rule file <code class=\"path\">" +
            pathHtml(report.ruleFile) + "</code></p>\n";
    html += failureBanner(report.failedRebuild);

    // An empty change list means the report shows the game unaltered.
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
        const std::string title = heroTitle(member);
        html += "<a class=\"card\" href=\"#hero-" + std::to_string(member.position) + "\"><b>" +
                escapedHtml(title) + "</b><span>party position " + std::to_string(member.position) +
                "</span> " + countMark(countsOf(report, member.findings)) + "<div class=\"pics\"><div class=\"pic\">" +
                window(member.ownPicture, 0, 0, title + ", own battler set", "play") +
                "own battler set</div><div class=\"pic\">" +
                window(member.everyLayerPicture, 0, 0, title + ", with every layer", "play") +
                "with every layer</div></div></a>\n";
    }
    html += "</div>\n";
    for (const std::int32_t position : report.emptyPositions)
        html += "<p class=\"none\">Party position " + std::to_string(position) + " is empty.</p>\n";
    if (report.members.empty()) html += "<p>The party is empty: there is nothing to paint.</p>\n";
    // The wardrobe and dressing-room links appear only when their page names are set.
    if (!report.wardrobePage.empty())
        html += "<p><a href=\"" + escapedHtml(report.wardrobePage) +
                "\">The wardrobe</a>: every rule on every body it names, one cell each.</p>\n";
    if (!report.dressingRoomPage.empty())
        html += "<p><a href=\"" + escapedHtml(report.dressingRoomPage) +
                "\">The dressing room</a>: any gear on any body, as the plug-in paints it.</p>\n";

    // The findings list comes before the member sections, and its hero links jump down to them.
    writeAllFindings(html, report);

    for (const ReportMember& member : report.members) writeMember(html, report, member);

    html += ruleLinesBox("in this report", report.ruleFile, report.ruleLines);
    html += "</body>\n</html>\n";
    return html;
}

}  // namespace vestaro::tool
