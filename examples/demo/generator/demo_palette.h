// The one palette that every demo sheet shares, and the names of its colours.
#pragma once

#include <array>
#include <cstdint>

#include "vestaro/host_binding.h"

namespace vestaro::demo {

// Palette indices. Index 0 is the transparent colour: a sheet pixel of index 0 paints nothing.
enum class Ink : std::uint8_t {
    Clear = 0,
    Outline,
    Skin,
    SkinShade,
    HairBrown,
    HairBlond,
    HairBlack,
    HairGrey,
    TunicRed,
    TunicRedShade,
    RobeBlue,
    RobeBlueShade,
    TunicGreen,
    TunicGreenShade,
    RobeWhite,
    RobeWhiteShade,
    Trousers,
    Boots,
    Leather,
    LeatherShade,
    SteelLight,
    SteelMid,
    SteelDark,
    Gold,
    GoldShade,
    Wood,
    WoodShade,
    CloakRed,
    CloakRedShade,
    CapeViolet,
    CapeVioletShade,
    HatBlue,
    HoodGrey,
    HoodGreyShade,
    GemBlue,
    GemLight,
    ShieldBlue,
    PlumeRed,
    Count  // not a colour: the number of colours
};

inline constexpr std::int32_t demoPaletteSize = static_cast<std::int32_t>(Ink::Count);

std::array<PaletteColor, VESTARO_PALETTE_SIZE> demoPalette();

}  // namespace vestaro::demo
