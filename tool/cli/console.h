// The console the tool writes to and, on Windows, how it was started.
#pragma once

#include <ostream>
#include <string>

namespace vestaro::tool {

// Makes a Windows console show the tool's text, which is UTF-8 on every platform: the console's
// code pages are UTF-8 for the length of the run (set back at exit), and standard output and error
// reach a console as the bytes written. Redirected output is left as it is. Nothing elsewhere.
void useUtf8Console();

// True when the tool runs alone on a console of its own, as a program started from Explorer (a
// double-click, a folder dropped on it) does: the console closes when the tool ends. False from a
// command prompt, with redirected input and output, and on every other system.
bool startedOnOwnConsole();

// Where the program's names stand when Windows cannot give them in UTF-8 (before Windows 10
// version 1903, which reads the tool's manifest): a warning naming the code page when the command
// line holds a letter outside it, else empty. Always empty elsewhere.
std::string codePageWarning();

// Asks for a key on `out` and waits for one, so that a console of the tool's own stays open
// until its text has been read.
void waitForKey(std::ostream& out);

}  // namespace vestaro::tool
