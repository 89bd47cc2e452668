// Headless Chromium for the report's browser tests: a test page inspects the report in frames once
// everything has loaded, writes its verdict into its own page, and Chromium prints the page
// (--dump-dom). Console messages come from Chromium's log.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace vestaro::tool {

// Chromium on the PATH; empty where none is installed.
std::filesystem::path findChromium();

struct ChromiumRun {
    int exitStatus = -1;
    std::string dom;  // the page as Chromium printed it
    std::string log;  // standard error, with the console's messages
};

// Opens `page` with files allowed to read files beside them, its profile and output in `work`.
// With `virtualTimeMs`, Chromium lets the page run that long in virtual time before it prints the
// page, so that a verdict written after awaited work is there.
ChromiumRun runChromium(const std::filesystem::path& chromium, const std::filesystem::path& page,
                        const std::filesystem::path& work, int virtualTimeMs = 0);

// The element a test page writes its verdict into, and the script that writes it: JSON, with the
// characters that Chromium's printed page would escape written as JSON escapes.
inline constexpr std::string_view verdictElement = R"(<pre id="verdict"></pre>)";
inline constexpr std::string_view writeVerdictScript = R"(<script>
function writeVerdict(verdict) {
  document.getElementById('verdict').textContent =
      JSON.stringify(verdict).replace(/[<>&]/g, c => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'));
}
</script>)";

// The verdict the test page wrote; null when it wrote none.
nlohmann::json verdictOf(const ChromiumRun& run);

// The console messages of pages whose address holds `pathPart`, one a line.
std::string consoleMessages(const ChromiumRun& run, const std::string& pathPart);

}  // namespace vestaro::tool
