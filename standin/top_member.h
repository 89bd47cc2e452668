// The members of game.json's top level, as both readings of the file and its validator name them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vestaro::standin {

// In the order their errors are told: the file's version first, the party last (it names heroes).
enum class TopMember { version, itemCount, items, battlerSets, battlerSetCount, heroes, party, unknown };
inline constexpr std::array<std::string_view, 7> topMemberNames{
    "version", "itemCount", "items", "battlerSets", "battlerSetCount", "heroes", "party"};
inline constexpr std::size_t topMemberCount = topMemberNames.size();
static_assert(topMemberCount == static_cast<std::size_t>(TopMember::unknown),
              "one name for each member");

// One count for each member.
using PerTopMember = std::array<std::size_t, topMemberCount>;

inline TopMember topMember(std::string_view name) {
    for (std::size_t i = 0; i < topMemberCount; ++i)
        if (topMemberNames[i] == name) return static_cast<TopMember>(i);
    return TopMember::unknown;
}

// The member's place in topMemberNames and in a PerTopMember.
inline std::size_t indexOf(TopMember member) { return static_cast<std::size_t>(member); }

// The members whose value is a list of entries.
inline bool isList(TopMember member) {
    return member == TopMember::items || member == TopMember::battlerSets ||
           member == TopMember::heroes || member == TopMember::party;
}

}  // namespace vestaro::standin
