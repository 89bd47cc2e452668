// A failure of a tool run, already worded for the user: what is wrong, where, and what to do.
#pragma once

#include <stdexcept>

namespace vestaro::tool {

class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vestaro::tool
