// An ordered set of ids: ascending, each id once.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace vestaro {

// Kept as an ascending array without repeats: membership is a binary search, and two sets compare
// as their ascending sequences, lexicographically. A set of up to `inlineCapacity` ids, which is
// nearly every set a rule file holds, lives inside the object: making, copying and comparing it
// allocates nothing and reads no other memory. The ids cannot change once the set is made.
class IdSet {
public:
    using value_type = std::int32_t;
    using size_type = std::size_t;
    using const_iterator = const std::int32_t*;
    using iterator = const_iterator;
    static constexpr std::size_t inlineCapacity = 4;

    IdSet() noexcept : inline_{} {}
    // Any ids, in any order and with repeats: the set holds each once, ascending.
    explicit IdSet(std::span<const std::int32_t> ids) : inline_{} {
        if (ids.size() > inlineCapacity) {
            makeOnHeap(ids);
            return;
        }
        std::copy(ids.begin(), ids.end(), inline_);
        size_ = ids.size();
        // Lists are nearly always written ascending, each id once.
        for (std::size_t i = 1; i < size_; ++i) {
            if (inline_[i - 1] >= inline_[i]) {
                size_ = sortUnique(inline_, inline_ + size_);
                break;
            }
        }
    }
    IdSet(std::initializer_list<std::int32_t> ids)
        : IdSet(std::span<const std::int32_t>(ids.begin(), ids.size())) {}

    IdSet(const IdSet& other) : IdSet(std::span<const std::int32_t>(other.begin(), other.size())) {}
    IdSet(IdSet&& other) noexcept : inline_{} { takeFrom(other); }
    IdSet& operator=(const IdSet& other) {
        if (this != &other) {
            IdSet copy(other);
            release();
            takeFrom(copy);
        }
        return *this;
    }
    IdSet& operator=(IdSet&& other) noexcept {
        if (this != &other) {
            release();
            takeFrom(other);
        }
        return *this;
    }
    ~IdSet() { release(); }

    const std::int32_t* data() const noexcept { return onHeap() ? heap_ : inline_; }
    const std::int32_t* begin() const noexcept { return data(); }
    const std::int32_t* end() const noexcept { return data() + size_; }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    std::int32_t operator[](std::size_t index) const noexcept { return data()[index]; }
    std::int32_t front() const noexcept { return data()[0]; }
    std::int32_t back() const noexcept { return data()[size_ - 1]; }

    friend bool operator==(const IdSet& a, const IdSet& b) noexcept {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend std::strong_ordering operator<=>(const IdSet& a, const IdSet& b) noexcept {
        return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    bool onHeap() const noexcept { return size_ > inlineCapacity; }
    void makeOnHeap(std::span<const std::int32_t> ids);
    // Sorts ids in place and drops repeats; returns how many stay.
    static std::size_t sortUnique(std::int32_t* first, std::int32_t* last);

    void release() noexcept {
        if (onHeap()) delete[] heap_;
        size_ = 0;
    }
    // Moves `other`'s ids here and leaves it empty; this set holds nothing before.
    void takeFrom(IdSet& other) noexcept {
        if (other.onHeap()) {
            heap_ = other.heap_;
        } else {
            std::copy(other.inline_, other.inline_ + other.size_, inline_);
        }
        size_ = other.size_;
        other.size_ = 0;
    }

    union {
        std::int32_t inline_[inlineCapacity];
        std::int32_t* heap_;  // owned; as many ids as `size_`, or more when repeats were merged
    };
    std::size_t size_ = 0;
};

inline bool contains(const IdSet& set, std::int32_t id) {
    return std::binary_search(set.begin(), set.end(), id);
}

}  // namespace vestaro
