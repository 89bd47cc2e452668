#include "preview/input_watch.h"

#include <chrono>
#include <csignal>
#include <string>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

volatile std::sig_atomic_t stopSignal = 0;

#ifdef _WIN32
// Set once the watch has written its last pages.
volatile LONG watchEnded = 0;

// Windows hands Ctrl-C, Ctrl-Break and the closing of the console to a thread of their own, and
// ends the process as soon as the handler returns from a close, a log-off or a shut-down: that
// handler waits for the watch to write its last pages, within the few seconds Windows allows.
BOOL WINAPI onConsoleControl(DWORD event) {
    stopSignal = 1;
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        for (int waited = 0; waited < 4000 && watchEnded == 0; waited += 50) Sleep(50);
    }
    return TRUE;
}
#else
extern "C" void onStopSignal(int) { stopSignal = 1; }
#endif

// FNV-1a, 64 bits: enough to tell one state of a folder from the next.
class Fingerprint {
public:
    void add(const void* data, std::size_t length) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < length; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ULL;
    }
    void add(std::int64_t number) { add(&number, sizeof number); }
    void add(const std::string& text) {
        add(text.data(), text.size());
        add(static_cast<std::int64_t>(text.size()));
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

void addFile(Fingerprint& print, const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    print.add(file.string());
    print.add(static_cast<std::int64_t>(status.type()));
    if (!fs::is_regular_file(status)) return;
    print.add(static_cast<std::int64_t>(fs::file_size(file, error)));
    print.add(static_cast<std::int64_t>(fs::last_write_time(file, error).time_since_epoch().count()));
}

}  // namespace

std::uint64_t inputFingerprint(const std::vector<fs::path>& files, const std::vector<fs::path>& folders) {
    Fingerprint print;
    for (const fs::path& file : files) addFile(print, file);
    for (const fs::path& folder : folders) {
        print.add(folder.string());
        std::error_code error;
        // Entries come in no set order: combine them so that order does not count.
        std::uint64_t entries = 0;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
            Fingerprint one;
            addFile(one, entry->path());
            entries += one.value();
        }
        print.add(static_cast<std::int64_t>(entries));
    }
    return print.value();
}

#ifdef _WIN32
StopRequest::StopRequest() {
    stopSignal = 0;
    watchEnded = 0;
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

StopRequest::~StopRequest() {
    watchEnded = 1;
    SetConsoleCtrlHandler(onConsoleControl, FALSE);
}
#else
StopRequest::StopRequest() {
    stopSignal = 0;
    previousInterrupt_ = std::signal(SIGINT, onStopSignal);
    previousTerminate_ = std::signal(SIGTERM, onStopSignal);
}

StopRequest::~StopRequest() {
    std::signal(SIGINT, previousInterrupt_ == SIG_ERR ? SIG_DFL : previousInterrupt_);
    std::signal(SIGTERM, previousTerminate_ == SIG_ERR ? SIG_DFL : previousTerminate_);
}
#endif

bool StopRequest::requested() const { return stopSignal != 0; }

bool StopRequest::sleepFor(int milliseconds) const {
    constexpr int slice = 50;
    for (int slept = 0; slept < milliseconds && !requested(); slept += slice)
        std::this_thread::sleep_for(std::chrono::milliseconds(slice));
    return requested();
}

}  // namespace vestaro::tool
