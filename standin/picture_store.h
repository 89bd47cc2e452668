// The pictures one run of the tool has decoded, shared by every stand-in host of the run (a preview's
// analysis, its two passes and its wardrobe), so that each sheet file is read and decoded once
// however often the plug-in and the tool ask for it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "picture.h"

namespace vestaro::standin {

class PictureStore {
public:
    // What a store keeps at most: decoded pixels, and the problem of each file that did not decode.
    // Eight sheets of the largest size fit; a game of more sheets than that keeps the first ones
    // decoded, and every picture past the budget is decoded again each time it is asked for, as
    // if there were no store: slower, never a failure.
    static constexpr std::size_t defaultBudgetBytes = std::size_t{128} << 20;

    // A budget of 0 keeps nothing: every ask decodes the file.
    explicit PictureStore(std::size_t budgetBytes = defaultBudgetBytes);
    // A store of budget 0, for a host or an analysis that has no run's store to share.
    static std::shared_ptr<PictureStore> keepingNothing() { return std::make_shared<PictureStore>(0); }

    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // The picture in the file (a path relative to the current folder is taken from there), or null
    // with `problem` set as decodePictureFile sets it.
    std::shared_ptr<const Picture> picture(const std::filesystem::path& file, std::string& problem);

    // As picture(), into `picture`, whose pixel room is used again: a picture the store does not
    // keep is decoded straight into it. On failure returns false with `problem` set, and the
    // picture's size and palette are as they were.
    bool loadInto(const std::filesystem::path& file, Picture& picture, std::string& problem);

    // The bytes kept, counted against the budget.
    std::size_t heldBytes() const { return heldBytes_; }
    // How many times a file was decoded.
    std::size_t decodeCount() const { return decodeCount_; }

private:
    struct Kept {
        std::shared_ptr<const Picture> picture;  // null: the file does not decode
        std::string problem;
    };

    const Kept* find(const std::filesystem::path& file, std::filesystem::path& key) const;
    // What keeping the picture, or the problem of a file that does not decode, costs the budget.
    static std::size_t costOf(const std::filesystem::path& key, const Picture* picture,
                              const std::string& problem);
    bool fits(const std::filesystem::path& key, const Picture* picture, const std::string& problem) const;
    void keep(std::filesystem::path key, std::shared_ptr<const Picture> picture, const std::string& problem);

    std::size_t budgetBytes_;
    std::size_t heldBytes_ = 0;
    std::size_t decodeCount_ = 0;
    std::map<std::filesystem::path, Kept> kept_;  // by absolute path
};

}  // namespace vestaro::standin
