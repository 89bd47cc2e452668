// What a spreadsheet made of the whole rule file, recognised from its first bytes before any row is
// read: a shape explains every row finding it causes, so it is told once, as the cause.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/finding_codes.h"

namespace vestaro::tool {

enum class FileShape {
    plain,               // comma-separated single-byte text with LF or CR LF line ends
    utf16,               // UTF-16, either byte order, with or without a byte order mark
    crOnlyLineEnds,      // lines end with CR alone, so the plug-in sees one line
    tabSeparated,        // tabs between the fields, so every row is one field
    semicolonSeparated,  // ';' between the fields, so every row is one field
    everyCellQuoted,     // every cell, or every text cell, in double quotes: no slot is a keyword
    workbook,            // a spreadsheet's own format (zip or OLE), not text at all
};

struct ShapeFinding {
    FileShape shape = FileShape::plain;
    bool bigEndian = false;       // utf16: the byte order
    bool byteOrderMark = false;   // utf16: whether the file starts with one
    bool zipWorkbook = false;     // workbook: a zip (.xlsx, .ods), else an OLE file (.xls)
    // plain: a row of the whole file shows that a spreadsheet split its id lists into cells
    // (showsSplitLists); set by whoever reads the whole file.
    bool listsSplit = false;
};

// How many bytes of the file's start are looked at.
inline constexpr std::size_t shapeSampleSize = 64 * 1024;

ShapeFinding recogniseShape(std::string_view start);

// The finding table's row of a shape, which words it and says whether `check --fix` repairs it;
// null for plain.
const FindingKind* shapeKind(FileShape shape);

}  // namespace vestaro::tool
