// The first reading of game.json: how many entries each list holds, so that the second reserves
// exactly that (a list grown by doubling holds up to three times its entries while it grows). It
// stops at a syntax error or at nesting past the limit, which the second reading then names.
#pragma once

#include <cstddef>
#include <string>

#include "game_value_reader.h"
#include "top_member.h"

namespace vestaro::standin {

class ListCounter final : public nlohmann::json_sax<Json> {
public:
    explicit ListCounter(std::size_t maxDepth) : maxDepth_(maxDepth) {}

    PerTopMember counts{};

    bool null() override { return value(); }
    bool boolean(bool /*value*/) override { return value(); }
    bool number_integer(number_integer_t /*value*/) override { return value(); }
    bool number_unsigned(number_unsigned_t /*value*/) override { return value(); }
    bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return value(); }
    bool string(string_t& /*value*/) override { return value(); }
    bool binary(binary_t& /*value*/) override { return value(); }
    bool start_object(std::size_t /*size*/) override { return open(false); }
    bool key(string_t& name) override {
        if (depth_ == 1) member_ = topMember(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t /*size*/) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                     const Json::exception& /*error*/) override {
        return false;
    }

private:
    bool value() {
        if (counting_ && depth_ == 2) ++counts[indexOf(member_)];
        return true;
    }
    bool open(bool array) {
        value();
        if (depth_ == maxDepth_) return false;
        if (++depth_ == 2) counting_ = array && isList(member_);
        return true;
    }
    bool close() {
        if (--depth_ < 2) counting_ = false;
        return true;
    }

    std::size_t maxDepth_;
    std::size_t depth_ = 0;
    TopMember member_ = TopMember::unknown;
    bool counting_ = false;
};

}  // namespace vestaro::standin
