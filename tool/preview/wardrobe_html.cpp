/*
 * Builds the wardrobe page as one HTML string from a gathered WardrobePage. wardrobeHtml writes
 * the head and style sheet, the pose anchors and links, then one section per body through
 * writeBody, which writes the body's own cell and one cell per rule through writeCell. Choosing a
 * pose needs no script: the style sheet sets each picture's vertical offset from whichever anchor
 * is the :target, so the anchors must come before the nav and main elements that the sibling
 * selectors reach. Findings are held once in the page, and bodies and cells refer to them by
 * index.
 */
#include "preview/wardrobe_html.h"

#include "preview/page_parts.h"
#include "preview/pose_column.h"
#include "preview/pose_grid.h"
#include "preview/report_folder.h"

namespace vestaro::tool {
namespace {


// The hidden anchors, the nav links and the style rules all spell the id through this one
// function, so the three always match.
std::string poseAnchor(int pose) { return "pose-" + std::to_string(pose); }

// A window shows one frame of the chosen pose of each picture in it, stacked in the order given,
// and plays the pose's frames. The chosen pose is the anchor the page was opened at: each pose's
// anchor moves every picture up to that pose.
std::string wardrobeStyleSheet() {
    // Each window is one frame wide and one pose row high, both scaled by pageZoom. The img inside
    // it is the whole pose column: the animation shifts it left frame by frame, and the chosen
    // pose shifts it up.
    const std::string frame = px(frameWidth * pageZoom);
    // By default the rule on a[href="#pose-0"] highlights pose 0. Once any anchor is targeted,
    // i:target~.poses a clears every link, and the rule from the loop below highlights the chosen
    // link again. The animation moves the column by -poseColumnWidth in framesPerPose steps, so
    // each step moves poseColumnWidth / framesPerPose, which is one frame when the column is
    // framesPerPose frames wide.
    std::string style = std::string(baseStyle()) + R"(
.poses{position:sticky;top:0;z-index:1;background:#fafafa;padding:6px 0;border-bottom:1px solid #ddd}
.poses a{display:inline-block;min-width:26px;padding:2px 4px;text-align:center;border-radius:4px;text-decoration:none}
.poses a[href="#pose-0"]{background:#0b57d0;color:#fff}
i:target~.poses a{background:none;color:#0b57d0}
.body{background:#fff;border:1px solid #ddd;border-radius:8px;padding:16px;margin:24px 0}
.sub{color:#555;margin:2px 0 0}
.cells{display:grid;grid-template-columns:repeat(auto-fill,minmax(150px,1fr));gap:12px}
.cell{margin:0;border:1px solid #ddd;border-radius:8px;padding:8px;min-width:0}
.cell.marked{border-color:#b3261e;background:#fff8f8}
.cell figcaption{font-size:13px;margin-top:4px}
.note{color:#b3261e;font-weight:600;margin:4px 0 0}
.cell .findings{font-size:13px;margin:4px 0 0}
.w{display:block;position:relative;overflow:hidden;width:)" + frame +
                        ";height:" + px(poseRowHeight * pageZoom) + R"(;
background:repeating-conic-gradient(#cfcfcf 0 25%,#fff 0 50%) 0 0/16px 16px}
.w img{position:absolute;left:0;top:0;width:)" + px(poseColumnWidth * pageZoom) +
                        ";height:" + px(poseColumnHeight * pageZoom) +
                        R"(;max-width:none;image-rendering:pixelated;animation:play .75s steps()" +
                        std::to_string(framesPerPose) + R"() infinite}
@keyframes play{from{transform:translateX(0)}to{transform:translateX()" + px(-poseColumnWidth * pageZoom) +
                        R"()}}
)";
    // For pose p the img's top becomes -p * poseRowHeight * pageZoom, so pose 0 gives 0 and pose 3
    // gives three rows up. With no target none of these rules match, and top stays 0 from .w img,
    // which shows pose 0.
    for (int p = 0; p < posesPerBattlerSet; ++p) {
        const std::string anchor = poseAnchor(p);
        style += "#" + anchor + ":target~main .w img{top:" + px(-p * poseRowHeight * pageZoom) + "}#" + anchor +
                 ":target~.poses a[href=\"#" + anchor + "\"]{background:#0b57d0;color:#fff}\n";
    }
    return style;
}

// Both the file name and the label are escaped. The label serves as alt text and as the hover
// title.
std::string picture(const std::string& file, const std::string& label) {
    return "<img src=\"" + escapedHtml(file) + "\" alt=\"" + escapedHtml(label) + "\" title=\"" +
           escapedHtml(label) + "\">";
}

// The indices point into page.findings, which bodies and cells share. An empty list writes no list
// element at all.
void writeFindings(std::string& html, const WardrobePage& page, const std::vector<std::size_t>& indices) {
    if (indices.empty()) return;
    html += "<ul class=\"findings\">\n";
    for (const std::size_t i : indices) html += findingHtml(page.findings[i]);
    html += "</ul>\n";
}

void writeCell(std::string& html, const WardrobePage& page, const WardrobeBody& body,
               const WardrobeCell& cell) {
    // The parts of the label are raw here, because picture escapes the whole label once.
    const std::string label = "battler set " + cell.paints + " on battler set " + body.title;
    // A dropped row has no layerPicture, so its window shows the body alone.
    const std::string layer = cell.layerPicture.empty() ? "" : picture(cell.layerPicture, label);
    // Both imgs are absolutely positioned, so the later one in the markup draws on top. With
    // layerOver false the layer is written first and ends up under the body, which matches the
    // plug-in's paint order. marked() also frames the cell in red.
    html += std::string("<figure class=\"cell") + (cell.marked() ? " marked" : "") + "\"><span class=\"w\">" +
            (cell.layerOver ? "" : layer) + picture(body.picture, "battler set " + body.title) +
            (cell.layerOver ? layer : "") + "</span><figcaption><b>" + escapedHtml(cell.items) +
            "</b><br>battler set " + escapedHtml(cell.paints) + " &middot; layer " +
            std::to_string(cell.layer);
    // Links to the anchor of the rule line in the box that ruleLinesBox writes at the end of main.
    if (cell.ruleLine)
        html += " &middot; <a href=\"#" + anchorOfLine(*cell.ruleLine) + "\">line " +
                std::to_string(*cell.ruleLine) + "</a>";
    // The reason the plug-in drops the row is shown in the same red note style as the painting's
    // notes.
    if (!cell.dropped.empty()) html += "<p class=\"note\">" + escapedHtml(cell.dropped) + "</p>";
    for (const std::string& note : cell.notes) html += "<p class=\"note\">" + escapedHtml(note) + "</p>";
    html += "\n";
    writeFindings(html, page, cell.findings);
    html += "</figcaption></figure>\n";
}

void writeBody(std::string& html, const WardrobePage& page, const WardrobeBody& body) {
    // The section id is built from the numeric battler set, so it needs no escaping.
    html += "<section class=\"body\" id=\"body-" + std::to_string(body.battlerSet) + "\">\n<h2>battler set " +
            escapedHtml(body.title) + "</h2>\n<p class=\"sub\">";
    // An empty wornBy list means the body is named only by rules, with no party member drawn with
    // it.
    if (body.wornBy.empty()) {
        html += "no party member is drawn with it";
    } else {
        html += "drawn for ";
        for (std::size_t i = 0; i < body.wornBy.size(); ++i)
            html += (i == 0 ? "" : ", ") + escapedHtml(body.wornBy[i]);
    }
    html += "</p>\n";
    writeFindings(html, page, body.findings);
    // The body's own cell comes first, so the rule cells below it can be compared against the bare
    // body.
    html += "<div class=\"cells\"><figure class=\"cell\"><span class=\"w\">" +
            picture(body.picture, "battler set " + body.title) +
            "</span><figcaption><b>own battler set</b></figcaption></figure></div>\n";
    // Slots and cells are written in the order gatherWardrobe put them in.
    for (const WardrobeSlot& slot : body.slots) {
        html += "<h3>" + escapedHtml(slot.name) + "</h3>\n<div class=\"cells\">\n";
        for (const WardrobeCell& cell : slot.cells) writeCell(html, page, body, cell);
        html += "</div>\n";
    }
    html += "</section>\n";
}

}  // namespace

std::string wardrobeHtml(const WardrobePage& page) {
    // refreshWhileWatching adds the reload markup only when the page was written by --watch.
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n" +
                       std::string(reportGeneratorTag) + "\n" +
                       std::string(refreshWhileWatching(page.watching)) +
                       "<meta name=\"viewport\" content=\"width=device-width\">\n<title>Vestaro "
                       "wardrobe: " + escapedHtml(page.gameFolder) + "</title>\n<style>" +
                       wardrobeStyleSheet() + "</style>\n</head>\n<body>\n";
    html += "<h1>Vestaro wardrobe</h1>\n<p class=\"meta\">game folder <code class=\"path\">" +
            pathHtml(page.gameFolder) + "</code> &middot; rule file <code class=\"path\">" +
            pathHtml(page.ruleFile) + "</code>";
    if (!page.reportPage.empty())
        html += " &middot; <a href=\"" + escapedHtml(page.reportPage) + "\">the party's report</a>";
    if (!page.dressingRoomPage.empty())
        html += " &middot; <a href=\"" + escapedHtml(page.dressingRoomPage) + "\">the dressing room</a>";
    // failureBanner receives failedRebuild. By the model's convention an empty string means the
    // last rebuild did not fail.
    html += "</p>\n" + failureBanner(page.failedRebuild) + "<p>Every rule on every body it names: the body's own battler set with just that "
            "rule's layer, painted in the order the plug-in paints them. A cell framed in red shows "
            "something to look at.</p>\n";
    // The count of cells past wardrobeCellLimit is stated, so the reader knows the page is
    // incomplete.
    if (page.cellsLeftOut > 0)
        html += "<p class=\"note\">" + std::to_string(page.cellsLeftOut) +
                " more cells are not shown: the page holds a limited number.</p>\n";

    // The anchors come before everything they choose for: the style reaches what follows them.
    for (int p = 0; p < posesPerBattlerSet; ++p) html += "<i id=\"" + poseAnchor(p) + "\"></i>";
    // The nav and main must follow the anchors as siblings, since ~ only matches later elements.
    html += "\n<nav class=\"poses\">pose ";
    for (int p = 0; p < posesPerBattlerSet; ++p)
        html += "<a href=\"#" + poseAnchor(p) + "\">" + std::to_string(p) + "</a>";
    html += "</nav>\n<main>\n";
    // The empty-page message is written, and then the loop below writes nothing.
    if (page.bodies.empty())
        html += "<p class=\"none\">No rule names a hero battler set that has poses: there is nothing to "
                "show.</p>\n";
    for (const WardrobeBody& body : page.bodies) writeBody(html, page, body);

    // The rule-lines box sits inside main, after every body, and holds the targets of the cells'
    // line links.
    html += ruleLinesBox("on this page", page.ruleFile, page.ruleLines);
    html += "</main>\n</body>\n</html>\n";
    return html;
}

}  // namespace vestaro::tool
