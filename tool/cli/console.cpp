#include "cli/console.h"

#if defined(_WIN32)
#include <windows.h>
#include <conio.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#endif

namespace vestaro::tool {

#if defined(_WIN32)

namespace {

UINT originalInputCodePage = 0;
UINT originalOutputCodePage = 0;

void restoreCodePages() {
    if (originalInputCodePage != 0) SetConsoleCP(originalInputCodePage);
    if (originalOutputCodePage != 0) SetConsoleOutputCP(originalOutputCodePage);
}

bool isConsole(DWORD handleName) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(handleName), &mode) != 0;
}

}  // namespace

void useUtf8Console() {
    if (!isConsole(STD_OUTPUT_HANDLE) && !isConsole(STD_ERROR_HANDLE) && !isConsole(STD_INPUT_HANDLE))
        return;
    // The code pages belong to the console, which the command prompt that started the tool keeps.
    originalInputCodePage = GetConsoleCP();
    originalOutputCodePage = GetConsoleOutputCP();
    SetConsoleCP(CP_UTF8);
    SetConsoleOutputCP(CP_UTF8);
    std::atexit(restoreCodePages);
    // In text mode some C runtimes hand a console the bytes one character each; the console turns
    // a line feed into a new line by itself.
    if (isConsole(STD_OUTPUT_HANDLE)) _setmode(_fileno(stdout), _O_BINARY);
    if (isConsole(STD_ERROR_HANDLE)) _setmode(_fileno(stderr), _O_BINARY);
}

bool startedOnOwnConsole() {
    DWORD processes[2] = {};
    return GetConsoleProcessList(processes, 2) == 1;
}

std::string codePageWarning() {
    const UINT codePage = GetACP();
    if (codePage == CP_UTF8) return {};
    const wchar_t* commandLine = GetCommandLineW();
    BOOL lost = FALSE;
    const int length = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, commandLine, -1, nullptr,
                                           0, nullptr, &lost);
    if (length != 0 && !lost) return {};
    return "Windows reads this command line in code page " + std::to_string(codePage) +
           ", which lacks some of its letters: names with them cannot be opened before Windows 10 "
           "version 1903";
}

void waitForKey(std::ostream& out) {
    out << "\nPress a key to close this window." << std::flush;
    _getch();
    out << "\n" << std::flush;
}

#else

void useUtf8Console() {}

bool startedOnOwnConsole() { return false; }

std::string codePageWarning() { return {}; }

void waitForKey(std::ostream& out) { out << std::flush; }

#endif

}  // namespace vestaro::tool
