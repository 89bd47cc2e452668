// The command line in the user's words: option checks whose refusals say what to type, and CLI11's
// own parse errors reworded where its wording misleads.
#pragma once

#include <cstdint>
#include <string>

#include "cli/cli11.h"

namespace vestaro::tool {

// Accepts a whole number from `min` to `max`; refuses anything else, saying whether the value is
// not a whole number or out of range.
CLI::Validator wholeNumberFrom(std::int32_t min, std::int32_t max);

// The message for a parse error of the tool's command line (without the "vestaro: " prefix):
// the problem, then where to read more. `app` is the tool's top-level app.
std::string parseErrorMessage(const CLI::App& app, const CLI::ParseError& error);

// The first word of the command line names no subcommand (and is no option): the message that
// says so and lists the subcommands, or empty when the word is fine.
std::string unknownCommandMessage(const CLI::App& app, int argc, const char* const* argv);

}  // namespace vestaro::tool
