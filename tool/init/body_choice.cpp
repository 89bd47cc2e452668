#include "init/body_choice.h"

#include <algorithm>

#include "compose/pose_stamp.h"
#include "core/pose_frames.h"

namespace vestaro::tool {
namespace {

// A body's figures cover at least two thirds of a strip's height, and at least four fifths of what
// the tallest sheet's cover: a standing hero reaches from head to feet, while plate armour or a
// cloak stops at the shoulders and a hat at the brow. Measured on the demo: bodies 37 to 42 rows,
// the tallest gear (plate armour) 31.
constexpr std::int32_t wholeFigureRows = poseRowHeight * 2 / 3;
constexpr std::int32_t tallestShare = 80;  // per cent

// Lower-case words that name a body or gear, in English, German, French, Spanish, Italian,
// Portuguese, Japanese, Chinese and Korean. A word without Latin letters is found anywhere in a
// name, since those languages write no spaces; the others are whole words of it.
constexpr std::string_view bodyWords[] = {
    "actor", "body", "char", "character", "hero", "party", "player",             // English
    "körper", "held", "figur", "charakter", "spieler",                           // German
    "corps", "héros", "personnage", "joueur",                                    // French
    "cuerpo", "héroe", "personaje", "jugador",                                   // Spanish
    "corpo", "eroe", "personaggio", "herói", "jogador",                          // Italian, Portuguese
    "体", "素体", "主人公", "キャラ", "勇者", "身体", "角色", "英雄", "몸", "캐릭터", "주인공"};
constexpr std::string_view gearWords[] = {
    "accessory", "amulet", "armor", "armour", "axe", "blade", "bow", "buckler", "cap", "cape",
    "cloak", "crown", "dagger", "gear", "hat", "helm", "helmet", "hood", "knife", "lance", "mace",
    "mail", "mask", "plate", "ring", "robe", "shield", "spear", "staff", "sword", "vest", "wand",
    "weapon",                                                                      // English
    "umhang", "mantel", "rüstung", "schwert", "schild", "hut", "mütze", "kapuze", "stab", "dolch",
    "axt", "speer", "krone", "kette", "waffe",                                     // German
    "casque", "épée", "bouclier", "armure", "chapeau", "capuche", "bâton", "dague", "couronne",
    "arme",                                                            // French
    "capa", "casco", "espada", "escudo", "armadura", "sombrero", "capucha", "bastón", "daga",
    "corona", "arma",                                                              // Spanish
    "mantello", "elmo", "spada", "scudo", "armatura", "cappello", "bastone", "pugnale",
    "manto", "capacete", "chapéu", "cajado", "adaga",                      // Italian, Portuguese
    "兜", "冑", "鎧", "剣", "刀", "盾", "帽", "杖", "槍", "斧", "弓", "マント", "外套", "ローブ",
    "装備", "武器", "防具", "盔", "剑", "斗篷", "갑옷", "투구", "검", "방패", "망토", "모자"};

bool isAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The lower-case words of a name: split at every ASCII character that is no letter or digit and
// where a capital follows a small letter; bytes past ASCII belong to words ("Körper", "兜"). A
// final "s" is dropped ("Helms").
std::vector<std::string> wordsOf(std::string_view name) {
    std::vector<std::string> words(1);
    char previous = ' ';
    for (const char c : name) {
        const bool wide = static_cast<unsigned char>(c) >= 0x80;
        const bool letter = wide || isAsciiLetterOrDigit(c);
        const bool capital = c >= 'A' && c <= 'Z';
        if ((!letter || (capital && previous >= 'a' && previous <= 'z')) && !words.back().empty())
            words.emplace_back();
        if (letter) words.back() += capital ? static_cast<char>(c - 'A' + 'a') : c;
        previous = c;
    }
    if (words.back().empty()) words.pop_back();
    for (std::string& word : words)
        if (word.size() > 3 && word.back() == 's') word.pop_back();
    return words;
}

bool isLatin(std::string_view word) {
    return std::any_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

template <std::size_t N>
std::string_view wordIn(std::string_view name, const std::string_view (&list)[N]) {
    const std::vector<std::string> words = wordsOf(name);
    for (const std::string_view hint : list) {
        // The hint is read as a name's word is, so that "corps" meets "corps" without its "s".
        const std::vector<std::string> hintWords = wordsOf(hint);
        if (std::find(words.begin(), words.end(), hintWords.front()) != words.end()) return hint;
        if (!isLatin(hint) && name.find(hint) != std::string_view::npos) return hint;
    }
    return {};
}

std::string rowsText(std::int32_t rows) {
    return "its figures cover " + std::to_string(rows) + " of a strip's " + std::to_string(poseRowHeight) +
           " rows";
}

BodyVerdict byWhatItShows(const SheetToTell& sheet, std::int32_t tallest) {
    const std::int32_t rows = *sheet.rows;
    const bool body = rows >= wholeFigureRows && rows * 100 >= tallest * tallestShare;
    BodyVerdict verdict{body, rowsText(rows) + (body ? ": a whole figure" : ": a part of a figure")};
    if (body && rows < tallest) verdict.why += " (the tallest cover " + std::to_string(tallest) + ")";
    if (!body && rows >= wholeFigureRows) verdict.why += ", less than the bodies' " + std::to_string(tallest);
    // A name that says otherwise is told, so that the game maker sees why it did not count.
    const std::string_view other = body ? gearWordIn(sheet.name) : bodyWordIn(sheet.name);
    if (!other.empty())
        verdict.why += "; its name holds \"" + std::string(other) + "\", but what it shows decides";
    return verdict;
}

BodyVerdict verdictByName(const SheetToTell& sheet) {
    if (const std::string_view word = gearWordIn(sheet.name); !word.empty())
        return {false, "it shows nothing to measure, and its name holds \"" + std::string(word) + "\", a word for gear"};
    if (const std::string_view word = bodyWordIn(sheet.name); !word.empty())
        return {true, "it shows nothing to measure, and its name holds \"" + std::string(word) + "\", a word for a body"};
    return {true, "it shows nothing to measure, and its name is not one of gear"};
}

}  // namespace

std::optional<std::int32_t> coveredRows(const standin::Picture& sheet) {
    std::int64_t rowsCovered = 0;
    std::int64_t frames = 0;
    const std::int32_t width = std::min(sheet.width, poseRowWidth);
    for (std::int32_t top = 0; top + poseRowHeight <= sheet.height; top += poseRowHeight)
        for (std::int32_t left = 0; left + frameWidth <= width; left += frameWidth) {
            std::int32_t covered = 0;
            for (std::int32_t y = top; y < top + poseRowHeight; ++y) {
                const std::uint8_t* row = sheet.indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(sheet.width);
                if (std::any_of(row + left, row + left + frameWidth, [](std::uint8_t index) { return index != 0; }))
                    ++covered;
            }
            if (covered == 0) continue;
            rowsCovered += covered;
            ++frames;
        }
    if (frames == 0) return std::nullopt;
    return static_cast<std::int32_t>((rowsCovered + frames / 2) / frames);
}

std::string_view bodyWordIn(std::string_view name) { return wordIn(name, bodyWords); }
std::string_view gearWordIn(std::string_view name) { return wordIn(name, gearWords); }

std::vector<BodyVerdict> tellBodies(const std::vector<SheetToTell>& sheets, const std::vector<std::string>& named) {
    std::vector<BodyVerdict> verdicts;
    if (!named.empty()) {
        for (const SheetToTell& sheet : sheets) {
            const bool body = std::find(named.begin(), named.end(), sheet.name) != named.end();
            verdicts.push_back({body, body ? "named with --bodies" : "not named with --bodies"});
        }
        return verdicts;
    }
    std::int32_t tallest = 0;
    for (const SheetToTell& sheet : sheets) tallest = std::max(tallest, sheet.rows.value_or(0));
    for (const SheetToTell& sheet : sheets)
        verdicts.push_back(sheet.rows ? byWhatItShows(sheet, tallest) : verdictByName(sheet));
    return verdicts;
}

}  // namespace vestaro::tool
