/*
 * Turns command-line trouble into messages in the user's terms: a CLI11 validator for whole
 * numbers in a range, a rewording of CLI11's parse errors, and a check that the first word names a
 * subcommand. Both messages name the tool as it was typed, and they list the top-level app's
 * subcommands where no command was named. Each message ends by pointing to the matching --help.
 */
#include "cli/command_line.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "core/shell_words.h"
#include "core/tool_as_typed.h"
#include "core/word_list.h"

namespace vestaro::tool {

CLI::Validator wholeNumberFrom(std::int32_t min, std::int32_t max) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            // Reading into 64 bits lets a value beyond the 32-bit bounds still parse, so it is
            // reported as out of range rather than as not a number.
            std::int64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [at, problem] = std::from_chars(text.data(), end, value);
            // Parsing must consume the whole text: "12x" stops at 'x', so at != end and it is not
            // a whole number. A leading space or '+' fails the same way.
            if (text.empty() || problem == std::errc::invalid_argument || at != end)
                return "\"" + text + "\" is not a whole number; use " + range;
            // A value too long even for 64 bits gives result_out_of_range with `at` already past
            // the digits, so it lands here. With a range of 0 to 3, "-5" fails here too; an empty
            // return accepts the value.
            if (problem == std::errc::result_out_of_range || value < min || value > max)
                return text + " is out of range; use " + range;
            return {};
        },
        "INT in " + range);
}

namespace {

std::vector<std::string> subcommandNames(const CLI::App& app) {
    std::vector<std::string> names;
    // The always-true filter lists every defined subcommand. The call at 59 lists only the ones
    // the parse reached.
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        names.push_back(sub->get_name());
    return names;
}

// CLI11's "The following argument(s) was/were not expected: a b" without its lead-in.
std::string unexpectedWords(const std::string& what) {
    // "The following argument was not expected: a b" gives "a b"; text without ": " is kept whole.
    const std::size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::string parseErrorMessage(const CLI::App& app, const CLI::ParseError& error) {
    std::string command = shellWord(toolAsTyped());
    const auto parsed = app.get_subcommands();
    // Naming the parsed subcommand sends the user to that command's --help, where its options are
    // listed.
    if (!parsed.empty()) command += " " + parsed.front()->get_name();
    const std::string help = "; see \"" + command + " --help\"";

    const std::string what = error.what();
    // A required error with no subcommand parsed is read as no command named.
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr && parsed.empty())
        return "name a command: " + wordList(subcommandNames(app), "or") + help;
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr)
        return unexpectedWords(what) + ": unexpected (a command takes at most one game folder, and options start with --)" + help;
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        const std::size_t colon = what.find(':');
        // Only a message that starts with an option name such as "--equip" is cut at its first
        // colon, keeping just the name.
        if (colon != std::string::npos && what.rfind("--", 0) == 0)
            return what.substr(0, colon) + ": needs a value" + help;
    }
    return what + help;
}

std::string unknownCommandMessage(const CLI::App& app, int argc, const char* const* argv) {
    if (argc < 2) return {};
    const std::string_view word = argv[1];
    // No word, or a word that starts with '-', returns empty, so normal parsing goes on and
    // reports the problem its own way.
    if (word.empty() || word.front() == '-') return {};
    for (const std::string& name : subcommandNames(app))
        if (word == name) return {};
    return "\"" + std::string(word) + "\" is not a command; name one of " +
           wordList(subcommandNames(app), "or") + "; see \"" + shellWord(toolAsTyped()) + " --help\"";
}

}  // namespace vestaro::tool
