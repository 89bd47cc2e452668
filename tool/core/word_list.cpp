#include "core/word_list.h"

namespace vestaro::tool {

std::string wordList(const std::vector<std::string>& words, std::string_view conjunction) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            if (i + 1 < words.size()) {
                text += ", ";
            } else {
                text += ' ';
                text += conjunction;
                text += ' ';
            }
        }
        text += words[i];
    }
    return text;
}

}  // namespace vestaro::tool
