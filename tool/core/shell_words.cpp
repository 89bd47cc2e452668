#include "core/shell_words.h"

#include "core/tool_paths.h"

namespace vestaro::tool {

Shell platformShell() {
#if defined(_WIN32)
    return Shell::cmd;
#else
    return Shell::posix;
#endif
}

namespace {

// Bytes of 0x80 and above (letters of any script in UTF-8) are ordinary in both shells.
bool plainFor(Shell shell, char c) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    const std::string_view plain = shell == Shell::posix ? "_-+./:,@%=" : "_-+./:\\@#$~'[]{}";
    return plain.find(c) != std::string_view::npos;
}

std::string posixQuoted(std::string_view word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Programs split their command line as the C runtime does: inside double quotes, backslashes are
// literal unless they come before a quote, where each pair is one backslash. A path never holds a
// quote, but one may end in a backslash ("D:\"), which must not swallow the closing quote.
std::string cmdQuoted(std::string_view word) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++backslashes;
            quoted += c;
            continue;
        }
        if (c == '"') quoted.append(backslashes + 1, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes, '\\');
    return quoted + "\"";
}

}  // namespace

std::string shellWord(std::string_view word, Shell shell) {
    bool plain = !word.empty();
    for (char c : word) plain = plain && plainFor(shell, c);
    if (plain) return std::string(word);
    return shell == Shell::posix ? posixQuoted(word) : cmdQuoted(word);
}

std::string shellPath(const std::filesystem::path& path, Shell shell) {
    return shellWord(shownPath(path), shell);
}

std::string shellCommand(const std::vector<std::string>& words, Shell shell) {
    std::string command;
    for (const std::string& word : words) command += (command.empty() ? "" : " ") + shellWord(word, shell);
    return command;
}

}  // namespace vestaro::tool
