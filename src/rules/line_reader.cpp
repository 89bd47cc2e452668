#include "rules/line_reader.h"

#include <algorithm>
#include <cstring>

namespace vestaro {

LineReader::LineReader(std::istream& in, std::size_t blockSize)
    : in_(in), blockSize_(std::max<std::size_t>(blockSize, 1)) {}

bool LineReader::readLine(std::string_view& line) {
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const std::size_t unscanned = end_ - begin_ - scanned_;
        const auto* lineFeed =
            unscanned == 0 ? nullptr
                           : static_cast<const char*>(std::memchr(start + scanned_, '\n', unscanned));
        if (lineFeed != nullptr) {
            std::size_t length = static_cast<std::size_t>(lineFeed - start);
            begin_ += length + 1;
            scanned_ = 0;
            if (length > 0 && start[length - 1] == '\r') --length;
            line = std::string_view(start, length);
            return true;
        }
        scanned_ = end_ - begin_;
        if (!ended_ && refill()) continue;
        // What is left holds no LF: the last line, cut short.
        ended_ = true;
        line = std::string_view(buffer_.data() + begin_, end_ - begin_);
        begin_ = end_;
        scanned_ = 0;
        return false;
    }
}

bool LineReader::refill() {
    // Keep the unfinished line at the front, and make room for one more block behind it.
    const std::size_t kept = end_ - begin_;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
        begin_ = 0;
        end_ = kept;
    }
    if (buffer_.size() < kept + blockSize_)
        buffer_.resize(std::max(kept + blockSize_, buffer_.size() * 2));
    // Takes what the stream holds ready, and asks for more only when it holds nothing: bytes it
    // gave before a read fails are never lost, so every line ended before the failure is read.
    char* into = buffer_.data() + end_;
    const auto room = static_cast<std::streamsize>(blockSize_);
    std::streamsize got = in_.readsome(into, room);
    if (got == 0 && in_.peek() != std::istream::traits_type::eof()) got = in_.readsome(into, room);
    end_ += static_cast<std::size_t>(std::max<std::streamsize>(got, 0));
    return got > 0;
}

}  // namespace vestaro
