/*
 * Builds the one palette that all demo sheets share, from a table that pairs each Ink name with an
 * opaque RGBA colour. demoPalette places each colour at its Ink's index in a full-size palette.
 */
#include "demo_palette.h"

namespace vestaro::demo {

namespace {

// Alpha is 255 in every entry, index 0 included: that index is transparent because of its index,
// not because of its alpha.
struct Entry {
    Ink ink;
    PaletteColor color;
};

// Index 0 is never painted by the plug-in; its colour is what the preview shows behind the heroes.
constexpr Entry entries[] = {
    {Ink::Clear, {206, 214, 226, 255}},         {Ink::Outline, {34, 28, 40, 255}},
    {Ink::Skin, {240, 200, 160, 255}},          {Ink::SkinShade, {204, 152, 118, 255}},
    {Ink::HairBrown, {118, 72, 40, 255}},       {Ink::HairBlond, {232, 198, 92, 255}},
    {Ink::HairBlack, {52, 48, 62, 255}},        {Ink::HairGrey, {168, 168, 176, 255}},
    {Ink::TunicRed, {164, 58, 50, 255}},        {Ink::TunicRedShade, {118, 38, 36, 255}},
    {Ink::RobeBlue, {64, 84, 180, 255}},        {Ink::RobeBlueShade, {42, 54, 128, 255}},
    {Ink::TunicGreen, {78, 132, 70, 255}},      {Ink::TunicGreenShade, {50, 92, 48, 255}},
    {Ink::RobeWhite, {238, 236, 222, 255}},     {Ink::RobeWhiteShade, {190, 186, 168, 255}},
    {Ink::Trousers, {92, 70, 58, 255}},         {Ink::Boots, {64, 44, 34, 255}},
    {Ink::Leather, {150, 102, 60, 255}},        {Ink::LeatherShade, {108, 70, 40, 255}},
    {Ink::SteelLight, {226, 230, 238, 255}},    {Ink::SteelMid, {160, 166, 182, 255}},
    {Ink::SteelDark, {100, 106, 124, 255}},     {Ink::Gold, {236, 192, 64, 255}},
    {Ink::GoldShade, {172, 128, 34, 255}},      {Ink::Wood, {150, 98, 54, 255}},
    {Ink::WoodShade, {104, 64, 32, 255}},       {Ink::CloakRed, {190, 36, 48, 255}},
    {Ink::CloakRedShade, {126, 20, 34, 255}},   {Ink::CapeViolet, {128, 62, 160, 255}},
    {Ink::CapeVioletShade, {84, 38, 110, 255}}, {Ink::HatBlue, {52, 66, 150, 255}},
    {Ink::HoodGrey, {96, 108, 100, 255}},       {Ink::HoodGreyShade, {66, 76, 70, 255}},
    {Ink::GemBlue, {70, 150, 240, 255}},        {Ink::GemLight, {190, 230, 255, 255}},
    {Ink::ShieldBlue, {50, 82, 168, 255}},      {Ink::PlumeRed, {222, 52, 60, 255}},
};

// The check counts entries only. The table's order does not matter, since demoPalette writes each
// colour at the index that its ink names.
static_assert(std::size(entries) == static_cast<std::size_t>(Ink::Count),
              "every colour name needs its colour");

}  // namespace

std::array<PaletteColor, VESTARO_PALETTE_SIZE> demoPalette() {
    std::array<PaletteColor, VESTARO_PALETTE_SIZE> palette{};
    // Every slot from Ink::Count up to VESTARO_PALETTE_SIZE stays opaque black. Each ink's value
    // must be below VESTARO_PALETTE_SIZE for the indexing below to stay inside the array.
    palette.fill(PaletteColor{0, 0, 0, 255});
    for (const Entry& entry : entries) {
        palette[static_cast<std::size_t>(entry.ink)] = entry.color;
    }
    return palette;
}

}  // namespace vestaro::demo
