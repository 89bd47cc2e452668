#include "picture_store.h"

#include <system_error>
#include <utility>

#include "picture_loader.h"

namespace vestaro::standin {
namespace {

// What an entry of the store costs besides its pixels: its map node, its path and its texts.
constexpr std::size_t entryOverheadBytes = 128;

}  // namespace

PictureStore::PictureStore(std::size_t budgetBytes) : budgetBytes_(budgetBytes) {}

// Keyed by absolute path: a relative path names a file only in the folder it is read from. A path
// that cannot be made absolute is not kept.
const PictureStore::Kept* PictureStore::find(const std::filesystem::path& file,
                                             std::filesystem::path& key) const {
    key.clear();
    if (budgetBytes_ == 0) return nullptr;  // keeps nothing: no key needed
    std::error_code error;
    key = std::filesystem::absolute(file, error);
    if (error) key.clear();
    if (key.empty()) return nullptr;
    const auto found = kept_.find(key);
    return found == kept_.end() ? nullptr : &found->second;
}

std::size_t PictureStore::costOf(const std::filesystem::path& key, const Picture* picture,
                                 const std::string& problem) {
    const std::size_t path = key.native().size() * sizeof(std::filesystem::path::value_type);
    return entryOverheadBytes + sizeof(Kept) + path +
           (picture != nullptr ? sizeof(Picture) + picture->indices.size() : problem.size());
}

bool PictureStore::fits(const std::filesystem::path& key, const Picture* picture,
                        const std::string& problem) const {
    return !key.empty() && costOf(key, picture, problem) <= budgetBytes_ - heldBytes_;
}

void PictureStore::keep(std::filesystem::path key, std::shared_ptr<const Picture> picture,
                        const std::string& problem) {
    if (!fits(key, picture.get(), problem)) return;
    heldBytes_ += costOf(key, picture.get(), problem);
    std::string kept = picture ? std::string() : problem;
    kept_.emplace(std::move(key), Kept{std::move(picture), std::move(kept)});
}

std::shared_ptr<const Picture> PictureStore::picture(const std::filesystem::path& file, std::string& problem) {
    std::filesystem::path key;
    if (const Kept* kept = find(file, key)) {
        if (!kept->picture) problem = kept->problem;
        return kept->picture;
    }
    ++decodeCount_;
    auto decoded = std::make_shared<Picture>();
    std::shared_ptr<const Picture> result;
    if (decodePictureFileInto(file, *decoded, problem)) result = std::move(decoded);
    keep(std::move(key), result, problem);
    return result;
}

bool PictureStore::loadInto(const std::filesystem::path& file, Picture& picture, std::string& problem) {
    std::filesystem::path key;
    if (const Kept* kept = find(file, key)) {
        if (!kept->picture) {
            problem = kept->problem;
            return false;
        }
        picture = *kept->picture;  // into the room the picture has
        return true;
    }
    ++decodeCount_;
    if (!decodePictureFileInto(file, picture, problem)) {
        keep(std::move(key), nullptr, problem);
        return false;
    }
    if (fits(key, &picture, problem)) keep(std::move(key), std::make_shared<const Picture>(picture), problem);
    return true;
}

}  // namespace vestaro::standin
