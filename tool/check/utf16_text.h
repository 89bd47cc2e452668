// Rule files a spreadsheet saved as "Unicode": UTF-16 read back as the UTF-8 the tool writes.
#pragma once

#include <string>
#include <string_view>

namespace vestaro::tool {

// UTF-16 in the given byte order to UTF-8, the byte order mark left out; what does not decode (a
// lone surrogate, an odd last byte) becomes U+FFFD.
std::string utf8FromUtf16(std::string_view bytes, bool bigEndian);

}  // namespace vestaro::tool
