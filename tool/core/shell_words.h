// Commands the tool suggests are pasted into a shell: each word is written so that the shell the
// tool runs under reads it back whole, quoted only where it must be.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vestaro::tool {

enum class Shell {
    posix,  // sh, bash and the like: single quotes
    cmd,    // the Windows command prompt, and programs' own argument parsing: double quotes
};

// The shell of this platform: cmd on Windows, POSIX sh elsewhere.
Shell platformShell();

// `word` as `shell` reads it back unchanged: as it is when it holds nothing the shell treats
// specially, else quoted.
std::string shellWord(std::string_view word, Shell shell = platformShell());

// A path shown as the system writes it (see shownPath), as a shell word.
std::string shellPath(const std::filesystem::path& path, Shell shell = platformShell());

// The words joined into one command line, each a shell word.
std::string shellCommand(const std::vector<std::string>& words, Shell shell = platformShell());

}  // namespace vestaro::tool
