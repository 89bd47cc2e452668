// Any bytes as a Windows program or DLL: the PE reader either refuses with a cause or gives facts
// within its limits, reading nothing outside the bytes (the sanitizers watch every read). Any
// exception escapes and is a finding.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "doctor/pe_file.h"
#include "fuzz_require.h"

namespace {

using vestaro::fuzz::require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vestaro::tool;
    const PeRead read = readPe(std::span<const std::uint8_t>(data, size));
    require(read.facts.has_value() == read.problem.empty());
    if (read.facts) {
        require(read.facts->exportNames.size() <= maxPeExportNames);
        for (const auto& name : read.facts->exportNames) require(name.size() < maxPeExportNameBytes);
    }
    return 0;
}
