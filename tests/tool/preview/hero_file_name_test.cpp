// Picture names built from hero names that game makers type freely.
#include <string>

#include <gtest/gtest.h>

#include "preview/hero_file_name.h"

namespace vestaro::tool {
namespace {

struct NameCase {
    const char* name;
    const char* stem;
};

TEST(HeroFileStem, KeepsWhatEveryFileSystemTakesAndReplacesTheRest) {
    const NameCase cases[] = {
        {"Aldric", "0-Aldric"},
        {"Sir Aldric the Bold", "0-Sir Aldric the Bold"},
        {"a/b\\c:d*e?f\"g<h>i|j", "0-a_b_c_d_e_f_g_h_i_j"},
        {"tab\there", "0-tab_here"},
        {"esc\x1B[2J", "0-esc_[2J"},
        {"c1\xC2\x9B" "2J", "0-c1__2J"},   // U+009B, a control character in two bytes
        {"latin\xE9", "0-latin_"},          // not UTF-8: the page could not name the file
        {"Dots...", "0-Dots"},            // Windows drops a trailing dot
        {"  spaced  ", "0-spaced"},
        {"", "0-hero7"},
        {"...", "0-hero7"},
        {"Zoë", "0-Zoë"},                 // UTF-8 kept
        {"CON", "0-CON"},                 // a reserved device name only on its own
        // Cut at 40 bytes, never inside a character: "é" is two bytes and would straddle byte 40.
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaé", "0-aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(heroFileStem(0, c.name, 7), c.stem) << c.name;
    EXPECT_EQ(heroFileStem(3, "Osric", 4), "3-Osric");
}

}  // namespace
}  // namespace vestaro::tool
