// The host side of the loader host: the test game's party, database tables, working images and host
// strings behind a VestaroHostTable, kept by the in-memory host the tests use. Pictures are read from
// the game folder as BMP files, through this platform's file functions.
#pragma once

#include <cstdint>
#include <string>

#include "fake_host.h"
#include "test_game.h"
#include "vestaro/host_binding.h"

namespace vestaro::loaderhost {

class LoaderHost {
public:
    explicit LoaderHost(const TestGame& game);
    LoaderHost(const LoaderHost&) = delete;
    LoaderHost& operator=(const LoaderHost&) = delete;

    // The filled table; valid as long as the host lives.
    const VestaroHostTable& table() const { return host_.table(); }

    // The hero at a party position, or null for an empty one.
    const HeroRecord* partyMember(std::int32_t position) const;
    // Sets every pixel of every pose image, so that a pose the module leaves alone shows.
    void fillPoseImages(std::uint8_t value);

    // Picture loads of `file` (relative to the game folder); paths are compared with either
    // separator.
    int loadCount(const std::string& file) const;
    int liveWorkingImageCount() const { return host_.liveWorkingImageCount(); }
    int liveStringCount() const { return host_.liveStringCount(); }
    // Destroys, releases or loads that named nothing this host handed out.
    int misuseCount() const { return host_.misuseCount(); }

private:
    fake::FakeHost host_;
    HeroRecord* party_[VESTARO_PARTY_SIZE] = {};
};

}  // namespace vestaro::loaderhost
