#include "rules/id_list.h"

#include <array>
#include <bit>
#include <optional>
#include <vector>

#include "rules/byte_scan.h"
#include "rules/number_conversion.h"

namespace vestaro {
namespace {

// The ids of a list, on the stack while they are as few as rule files hold, on the heap beyond.
class IdCollector {
public:
    void add(std::int32_t id) {
        if (count_ < onStack_.size()) {
            onStack_[count_] = id;
        } else {
            if (onHeap_.empty()) onHeap_.assign(onStack_.begin(), onStack_.end());
            onHeap_.push_back(id);
        }
        ++count_;
    }
    std::span<const std::int32_t> ids() const {
        return {onHeap_.empty() ? onStack_.data() : onHeap_.data(), count_};
    }

private:
    std::array<std::int32_t, 32> onStack_;
    std::vector<std::int32_t> onHeap_;
    std::size_t count_ = 0;
};

}  // namespace

IdSet parseIdList(std::string_view text) {
    // Most lists are one id written bare.
    if (const std::optional<std::int32_t> id = bareDigits(text)) return IdSet{*id};
    // A leading double quote strips the first and the last character, whatever the last one is.
    if (!text.empty() && text.front() == '"') {
        text.remove_prefix(1);
        if (!text.empty()) text.remove_suffix(1);
    }
    // One id per piece: the pieces between semicolons, found 64 bytes at a time.
    IdCollector ids;
    std::size_t start = 0;
    for (std::size_t segment = 0; segment < text.size(); segment += 64) {
        for (std::uint64_t semicolons = byteMask(text.substr(segment, 64), ';'); semicolons != 0;
             semicolons &= semicolons - 1) {
            const std::size_t semicolon =
                segment + static_cast<std::size_t>(std::countr_zero(semicolons));
            ids.add(convertNumber(text.substr(start, semicolon - start)));
            start = semicolon + 1;
        }
    }
    // What follows the last semicolon, or the whole text; possibly empty.
    ids.add(convertNumber(text.substr(start)));
    return IdSet(ids.ids());
}

}  // namespace vestaro
