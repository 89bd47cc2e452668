/*
 * Lists words and numbers as running text: wordList joins names with commas and puts the
 * conjunction before the last, and rangeList folds consecutive numbers into runs.
 */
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

// Only steps of exactly one join a run: {2, 2} stays "2, 2", and a pair such as 9, 10 stays apart.
std::string rangeList(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t j = i;
        while (j + 1 < values.size() && values[j + 1] == values[j] + 1) ++j;
        if (!text.empty()) text += ", ";
        text += std::to_string(values[i]);
        if (j > i) text += (j == i + 1 ? ", " : "-") + std::to_string(values[j]);
        i = j + 1;
    }
    return text;
}

}  // namespace vestaro::tool
