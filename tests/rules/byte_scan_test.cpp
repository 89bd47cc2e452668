#include "rules/byte_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace vestaro {
namespace {

std::uint64_t maskByBytes(std::string_view text, char wanted) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == wanted) mask |= std::uint64_t{1} << i;
    return mask;
}

// Every length a scan can be given, so that each way of reading a tail is met, with bytes that
// differ from the wanted one in a single bit and bytes past the end of the text that would match.
TEST(ByteMask, FindsEveryPlaceOfTheByteAtEveryLength) {
    std::mt19937 random(5);
    const std::string alphabet = std::string(",;-<\0\xAC\xBB", 7);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (std::size_t length = 0; length <= 64; ++length) {
        for (int trial = 0; trial < 50; ++trial) {
            std::string buffer(length + 16, ',');
            for (std::size_t i = 0; i < length; ++i) buffer[i] = alphabet[pick(random)];
            const std::string_view text(buffer.data(), length);
            for (const char wanted : {',', ';', '\0', '\xAC'})
                ASSERT_EQ(byteMask(text, wanted), maskByBytes(text, wanted))
                    << "length " << length << ", wanted " << int{wanted};
        }
    }
}

}  // namespace
}  // namespace vestaro
