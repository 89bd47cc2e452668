// Rules gathered to go into the store together.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "rules/wardrobe_rule.h"

namespace vestaro {

// Kept in blocks of a fixed size: gathering a large file's rules never moves one that is already
// held, and every block is small enough to be reused from the heap from one load to the next.
class RuleBatch {
public:
    static constexpr std::size_t blockSize = 512;

    void push_back(WardrobeRule&& rule) {
        if (size_ % blockSize == 0) {
            blocks_.push_back(std::make_unique<Block>());
            blocks_.back()->reserve(blockSize);
        }
        blocks_.back()->push_back(std::move(rule));
        ++size_;
    }
    void push_back(const WardrobeRule& rule) { push_back(WardrobeRule(rule)); }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    WardrobeRule& operator[](std::size_t index) noexcept {
        return (*blocks_[index / blockSize])[index % blockSize];
    }
    const WardrobeRule& operator[](std::size_t index) const noexcept {
        return (*blocks_[index / blockSize])[index % blockSize];
    }

    void clear() noexcept {
        blocks_.clear();
        size_ = 0;
    }

private:
    using Block = std::vector<WardrobeRule>;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace vestaro
