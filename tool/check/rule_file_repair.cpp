#include "check/rule_file_repair.h"

#include <algorithm>
#include <optional>

#include "core/split_lists.h"
#include "rules/row_reader.h"
#include "rules/rule_loader.h"

namespace vestaro::tool {
namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 in the given byte order to UTF-8, the byte order mark left out; what does not decode (a
// lone surrogate, an odd last byte) becomes U+FFFD.
std::string utf8FromUtf16(std::string_view bytes, bool bigEndian) {
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    constexpr char32_t replacement = 0xFFFD;
    std::string out;
    std::size_t i = 0;
    if (bytes.size() >= 2 && unit(0) == 0xFEFF) i = 2;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
            i += 2;
        } else {
            appendUtf8(out, c >= 0xD800 && c < 0xE000 ? replacement : c);
        }
    }
    if (i < bytes.size()) appendUtf8(out, replacement);
    return out;
}

struct Line {
    std::string_view text;    // without its line end
    std::string_view ending;  // "\n", "\r\n", "\r" or empty for a last line without one
};

// The lines as a spreadsheet sees them: a lone CR ends a line too where the file uses it so.
std::vector<Line> linesOf(std::string_view text, bool crEndsLines) {
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of(crEndsLines ? "\r\n" : "\n");
        if (end == std::string_view::npos) {
            lines.push_back({text, {}});
            break;
        }
        std::size_t endLength = 1;
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') endLength = 2;
        Line line{text.substr(0, end), text.substr(end, endLength)};
        if (!crEndsLines && line.text.ends_with('\r')) {
            line.text.remove_suffix(1);
            line.ending = text.substr(end - 1, 2);
        }
        lines.push_back(line);
        text.remove_prefix(end + endLength);
    }
    return lines;
}

// A line cut into cells as a spreadsheet cuts it: at the separator, with double quotes keeping
// what they enclose in one cell ("" inside them is one quote). Null when a quote is not closed.
std::optional<std::vector<std::string>> spreadsheetCells(std::string_view line, char separator) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') cells.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"') cells.back() += line[++i];
            else quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    if (quoted) return std::nullopt;
    return cells;
}

// The cells as the plug-in cuts the line: at every comma, quotes and all.
std::vector<std::string> pluginCells(std::string_view line) {
    std::vector<std::string_view> fields;
    cutFields(line, fields);
    return {fields.begin(), fields.end()};
}

std::vector<std::string_view> viewsOf(const std::vector<std::string>& cells) {
    return {cells.begin(), cells.end()};
}

bool isListColumn(std::size_t column) { return column == itemIdsColumn || column == heroBattlerSetsColumn; }

// The line the plug-in reads as these cells; null when a cell cannot be written so (a comma, which
// the plug-in cuts at wherever it is).
std::optional<std::string> pluginLine(const std::vector<std::string>& cells, bool dataRow) {
    std::string line;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const std::string& cell = cells[column];
        if (cell.find(',') != std::string::npos) return std::nullopt;
        if (column > 0) line += ',';
        // A quoted list stays one cell when a spreadsheet that splits at ';' opens the file.
        const bool quote = dataRow && isListColumn(column) && cell.find(';') != std::string::npos;
        line += quote ? '"' + cell + '"' : cell;
    }
    return line;
}

// A shape that spoils every line, as the repair undoes it: its row and the separator its cells are
// cut at.
struct WholeFile {
    const FindingKind* cause;
    char separator;
};

WholeFile wholeFile(const FindingKind& cause, FileShape shape) {
    return {&cause, shape == FileShape::tabSeparated         ? '\t'
                    : shape == FileShape::semicolonSeparated ? ';'
                                                             : ','};
}

class RepairWriter {
public:
    RepairWriter(std::optional<WholeFile> whole, std::string_view lineEnd) : whole_(whole), lineEnd_(lineEnd) {}

    void header(const Line& line) {
        const std::optional<std::vector<std::string>> cells = cellsOf(line);
        meantColumns_ = meantColumnCount(viewsOf(cells ? *cells : pluginCells(line.text)));
        if (!whole_) return keep(line);
        const std::optional<std::string> written = cells ? pluginLine(*cells, false) : std::nullopt;
        if (!written) return leave(line, "the header's cells hold a comma or an unclosed quote");
        write(line, *written);
    }

