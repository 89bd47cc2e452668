// Replays fuzz inputs without libFuzzer: every file named on the command line, or every file inside
// a named folder, goes once through the target. Lets the corpora run in the normal test suite.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int replayFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot open\n", path.string().c_str());
        return 1;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Gather every input first, as absolute paths: a target may change the working directory.
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path target = std::filesystem::absolute(argv[i]);
        if (std::filesystem::is_directory(target)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(target))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else {
            inputs.push_back(target);
        }
    }
    int failures = 0;
    for (const std::filesystem::path& input : inputs) failures += replayFile(input);
    std::printf("replayed %zu inputs\n", inputs.size());
    return failures == 0 && !inputs.empty() ? 0 : 1;
}
