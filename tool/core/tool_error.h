// A failure of a tool run, already worded for the user: what is wrong, where, and what to do.
#pragma once

#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "printable_text.h"

namespace vestaro::tool {

class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every message the tool writes to standard error starts with its name. Messages carry file names
// and text from the game's files, so they are shown printable: one line, no control bytes.
inline void sayError(std::ostream& err, std::string_view message) {
    err << "vestaro: " << common::printable(message) << "\n";
}
inline void sayError(std::string_view message) { sayError(std::cerr, message); }
inline void sayWarning(std::string_view message) { sayError("warning: " + std::string(message)); }

// What a failure that is not the tool's own says: the library's "std::bad_alloc" alone names no
// cause, and every input within the tool's limits is read within 512 MB.
inline std::string failureText(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return "ran out of memory, though every game folder within vestaro's limits is read within "
               "512 MB: this is a fault of vestaro; please report it with the game folder";
    return error.what();
}

}  // namespace vestaro::tool