    void row(const Line& line) {
        std::optional<std::vector<std::string>> cells = cellsOf(line);
        if (!cells) return leave(line, "a double quote is not closed, so its cells are not certain");
        const SplitReading split = readSplitLists(viewsOf(*cells), meantColumns_);
        if (split.verdict == SplitVerdict::uncertain) {
            uncertain_.push_back({lineNumber_, std::string(line.text),
                                  "an id list is split across cells, but not in a way the header shows: "
                                  "put each list in one cell (1;4) in the spreadsheet"});
            if (!whole_) return keep(line);
        } else if (split.verdict == SplitVerdict::rejoined) {
            cells = split.fields;
            splitRows_ = true;
        } else if (!whole_) {
            return keep(line);
        }
        const std::optional<std::string> written = pluginLine(*cells, true);
        if (!written)
            return leave(line, "a cell holds a comma, which the plug-in cuts at wherever it is: take it "
                               "out in the spreadsheet");
        write(line, *written);
    }

    bool splitRows() const { return splitRows_; }
    bool addedLastBreak() const { return addedLastBreak_; }
    Repair take() {
        Repair repair;
        repair.text = std::move(text_);
        repair.changes = std::move(changes_);
        repair.uncertain = std::move(uncertain_);
        return repair;
    }

private:
    std::optional<std::vector<std::string>> cellsOf(const Line& line) const {
        if (!whole_) return pluginCells(line.text);
        return spreadsheetCells(line.text, whole_->separator);
    }
    std::string_view endingOf(const Line& line) {
        // Every line ends with a break, the last one too, or the plug-in does not read it; a
        // shape that is repaired gets the file's usual line end throughout.
        if (line.ending.empty()) addedLastBreak_ = true;
        return whole_ || line.ending.empty() ? lineEnd_ : line.ending;
    }
    void keep(const Line& line) {
        text_ += line.text;
        text_ += endingOf(line);
        ++lineNumber_;
    }
    void leave(const Line& line, std::string why) {
        uncertain_.push_back({lineNumber_, std::string(line.text), std::move(why)});
        keep(line);
    }
    void write(const Line& line, const std::string& written) {
        if (written != line.text) changes_.push_back({lineNumber_, std::string(line.text), written});
        text_ += written;
        text_ += endingOf(line);
        ++lineNumber_;
    }

    std::optional<WholeFile> whole_;
    std::string_view lineEnd_;
    std::size_t meantColumns_ = ruleColumnCount;
    std::int64_t lineNumber_ = 1;
    bool splitRows_ = false;
    bool addedLastBreak_ = false;
    std::string text_;
    std::vector<RowChange> changes_;
    std::vector<UncertainRow> uncertain_;
};

}  // namespace

Repair repairRuleFile(std::string_view bytes, const ShapeFinding& shape) {
    // A shape whose row tells no repair is not text --fix can write (a workbook): left whole.
    const FindingKind* shapeCause = shapeKind(shape.shape);
    if (shapeCause != nullptr && shapeCause->repair.empty()) return {};
    const std::optional<WholeFile> whole =
        shapeCause != nullptr ? std::optional(wholeFile(*shapeCause, shape.shape)) : std::nullopt;
    const std::string decoded = shape.shape == FileShape::utf16 ? utf8FromUtf16(bytes, shape.bigEndian) : std::string();
    const std::string_view text = shape.shape == FileShape::utf16 ? std::string_view(decoded) : bytes;
    const std::vector<Line> lines = linesOf(text, shape.shape == FileShape::crOnlyLineEnds);
    if (lines.empty()) return {};

    // Rewritten lines end as the file's lines mostly do, with LF where CR alone ended them.
    const bool crLf = lines.front().ending == "\r\n";
    RepairWriter writer(whole, crLf ? "\r\n" : "\n");
    writer.header(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) writer.row(lines[i]);

    Repair repair = writer.take();
    if (whole) repair.causes.push_back(whole->cause);
    if (writer.splitRows()) repair.causes.push_back(&codes::splitLists);
    if (writer.addedLastBreak()) repair.causes.push_back(&codes::lastLineWithoutBreak);
    if (!repair.causes.empty() && repair.text != bytes) return repair;
    Repair nothing;
    nothing.uncertain = std::move(repair.uncertain);
    return nothing;
}

}  // namespace vestaro::tool
