#include "png_writer.h"

#include <spng.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string_view>
#include <system_error>

#include "spng_context.h"
#include "utf8_path.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vestaro::standin {
namespace {


struct BufferDeleter {
    void operator()(void* buffer) const { std::free(buffer); }
};
using EncodedBuffer = std::unique_ptr<void, BufferDeleter>;

std::string errnoText(int error) { return std::generic_category().message(error); }

std::string checkPicture(const Picture& picture) {
    if (picture.width < 1 || picture.height < 1 || picture.width > maxPictureSide ||
        picture.height > maxPictureSide) {
        return "impossible size (" + std::to_string(picture.width) + " x " +
               std::to_string(picture.height) + ")";
    }
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    if (picture.indices.size() != pixels) {
        return std::to_string(picture.indices.size()) + " pixel indices for " +
               std::to_string(picture.width) + " x " + std::to_string(picture.height);
    }
    if (picture.paletteSize < 0 || picture.paletteSize > VESTARO_PALETTE_SIZE) {
        return "palette size " + std::to_string(picture.paletteSize) + " out of range";
    }
    return {};
}

// Encodes the whole file in memory, so nothing touches the disk unless encoding succeeded.
EncodedBuffer encode(const Picture& picture, std::size_t& length, std::string& problem,
                     bool smallWindow = false) {
    SpngContext context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context) {
        problem = "out of memory";
        return nullptr;
    }
    spng_ctx* ctx = context.get();
    int error = spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    // Most of a small picture's time goes to making the compressor's tables: an 8 KiB window and
    // smaller tables make them four times faster, for files a few percent larger.
    if (error == 0 && smallWindow) error = spng_set_option(ctx, SPNG_IMG_WINDOW_BITS, 13);
    if (error == 0 && smallWindow) error = spng_set_option(ctx, SPNG_IMG_MEM_LEVEL, 6);

    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(picture.width);
    header.height = static_cast<std::uint32_t>(picture.height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_INDEXED;
    if (error == 0) error = spng_set_ihdr(ctx, &header);

    // Every index used must have an entry, and a palette file needs at least one.
    const int highestIndex = *std::max_element(picture.indices.begin(), picture.indices.end());
    const int entries = std::max({picture.paletteSize, highestIndex + 1, 1});
    spng_plte plte{};
    spng_trns trns{};
    plte.n_entries = static_cast<std::uint32_t>(entries);
    for (int i = 0; i < entries; ++i) {
        const PaletteColor& colour = picture.palette[static_cast<std::size_t>(i)];
        plte.entries[i] = spng_plte_entry{colour.red, colour.green, colour.blue, 255};
        trns.type3_alpha[i] = colour.alpha;
        // Opaque entries at the end need no tRNS entry; a wholly opaque palette needs no tRNS.
        if (colour.alpha != 255) trns.n_type3_entries = static_cast<std::uint32_t>(i + 1);
    }
    if (error == 0) error = spng_set_plte(ctx, &plte);
    if (error == 0 && trns.n_type3_entries > 0) error = spng_set_trns(ctx, &trns);
    if (error == 0) {
        error = spng_encode_image(ctx, picture.indices.data(), picture.indices.size(), SPNG_FMT_PNG,
                                  SPNG_ENCODE_FINALIZE);
    }
    EncodedBuffer buffer;
    if (error == 0) buffer.reset(spng_get_png_buffer(ctx, &length, &error));
    if (error != 0 || !buffer) {
        problem = std::string("cannot encode PNG (") + spng_strerror(error) + ")";
        return nullptr;
    }
    return buffer;
}

// A name beside the target that no other writer picks: hidden, random, and created exclusively.
std::filesystem::path temporaryNameFor(const std::filesystem::path& path) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(random()));
    return path.parent_path() / common::utf8Path("." + common::utf8Text(path.filename()) + suffix);
}

// Whether the name is one temporaryNameFor gives for `target`: "." + its name + "." + 16 hex
// digits + ".tmp".
bool isTemporaryNameOf(const std::string& name, const std::string& target) {
    const std::string prefix = "." + target + ".";
    constexpr std::string_view suffix = ".tmp";
    constexpr std::size_t hexDigits = 16;
    if (name.size() != prefix.size() + hexDigits + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < prefix.size() + hexDigits; ++i)
        if (std::isxdigit(static_cast<unsigned char>(name[i])) == 0) return false;
    return true;
}

// A run that was killed between writing its temporary file and renaming it left the file behind;
// nothing else would ever remove it.
void removeStaleTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const std::string target = path.filename().string();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        if (isTemporaryNameOf(entry->path().filename().string(), target) &&
            entry->is_regular_file(ignored))
            std::filesystem::remove(entry->path(), ignored);
    }
}

bool flushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

// Writes the bytes to a new file at `temporary`; on failure removes it and sets `problem`.
bool writeNewFile(const std::filesystem::path& temporary, const void* data, std::size_t length,
                  const std::string& targetName, std::string& problem, bool& nameTaken) {
    nameTaken = false;
    // "x": fail rather than reuse a file that is already there.
    std::FILE* file = std::fopen(temporary.string().c_str(), "wbx");
    if (!file) {
        nameTaken = errno == EEXIST;
        problem = "cannot create " + targetName + ": " + errnoText(errno);
        return false;
    }
    bool written = std::fwrite(data, 1, length, file) == length && flushToDisk(file);
    int error = written ? 0 : errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        problem = "cannot write " + targetName + ": " + errnoText(error);
    }
    return written;
}

}  // namespace

std::vector<std::uint8_t> encodePalettePng(const Picture& picture, std::string& problem) {
    if (std::string wrong = checkPicture(picture); !wrong.empty()) {
        problem = wrong;
        return {};
    }
    std::size_t length = 0;
    const EncodedBuffer encoded = encode(picture, length, problem, true);
    if (!encoded) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(encoded.get());
    return std::vector<std::uint8_t>(bytes, bytes + length);
}

bool writePalettePng(const std::filesystem::path& path, const Picture& picture, std::string& problem) {
    const std::string name = path.string();
    if (std::string wrong = checkPicture(picture); !wrong.empty()) {
        problem = "cannot write " + name + ": " + wrong;
        return false;
    }
    std::size_t length = 0;
    std::string encodeProblem;
    const EncodedBuffer encoded = encode(picture, length, encodeProblem);
    if (!encoded) {
        problem = "cannot write " + name + ": " + encodeProblem;
        return false;
    }

    removeStaleTemporaries(path);
    std::filesystem::path temporary;
    bool nameTaken = true;
    for (int attempt = 0; nameTaken && attempt < 8; ++attempt) {
        temporary = temporaryNameFor(path);
        if (writeNewFile(temporary, encoded.get(), length, name, problem, nameTaken)) break;
        if (!nameTaken) return false;
    }
    if (nameTaken) return false;

    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        problem = "cannot replace " + name + ": " + error.message();
        return false;
    }
    return true;
}

}  // namespace vestaro::standin
