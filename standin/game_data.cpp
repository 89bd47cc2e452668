#include "game_data.h"

#include <algorithm>
#include <string>
#include <utility>

#include "file_bytes.h"
#include "game_json_reader.h"
#include "list_counter.h"

namespace vestaro::standin {
namespace {

// Line and column (both from 1) of the character at a 1-based byte index.
std::pair<std::size_t, std::size_t> lineAndColumn(std::string_view text, std::size_t byteIndex) {
    const std::size_t end = std::min(byteIndex == 0 ? 0 : byteIndex - 1, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, end - lineStart + 1};
}

// The parser's own description of an error, without its "[json.exception...] " tag and its own
// statement of the position.
std::string parserProblem(const std::string& what) {
    std::string problem = what;
    if (problem.starts_with("[json.exception.")) {
        const std::size_t tagEnd = problem.find("] ");
        if (tagEnd != std::string::npos) problem.erase(0, tagEnd + 2);
    }
    if (problem.starts_with("parse error")) {
        const std::size_t at = problem.find(": ");
        if (at != std::string::npos) problem.erase(0, at + 2);
    }
    return problem;
}

// A NUL byte is the end of the text to the parser, which would then say "unexpected end of input"
// or read no further; its cause is the file's encoding or damage.
std::string nulMessage(std::string_view text, std::size_t at, const std::string& file) {
    const auto [line, column] = lineAndColumn(text, at + 1);
    const bool utf16 = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") || at <= 1;
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) +
           (utf16 ? ": a NUL byte: the file is UTF-16 text, and game.json is read as UTF-8; save it "
                    "as UTF-8"
                  : ": a NUL byte, which JSON text never holds (the file is damaged, or not text); "
                    "remove it, or restore the file");
}

// The entry of that id: through the index when it covers the list, else by a search.
template <typename Entry>
const Entry* findById(const std::vector<Entry>& entries,
                      const std::unordered_map<std::int32_t, std::size_t>& index, std::int32_t id) {
    if (index.size() == entries.size()) {
        const auto found = index.find(id);
        return found == index.end() ? nullptr : &entries[found->second];
    }
    for (const Entry& entry : entries)
        if (entry.id == id) return &entry;
    return nullptr;
}

template <typename Entry>
void indexById(const std::vector<Entry>& entries, std::unordered_map<std::int32_t, std::size_t>& index) {
    index.clear();
    index.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].id, i);
}

}  // namespace

const BattlerSetEntry* GameData::findBattlerSet(std::int32_t id) const {
    return findById(battlerSets, battlerSetIndex, id);
}

const HeroEntry* GameData::findHero(std::int32_t id) const { return findById(heroes, heroIndex, id); }

void GameData::buildIndex() {
    indexById(battlerSets, battlerSetIndex);
    indexById(heroes, heroIndex);
}

GameData parseGameData(std::string_view text, const std::filesystem::path& file,
                       const GameReadLimits& limits) {
    const std::string name = file.string();
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw GameDataError(nulMessage(text, nul, name));
    ListCounter counter(limits.depth);
    Json::sax_parse(text.begin(), text.end(), &counter);
    GameJsonReader builder(name, limits, counter.counts);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        if (builder.limitError) throw GameDataError(*builder.limitError);
        // A syntax error is placed where the parser stopped; a number out of range at its first
        // character, found by walking back over the characters a JSON number is made of (the
        // parser's own position inside the number is not the same in every build).
        std::size_t at = std::min(builder.errorByte, text.size());
        if (builder.numberToken) {
            const auto inNumber = [](char c) {
                return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
            };
            if (at > 0 && !inNumber(text[at - 1])) --at;
            while (at > 1 && inNumber(text[at - 2])) --at;
        }
        const auto [line, column] = lineAndColumn(text, at);
        throw GameDataError(name + ":" + std::to_string(line) + ":" +
                            std::to_string(column) +
                            (builder.syntaxError ? ": JSON syntax error: "
                                                 : ": JSON number out of range: ") +
                            parserProblem(builder.errorText) + "; correct the text there");
    }
    return builder.finish();
}

GameData loadGameData(const std::filesystem::path& file) {
    const common::FileRead read = common::readRegularFile(file, maxGameFileBytes);
    if (!read.ok()) {
        const bool missing = read.look.kind == common::PathKind::missing;
        throw GameDataError(file.string() + ": cannot be read (" +
                            common::readProblem(read, maxGameFileBytes) + "); " +
                            (missing ? "a game folder holds its database and party in game.json"
                                     : "game.json must be a file that holds the game's database "
                                       "and party"));
    }
    return parseGameData(read.bytes, file);
}

}  // namespace vestaro::standin
