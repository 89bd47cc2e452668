// docs/check-findings.md, written from the finding table: a section per code (title, meaning,
// example, fix) under the part of the game it concerns, and which codes `check --fix` repairs.
// `vestaro explain --findings-page FILE` writes it; the build's `findings_page` target runs that
// over the committed page.
#pragma once

#include <string>

#include "core/finding_codes.h"

namespace vestaro::tool {

std::string findingsPage();

// The heading of a code's section: "<code> <severity>: <title>".
std::string findingHeading(const FindingKind& kind);

// The anchor a Markdown renderer gives a code's section, for a link to it: its heading in lower
// case, spaces as '-', punctuation dropped.
std::string findingAnchor(const FindingKind& kind);

}  // namespace vestaro::tool
