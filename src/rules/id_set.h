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
        } else if (!ids.empty()) {
            size_ = sortUniqueSmall(ids);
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

    // One to four ids into the inline storage, sorted, each once; returns how many stay. Without a
    // branch that depends on the ids: short lists come in every order and length, and branches on
    // them would mispredict.
    std::size_t sortUniqueSmall(std::span<const std::int32_t> ids) noexcept {
        static_assert(inlineCapacity == 4);
        const std::size_t n = ids.size();
        // Missing ids are copies of the first: a repeat merges away whatever the ids are. The
        // places are computed, not chosen by a branch.
        std::int32_t a = ids[0];
        std::int32_t b = ids[static_cast<std::size_t>(n > 1)];
        std::int32_t c = ids[static_cast<std::size_t>(n > 2) * 2];
        std::int32_t d = ids[static_cast<std::size_t>(n > 3) * 3];
        // A sorting network; each exchange is arithmetic, which compilers keep free of branches.
        const auto order = [](std::int32_t& low, std::int32_t& high) {
            const std::int64_t difference = std::int64_t{high} - low;
            const std::int64_t shift = difference & (difference >> 63);  // negative when out of order
            low = static_cast<std::int32_t>(low + shift);
            high = static_cast<std::int32_t>(high - shift);
        };
        order(a, b);
        order(c, d);
        order(a, c);
        order(b, d);
        order(b, c);
        std::size_t count = 1;
        inline_[0] = a;
        inline_[count] = b;
        count += b != a ? 1 : 0;
        inline_[count] = c;
        count += c != b ? 1 : 0;
        inline_[count] = d;  // count is at most 3 here
        count += d != c ? 1 : 0;
        return count;
    }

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
