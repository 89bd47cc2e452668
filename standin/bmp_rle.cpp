#include "bmp_rle.h"

#include <algorithm>

namespace vestaro::standin {
namespace {

// The second byte of a code whose first byte is 0; any larger value starts an absolute run.
constexpr std::uint8_t endOfLine = 0;
constexpr std::uint8_t endOfBitmap = 1;
constexpr std::uint8_t delta = 2;

// Where the stream draws next, counted as the format counts: rows from the bottom. Positions past
// the right edge are held at the edge and rows past the top at the top, so that no number of codes
// can make them wrap around. Without pixels it only follows the position.
class RleCursor {
public:
    RleCursor(std::size_t width, std::size_t height, std::uint8_t* pixels)
        : width_(width), height_(height), pixels_(pixels) {}

    // Draws `count` pixels from here to the right, pixel i being `indexAt(i)`, clipped at the edge.
    template <typename IndexAt>
    void draw(std::size_t count, IndexAt indexAt) {
        if (pixels_ != nullptr && row_ < height_) {
            std::uint8_t* out = pixels_ + (height_ - 1 - row_) * width_ + column_;
            const std::size_t inside = std::min(count, width_ - column_);
            for (std::size_t i = 0; i < inside; ++i) out[i] = indexAt(i);
        }
        column_ = std::min(column_ + count, width_);
    }

    void endLine() {
        column_ = 0;
        row_ = std::min(row_ + 1, height_);
    }

    void move(std::size_t right, std::size_t up) {
        column_ = std::min(column_ + right, width_);
        row_ = std::min(row_ + up, height_);
    }

    // Past the top row, or at the end of it: no code that could follow would draw a pixel.
    bool atEnd() const { return row_ == height_ || (row_ + 1 == height_ && column_ == width_); }

private:
    std::size_t width_;
    std::size_t height_;
    std::uint8_t* pixels_;
    std::size_t column_ = 0;
    std::size_t row_ = 0;
};

// Follows the stream code by code with the cursor: false, with `problem` set, when it is cut.
bool walkRle(std::span<const std::uint8_t> stream, bool fourBits, RleCursor& cursor, std::string& problem) {
    const std::string name = fourBits ? "RLE4" : "RLE8";
    std::size_t at = 0;
    std::size_t codeAt = 0;
    const auto left = [&] { return stream.size() - at; };
    // Once the cursor is at the end, a cut loses nothing that could be drawn.
    const auto cutInCode = [&] {
        if (cursor.atEnd()) return true;
        problem = "truncated (" + name + " pixel data ends inside the code at its byte " +
                  std::to_string(codeAt) + ")";
        return false;
    };
    for (;;) {
        codeAt = at;
        if (left() < 2) {
            if (left() == 1 || cursor.atEnd()) return cutInCode();
            problem = "truncated (" + name + " pixel data ends before its end-of-bitmap code)";
            return false;
        }
        const std::uint8_t count = stream[at];
        const std::uint8_t value = stream[at + 1];
        at += 2;
        if (count > 0) {
            // A coded run: one index repeated, or in RLE4 two alternating, the high nibble first.
            const std::uint8_t high = static_cast<std::uint8_t>(value >> 4);
            const std::uint8_t low = static_cast<std::uint8_t>(value & 0x0F);
            if (fourBits) {
                cursor.draw(count, [&](std::size_t i) { return i % 2 == 0 ? high : low; });
            } else {
                cursor.draw(count, [&](std::size_t) { return value; });
            }
            continue;
        }
        switch (value) {
            case endOfLine:
                cursor.endLine();
                break;
            case endOfBitmap:
                return true;
            case delta:
                if (left() < 2) return cutInCode();
                cursor.move(stream[at], stream[at + 1]);
                at += 2;
                break;
            default: {
                // An absolute run of `value` indices, packed as in an uncompressed row and padded to
                // a whole number of 16-bit words.
                const std::size_t bytes = fourBits ? (value + 1u) / 2 : value;
                const std::size_t padded = bytes + bytes % 2;
                if (left() < padded) return cutInCode();
                const std::uint8_t* run = stream.data() + at;
                if (fourBits) {
                    cursor.draw(value, [&](std::size_t i) {
                        return static_cast<std::uint8_t>(i % 2 == 0 ? run[i / 2] >> 4 : run[i / 2] & 0x0F);
                    });
                } else {
                    cursor.draw(value, [&](std::size_t i) { return run[i]; });
                }
                at += padded;
                break;
            }
        }
    }
}

}  // namespace

bool decodeBmpRle(std::span<const std::uint8_t> stream, unsigned bitsPerPixel, std::size_t width,
                  std::size_t height, std::vector<std::uint8_t>& indices, std::string& problem) {
    const bool fourBits = bitsPerPixel == 4;
    RleCursor follower(width, height, nullptr);
    if (!walkRle(stream, fourBits, follower, problem)) return false;
    indices.assign(width * height, 0);
    RleCursor painter(width, height, indices.data());
    return walkRle(stream, fourBits, painter, problem);
}

}  // namespace vestaro::standin
