// A stream buffer that gives its bytes, then fails as a disk or network file can.
#pragma once

#include <ios>
#include <streambuf>
#include <string>
#include <utility>

namespace vestaro {

class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string bytes) : bytes_(std::move(bytes)) {
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string bytes_;
};

}  // namespace vestaro
