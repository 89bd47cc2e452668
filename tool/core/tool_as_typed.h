// The tool as the user started it: the first word of every command the tool suggests, so that a
// suggestion pasted into the same terminal runs this same tool, whether it is on the PATH or not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vestaro::tool {

// Remembers how the tool was started, from its first command-line word, before the tool changes
// its working folder. POSIX shells run what was typed: that word is kept ("vestaro" found on the
// PATH, "./vestaro", "build/app/bin/vestaro"). The Windows command prompt finds the tool in its
// current folder by name ("vestaro"); started from elsewhere (a file dropped on it, a shortcut),
// the tool's full path is kept.
void rememberToolAsTyped(std::string_view firstWord);

// The remembered word, "vestaro" until one is remembered.
const std::string& toolAsTyped();

// The tool as typed followed by `words`: a command line to paste into this platform's shell.
std::string typedCommand(const std::vector<std::string>& words);

}  // namespace vestaro::tool
