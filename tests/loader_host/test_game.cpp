#include "test_game.h"

#include <fstream>
#include <stdexcept>

#include "bmp_writer.h"
#include "compose/pose_stamp.h"

namespace vestaro::loaderhost {
namespace {

constexpr std::int32_t stripWidth = VESTARO_POSE_WIDTH;
constexpr std::int32_t stripHeight = VESTARO_POSE_HEIGHT;
constexpr std::int32_t poses = VESTARO_POSE_COUNT;

// A sheet file as the host's path names it, in the folder and with one of the extensions the
// module tries.
std::string sheetFile(std::string_view name, std::string_view extension) {
    return std::string(sheetFolder) + std::string(name) + std::string(extension);
}

// Written as a Windows editor saves it: CR LF line ends, and the last line without one, so that it
// is never read. Rules that must be dropped: a lower-case slot keyword, a battler set past the
// table's end.
constexpr char ruleFile[] =
    "name,items,slot,note,set,layer,note,heroes\r\n"
    "sword,3,WEAPON,,2,1,,1\r\n"
    "cape,\"0;4\",ACCESSORY,under everything,3,-1,,1;5\r\n"
    "phantom,7,SHIELD,,4,2,,5\r\n"
    "knight sword,3;5,WEAPON,,2,0,,5\r\n"
    "lower case,3,weapon,,2,1,,1\r\n"
    "no such set,3,WEAPON,,9,1,,1\r\n"
    "unterminated,0,ACCESSORY,,2,5,,1";

IndexedPicture makePicture(std::int32_t width, std::int32_t height,
                           std::uint8_t (*pixel)(std::int32_t, std::int32_t)) {
    IndexedPicture picture{width, height, {}};
    picture.indices.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) picture.indices.push_back(pixel(x, y));
    return picture;
}

std::uint8_t knightPixel(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint8_t>(130 + (x * y) % 9);
}

std::uint8_t decoyPixel(std::int32_t, std::int32_t) { return 250; }

TestGame makeTestGame() {
    TestGame game;
    game.battlerSetCount = 5;
    game.itemCount = 10;

    // 1: the body, four sheet rows; one pose that is no strip and one without a sheet.
    std::vector<PoseSpec> body;
    for (std::int32_t p = 0; p < poses; ++p) body.push_back(PoseSpec{"Body", p % 4, 0});
    body[30].kindFlag = 1;
    body[31].sheetName.reset();
    game.battlerSets[1] = body;
    // 2: a sheet in a subfolder, which only a backslash in the sheet name reaches.
    std::vector<PoseSpec> sword;
    for (std::int32_t p = 0; p < poses; ++p) sword.push_back(PoseSpec{"Gear\\Sword", p % 2, 0});
    game.battlerSets[2] = sword;
    // 3: found under the third extension the module tries.
    game.battlerSets[3] = std::vector<PoseSpec>(poses, PoseSpec{"Cape", 0, 0});
    // 4: a sheet that does not exist paints nothing.
    game.battlerSets[4] = std::vector<PoseSpec>(poses, PoseSpec{"Missing", 0, 0});
    // 5: a sheet smaller than one strip; its odd poses point past the sheet's end.
    std::vector<PoseSpec> knight;
    for (std::int32_t p = 0; p < poses; ++p) knight.push_back(PoseSpec{"Knight", p % 2, 0});
    game.battlerSets[5] = knight;

    game.heroTemplates = {{1, 1}, {2, 1}, {3, 1}};

    HeroSpec armed;  // sword over the body, cape under it
    armed.position = 0;
    armed.heroId = 1;
    armed.weapon = 3;
    game.heroes.push_back(armed);

    HeroSpec knightHero;  // the override replaces the template's body
    knightHero.position = 1;
    knightHero.heroId = 2;
    knightHero.battlerSetOverride = 5;
    knightHero.weapon = 5;
    knightHero.shield = 7;
    knightHero.accessory = 4;
    game.heroes.push_back(knightHero);

    HeroSpec plain;  // position 2 stays empty
    plain.position = 3;
    plain.heroId = 3;
    plain.armor = 2;
    plain.absentImages = {40};
    plain.oddImages = {OddImage{5, 160, 60}, OddImage{37, 100, 20}};
    game.heroes.push_back(plain);

    game.bodySheetFile = sheetFile("Body", sheetExtensions[1]);
    return game;
}

// A game folder path written with the host's backslashes, as this platform's path.
std::filesystem::path inFolder(const std::filesystem::path& root, const std::string& hostPath) {
    std::filesystem::path path = root;
    std::size_t start = 0;
    for (std::size_t end; (end = hostPath.find('\\', start)) != std::string::npos; start = end + 1)
        path /= hostPath.substr(start, end - start);
    return path / hostPath.substr(start);
}

void writeSheet(const std::filesystem::path& root, const std::string& hostPath,
                const IndexedPicture& picture, bool topDown = false) {
    const std::filesystem::path file = inFolder(root, hostPath);
    std::filesystem::create_directories(file.parent_path());
    writeBmp(file, picture, topDown);
}

}  // namespace

std::uint8_t bodyPixel(std::int32_t x, std::int32_t y) {
    if (x >= 100) return 0;
    return static_cast<std::uint8_t>(10 + (y / stripHeight) * 16 + (x / 36) * 4 + (y % stripHeight) / 16);
}

std::uint8_t swordPixel(std::int32_t x, std::int32_t y) {
    const std::int32_t row = y / stripHeight;
    const std::int32_t inRow = y % stripHeight;
    // A blade that widens downwards, so a pose mirrored the wrong way shows.
    return x < 10 + inRow / 4 ? static_cast<std::uint8_t>(100 + 10 * row + inRow / 8) : 0;
}

std::uint8_t capePixel(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint8_t>(120 + (x + y) % 7);
}

const TestGame& testGame() {
    static const TestGame game = makeTestGame();
    return game;
}

void writeTestGameFolder(const std::filesystem::path& root) {
    const std::filesystem::path rules = inFolder(root, "OndrelPlugins\\Vestaro.csv");
    std::filesystem::create_directories(rules.parent_path());
    {
        std::ofstream out(rules, std::ios::binary);
        out << ruleFile;
        out.close();
        if (!out) throw std::runtime_error(rules.string() + ": cannot write the rule file; check the folder");
    }
    writeSheet(root, testGame().bodySheetFile, makePicture(stripWidth, 4 * stripHeight, bodyPixel));
    // Found after the body's sheet in the module's order of extensions, so it must never show.
    writeSheet(root, sheetFile("Body", sheetExtensions[2]), makePicture(stripWidth, stripHeight, decoyPixel));
    writeSheet(root, sheetFile("Gear\\Sword", sheetExtensions[1]),
               makePicture(stripWidth, 2 * stripHeight, swordPixel));
    writeSheet(root, sheetFile("Cape", sheetExtensions[2]), makePicture(stripWidth, stripHeight, capePixel));
    writeSheet(root, sheetFile("Knight", sheetExtensions[1]), makePicture(100, 30, knightPixel), true);
}

}  // namespace vestaro::loaderhost
