/*
 * Writes the dressing room page as one HTML string. The head holds the security policy, the style
 * sheet and the deferred script. The body holds the static parts: the body and item selects, the
 * pose links, and the empty elements that the script fills (worn-by, left-out, problems, layers,
 * item notes and the outfit link). A JSON data block at the end carries the page model. The style
 * sheet's sizes are the frame and pose column constants multiplied by dressingRoomZoom.
 */
#include "preview/dressing_room_html.h"

#include <sstream>

#include "check/json_stream.h"
#include "core/pose_frames.h"
#include "core/row_text.h"
#include "preview/page_parts.h"
#include "preview/pose_column.h"
#include "preview/report_folder.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {
namespace {

// Nothing from outside the report folder: the script and the pictures beside the page, the style
// in it, and nothing else (no inline script, no frame, no form sent anywhere).
constexpr std::string_view contentSecurityPolicy =
    "default-src 'none'; script-src 'self'; img-src 'self'; style-src 'unsafe-inline'; "
    "base-uri 'none'; form-action 'none'";

// The stage: two windows onto one frame of the chosen pose (the script sets --pose), the second
// mirrored as the plug-in mirrors a pose, the whole strip flipped, so that it plays its frames in
// the order the pose runs. Every layer of a window is one picture of the whole column, stacked.
std::string dressingRoomStyleSheet() {
    // Each .w window is one frame wide and one pose row high with overflow hidden. Its picture is
    // the whole column: `top` moves the picture up by --pose rows, and the animation slides it
    // left by its whole width in framesPerPose equal steps every .75 s, looping. With a zoom of 3
    // and --pose 2, `top` is 2 × poseRowHeight × 3 pixels up.
    const int zoom = dressingRoomZoom;
    return std::string(baseStyle()) + R"(
.sub{color:#555;margin:2px 0 0}
.note{color:#b3261e;font-weight:600;margin:4px 0 0}
#outfit{display:flex;flex-wrap:wrap;gap:8px 16px;margin:12px 0}
#outfit label{display:flex;flex-direction:column;font-size:13px;color:#555;min-width:0;max-width:100%}
#outfit select{font:inherit;max-width:100%}
.poses{padding:6px 0}
.poses a{display:inline-block;min-width:26px;padding:2px 4px;text-align:center;border-radius:4px;text-decoration:none}
.poses a.chosen{background:#0b57d0;color:#fff}
.stage{display:flex;flex-wrap:wrap;gap:16px}
.stage figure{margin:0}.stage figcaption{font-size:13px;color:#555}
.w{display:block;position:relative;overflow:hidden;width:)" + px(frameWidth * zoom) +
           ";height:" + px(poseRowHeight * zoom) + R"(;
background:repeating-conic-gradient(#cfcfcf 0 25%,#fff 0 50%) 0 0/16px 16px}
.w.mirrored{transform:scaleX(-1)}
.w img{position:absolute;left:0;top:calc(var(--pose,0) * )" + px(-poseRowHeight * zoom) + R"();width:)" +
           px(poseColumnWidth * zoom) + ";height:" + px(poseColumnHeight * zoom) +
           R"(;max-width:none;image-rendering:pixelated;animation:play .75s steps()" +
           std::to_string(framesPerPose) + R"() infinite}
@keyframes play{from{transform:translateX(0)}to{transform:translateX()" + px(-poseColumnWidth * zoom) + R"()}}
ol.layers{padding-left:22px}ol.layers li{margin:4px 0}
#item-notes li{margin:6px 0}
code.row{display:inline-block;max-width:100%}
)";
}

// The value is a number and needs no escaping; the label is escaped, since item and body names
// come from the game.
std::string option(std::int64_t value, const std::string& label) {
    return "<option value=\"" + std::to_string(value) + "\">" + escapedHtml(label) + "</option>";
}

// With title `1 "Knight"` and two wearers A and B, the label is `battler set 1 "Knight", A and B`.
// Every wearer after the first is joined with " and ".
std::string bodyLabel(const DressingBody& body) {
    std::string label = "battler set " + body.title;
    for (std::size_t i = 0; i < body.wornBy.size(); ++i) label += (i == 0 ? ", " : " and ") + body.wornBy[i];
    return label;
}

// The body select is named "set". Each slot's select is named by the slot's name, as the address
// writes it, and carries the slot's code and rule-file keyword as data attributes for the script.
void writeForm(std::string& html, const DressingRoomPage& page) {
    html += "<form id=\"outfit\">\n<label>body <select name=\"set\">";
    for (const DressingBody& body : page.bodies) html += option(body.battlerSet, bodyLabel(body));
    html += "</select></label>\n";
    for (const DressingSlot& slot : page.slots) {
        html += "<label>" + escapedHtml(slot.name) + " <select name=\"" + escapedHtml(slot.name) +
                "\" data-slot=\"" + std::to_string(slot.code) + "\" data-keyword=\"" + escapedHtml(slot.keyword) +
                "\">";
        for (const DressingItem& item : slot.items) html += option(item.id, item.label);
        html += "</select></label>\n";
    }
    html += "</form>\n";
    // The counts of items left out by dressingRoomItemLimit follow the form, one sentence for each
    // slot that has any.
    for (const DressingSlot& slot : page.slots)
        if (slot.itemsLeftOut > 0)
            html += "<p class=\"note\">" + std::to_string(slot.itemsLeftOut) + " more " + escapedHtml(slot.name) +
                    (slot.itemsLeftOut == 1 ? " item is" : " items are") +
                    " not offered: the page offers a limited number.</p>\n";
}

// The pose links carry only data-pose and no href, so nothing happens on a click unless the script
// handles it. The two number spans start empty.
void writeStage(std::string& html) {
    html += "<nav class=\"poses\">pose ";
    for (int p = 0; p < posesPerBattlerSet; ++p)
        html += "<a data-pose=\"" + std::to_string(p) + "\">" + std::to_string(p) + "</a>";
    html += "</nav>\n<div class=\"stage\"><figure><span class=\"w\" id=\"pose-window\"></span><figcaption>pose "
            "<span id=\"pose-number\"></span></figcaption></figure><figure><span class=\"w mirrored\" "
            "id=\"mirrored-window\"></span><figcaption>mirrored pose <span id=\"mirrored-number\"></span>"
            "</figcaption></figure></div>\n";
}

void writeIds(JsonStream& json, const std::vector<std::int32_t>& ids) {
    json.beginArray();
    for (const std::int32_t id : ids) json.number(id);
    json.endArray();
}

// Picture keys are battler sets written as strings, since JSON object keys must be strings.
void writeBodies(JsonStream& json, const DressingRoomPage& page) {
    json.key("bodies");
    json.beginArray();
    for (const DressingBody& body : page.bodies) {
        json.beginObject();
        json.key("set");
        json.number(body.battlerSet);
        json.key("title");
        json.string(body.title);
        json.key("wornBy");
        json.beginArray();
        for (const std::string& who : body.wornBy) json.string(who);
        json.endArray();
        json.key("pictures");
        json.beginObject();
        for (const auto& [set, picture] : body.pictures) {
            json.key(std::to_string(set));
            json.string(picture);
        }
        json.endObject();
        json.key("rulesLeftOut");
        json.number(body.rulesLeftOut);
        json.endObject();
    }
    json.endArray();
}

// Writes "row" as null when the line could not be split, so the script can tell that case from an
// empty row.
void writeRules(JsonStream& json, const DressingRoomPage& page) {
    json.key("rules");
    json.beginArray();
    for (const DressingRule& rule : page.rules) {
        json.beginObject();
        json.key("line");
        json.number(rule.line);
        json.key("layer");
        json.number(rule.layer);
        json.key("slot");
        json.number(rule.slot);
        json.key("paints");
        json.number(rule.paintBattlerSet);
        json.key("paintsText");
        json.string(rule.paints);
        json.key("bodies");
        writeIds(json, rule.bodies);
        json.key("items");
        writeIds(json, rule.items);
        json.key("notes");
        json.beginObject();
        for (const auto& [body, notes] : rule.notes) {
            json.key(std::to_string(body));
            json.beginArray();
            for (const std::string& note : notes) json.string(note);
            json.endArray();
        }
        json.endObject();
        json.key("row");
        if (rule.row) {
            json.beginObject();
            json.key("before");
            json.string(rule.row->before);
            json.key("sets");
            writeIds(json, rule.row->sets);
            json.key("after");
            json.string(rule.row->after);
            json.endObject();
        } else {
            json.null();
        }
        json.endObject();
    }
    json.endArray();
}

void writeDroppedRows(JsonStream& json, const DressingRoomPage& page) {
    json.key("droppedRows");
    json.beginArray();
    for (const DressingDroppedRow& row : page.droppedRows) {
        json.beginObject();
        json.key("line");
        json.number(row.line);
        json.key("slot");
        json.number(row.slot);
        json.key("bodies");
        writeIds(json, row.bodies);
        json.key("items");
        writeIds(json, row.items);
        json.key("why");
        json.string(row.why);
        json.endObject();
    }
    json.endArray();
}

}  // namespace

// Writes the pose count and the hero battler sets column's spreadsheet name beside the bodies,
// rules and dropped rows. The line texts are keyed by line number as strings.
std::string dressingRoomData(const DressingRoomPage& page) {
    std::ostringstream out;
    JsonStream json(out);
    json.beginObject(true);
    json.key("poses");
    json.number(posesPerBattlerSet);
    json.key("setsColumn");
    json.string(spreadsheetColumnName(heroBattlerSetsColumn));
    writeBodies(json, page);
    writeRules(json, page);
    writeDroppedRows(json, page);
    json.key("lines");
    json.beginObject();
    for (const RuleLine& line : page.ruleLines) {
        json.key(std::to_string(line.line));
        json.string(line.text);
    }
    json.endObject();
    json.endObject();
    // '<' stands only inside strings: escaped, no text can end the data block or open a comment.
    std::string data;
    for (const char c : out.str()) data += c == '<' ? std::string("\\u003c") : std::string(1, c);
    return data;
}

// The script is deferred, so it runs only after the whole body, including the data block at its
// end, has been parsed.
std::string dressingRoomHtml(const DressingRoomPage& page) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n" +
                       std::string(reportGeneratorTag) + "\n" + std::string(refreshWhileWatching(page.watching)) +
                       "<meta http-equiv=\"Content-Security-Policy\" content=\"" +
                       escapedHtml(contentSecurityPolicy) + "\">\n" +
                       "<meta name=\"viewport\" content=\"width=device-width\">\n<title>Vestaro dressing room: " +
                       escapedHtml(page.gameFolder) + "</title>\n<style>" + dressingRoomStyleSheet() +
                       "</style>\n<script src=\"" + std::string(dressingRoomScriptName) +
                       "\" defer></script>\n</head>\n<body>\n";
    html += "<h1>Vestaro dressing room</h1>\n<p class=\"meta\">game folder <code class=\"path\">" +
            pathHtml(page.gameFolder) + "</code> &middot; rule file <code class=\"path\">" + pathHtml(page.ruleFile) +
            "</code>";
    // The report link appears only when a report page exists; the wardrobe link is always written.
    if (!page.reportPage.empty())
        html += " &middot; <a href=\"" + escapedHtml(page.reportPage) + "\">the party's report</a>";
    html += " &middot; <a href=\"" + escapedHtml(page.wardrobePage) + "\">the wardrobe</a></p>\n" +
            failureBanner(page.failedRebuild) +
            "<p>Put any gear on any body: the poses show what the plug-in paints, its layers stacked in the "
            "order it paints them, and the layers are listed bottom to top with the rule line that painted "
            "each. The address holds the outfit: bookmark it or share it.</p>\n"
            // Shown until the script starts: a browser without script, or one that refuses it, says so.
            "<div class=\"box\" id=\"needs-script\">The dressing room needs its script, "
            "<code>" + std::string(dressingRoomScriptName) + "</code> beside this page, to put an outfit "
            "together, and this browser has not run it. <a href=\"" +
            escapedHtml(page.wardrobePage) +
            "\">The wardrobe</a> shows every rule on every body without script.</div>\n";
    // With no bodies, neither the form nor the stage is written. The data block below is still
    // written.
    if (page.bodies.empty()) {
        html += "<p class=\"none\">No rule names a hero battler set that has poses: there is nothing to dress.</p>\n";
    } else {
        // The room starts hidden, so a browser that does not run the script shows only the
        // needs-script box.
        html += "<div id=\"room\" hidden>\n";
        writeForm(html, page);
        html += "<p class=\"sub\" id=\"worn-by\"></p>\n<div id=\"left-out\"></div>\n<div id=\"problems\"></div>\n";
        writeStage(html);
        html += "<p><a id=\"address\">link to this outfit</a></p>\n<h3>Layers, bottom to top</h3>\n"
                "<ol class=\"layers\" id=\"layers\"></ol>\n<ul class=\"findings\" id=\"item-notes\"></ul>\n</div>\n";
    }
    html += "<script type=\"application/json\" id=\"dressing-room-data\">" + dressingRoomData(page) +
            "</script>\n</body>\n</html>\n";
    return html;
}

}  // namespace vestaro::tool
