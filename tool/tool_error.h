// A failure of a tool run, already worded for the user: what is wrong, where, and what to do.
#pragma once

#include <iostream>
#include <stdexcept>
#include <string_view>

namespace vestaro::tool {

class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every message the tool writes to standard error starts with its name.
inline void sayError(std::string_view message) { std::cerr << "vestaro: " << message << "\n"; }

}  // namespace vestaro::tool
