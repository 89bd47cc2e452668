// Reads a file line by line, a large block at a time.
#pragma once

#include <cstddef>
#include <istream>
#include <string_view>
#include <vector>

namespace vestaro {

// Lines come out as views into the reader's own buffer, valid until the next call. Reading a
// block at a time and finding line ends with one scan costs a fraction of reading each line into a
// string of its own.
class LineReader {
public:
    static constexpr std::size_t defaultBlockSize = std::size_t{64} * 1024;

    explicit LineReader(std::istream& in, std::size_t blockSize = defaultBlockSize);

    // Reads up to the next LF, which is consumed and not kept; a CR right before that LF is
    // dropped, a CR anywhere else stays. Returns true (good) only when the line ended with an LF; a
    // line cut short by the end of the file or by a failed read returns false, and so does every
    // later call, with an empty line.
    bool readLine(std::string_view& line);

private:
    // Reads the next block behind what is left of the buffer; false when nothing more came.
    bool refill();

    std::istream& in_;
    std::size_t blockSize_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
    std::size_t end_ = 0;
    std::size_t scanned_ = 0;  // bytes from begin_ on known to hold no LF
    bool ended_ = false;       // the stream gave its last byte
};

}  // namespace vestaro
