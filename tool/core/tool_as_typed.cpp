/*
 * Keeps, in one function-local string, the first word of every command the tool suggests, and
 * builds those commands by putting it before their words, each quoted for this platform's shell.
 * rememberToolAsTyped sets the word; until it runs, the word is "vestaro".
 */
#include "core/tool_as_typed.h"

#include <filesystem>
#include <system_error>

#include "core/shell_words.h"
#include "core/tool_paths.h"

namespace vestaro::tool {
namespace {

std::string& remembered() {
    static std::string word = "vestaro";
    return word;
}

}  // namespace

void rememberToolAsTyped(std::string_view firstWord) {
#if defined(_WIN32)
    namespace fs = std::filesystem;
    // cmd reads "./vestaro.exe" as a program named "." with a switch: from another folder only the
    // full path runs the tool.
    std::error_code error;
    const fs::path here = fs::current_path(error);
    const fs::path self = executablePath();
    const fs::path folder = self.parent_path();
    // A word with no separator or drive colon is found by name; so is any path when the current
    // folder is the tool's own folder.
    const bool runsByName = firstWord.find_first_of("\\/:") == std::string_view::npos ||
                            (!error && !folder.empty() && fs::equivalent(here, folder, error) && !error);
    if (runsByName || folder.empty()) {
        remembered() = "vestaro";
        return;
    }
    remembered() = shownPath(self);
#else
    // An empty first word keeps "vestaro".
    remembered() = firstWord.empty() ? std::string("vestaro") : std::string(firstWord);
#endif
}

const std::string& toolAsTyped() { return remembered(); }

std::string typedCommand(const std::vector<std::string>& words) {
    std::vector<std::string> command{toolAsTyped()};
    command.insert(command.end(), words.begin(), words.end());
    return shellCommand(command);
}

}  // namespace vestaro::tool
