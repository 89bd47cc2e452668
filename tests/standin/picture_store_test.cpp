// The pictures of one run: each file decoded once while the store's budget holds it, decoded again
// past it, and always what a fresh decode of the file gives.
#include "picture_store.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture_loader.h"
#include "png_writer.h"
#include "standin_host.h"
#include "temp_game_folder.h"

namespace vestaro::standin {
namespace {

namespace fs = std::filesystem;

// A picture `width` pixels square whose pixel (x, y) is (x + y + seed) % 5, in a palette whose
// entry i is (seed, i, 0).
Picture squarePicture(std::int32_t width, std::uint8_t seed) {
    Picture picture;
    picture.width = width;
    picture.height = width;
    for (std::int32_t y = 0; y < width; ++y)
        for (std::int32_t x = 0; x < width; ++x) picture.indices.push_back(static_cast<std::uint8_t>((x + y + seed) % 5));
    picture.paletteSize = 5;
    for (std::size_t i = 0; i < 5; ++i) picture.palette[i] = PaletteColor{seed, static_cast<std::uint8_t>(i), 0, 255};
    return picture;
}

void writeSquare(const fs::path& file, const Picture& picture) {
    fs::create_directories(file.parent_path());
    std::string problem;
    ASSERT_TRUE(writePalettePng(file, picture, problem)) << problem;
}

bool sameDecode(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height || a.indices != b.indices || a.paletteSize != b.paletteSize)
        return false;
    for (std::size_t i = 0; i < a.palette.size(); ++i)
        if (a.palette[i].red != b.palette[i].red || a.palette[i].green != b.palette[i].green ||
            a.palette[i].blue != b.palette[i].blue || a.palette[i].alpha != b.palette[i].alpha)
            return false;
    return true;
}

struct BudgetCase {
    const char* name;
    std::size_t budgetBytes;
    std::size_t decodes;  // of the asks below: small, large, small, large, small
};

class StoreBudget : public ::testing::TestWithParam<BudgetCase> {};

// Asked in turn for a small picture and a large one, through both ways of asking.
TEST_P(StoreBudget, KeepsWhatFitsAndDecodesTheRestAgainEachTime) {
    const BudgetCase& c = GetParam();
    fake::TempGameFolder folder;
    const Picture small = squarePicture(8, 1);
    const Picture large = squarePicture(300, 2);
    writeSquare("BattleCharSet/small.png", small);
    writeSquare("BattleCharSet/large.png", large);

    PictureStore store(c.budgetBytes);
    Picture loaded = squarePicture(20, 9);  // room that held another picture
    const std::vector<std::pair<fs::path, const Picture*>> asks{
        {"BattleCharSet/small.png", &small}, {"BattleCharSet/large.png", &large},
        {"BattleCharSet/small.png", &small}, {"BattleCharSet/large.png", &large},
        {"BattleCharSet/small.png", &small}};
    for (std::size_t i = 0; i < asks.size(); ++i) {
        const auto& [file, expected] = asks[i];
        std::string problem;
        if (i % 2 == 0) {
            const std::shared_ptr<const Picture> picture = store.picture(file, problem);
            ASSERT_NE(picture, nullptr) << problem;
            EXPECT_TRUE(sameDecode(*picture, *expected)) << "ask " << i;
        } else {
            ASSERT_TRUE(store.loadInto(file, loaded, problem)) << problem;
            EXPECT_TRUE(sameDecode(loaded, *expected)) << "ask " << i;
        }
    }
    EXPECT_EQ(store.decodeCount(), c.decodes);
    EXPECT_LE(store.heldBytes(), c.budgetBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, StoreBudget,
    ::testing::Values(BudgetCase{"keepsBoth", PictureStore::defaultBudgetBytes, 2},
                      BudgetCase{"keepsNothing", 0, 5},
                      // Room for the small picture and its entry, not for the large one's pixels.
                      BudgetCase{"keepsTheSmallOne", 2000, 3}),
    [](const ::testing::TestParamInfo<BudgetCase>& budget) { return std::string(budget.param.name); });

TEST(PictureStore, AFileThatDoesNotDecodeIsReadOnceAndToldAlikeEachTime) {
    fake::TempGameFolder folder;
    folder.addFile("BattleCharSet/bad.png", "\x89PNG\r\n\x1a\n");
    std::string fresh;
    ASSERT_FALSE(decodePictureFile("BattleCharSet/bad.png", fresh));

    PictureStore store;
    Picture loaded = squarePicture(4, 3);
    for (int ask = 0; ask < 2; ++ask) {
        std::string problem;
        EXPECT_EQ(store.picture("BattleCharSet/bad.png", problem), nullptr);
        EXPECT_EQ(problem, fresh);
        problem.clear();
        EXPECT_FALSE(store.loadInto("BattleCharSet/bad.png", loaded, problem));
        EXPECT_EQ(problem, fresh);
        // The picture keeps its size and palette, as after a failed decode.
        EXPECT_EQ(loaded.width, 4);
        EXPECT_EQ(loaded.palette[1].red, 3);
    }
    EXPECT_EQ(store.decodeCount(), 1u);
}

// One relative name in two game folders names two files.
TEST(PictureStore, KeepsEachFileByWhereItIs) {
    fake::TempGameFolder first;
    const Picture one = squarePicture(8, 1);
    const Picture two = squarePicture(8, 2);
    writeSquare("BattleCharSet/hero.png", one);
    writeSquare("other/BattleCharSet/hero.png", two);

    PictureStore store;
    std::string problem;
    const auto fromFirst = store.picture("BattleCharSet/hero.png", problem);
    fs::current_path("other");
    const auto fromOther = store.picture("BattleCharSet/hero.png", problem);
    fs::current_path("..");
    ASSERT_NE(fromFirst, nullptr);
    ASSERT_NE(fromOther, nullptr);
    EXPECT_TRUE(sameDecode(*fromFirst, one));
    EXPECT_TRUE(sameDecode(*fromOther, two));
}

// A preview's hosts share one store: the second host's palette and loads decode nothing more, and
// what the plug-in draws into a loaded image is its own.
TEST(PictureStore, HostsOfOneRunShareItsDecodes) {
    fake::TempGameFolder folder;
    const Picture body = squarePicture(144, 4);
    writeSquare("BattleCharSet/body.png", body);
    GameData game;
    game.battlerSets.push_back(BattlerSetEntry{1, "body", "body", {PoseEntry{"body", 0, 0}}});
    game.battlerSetCount = 1;
    game.heroes.push_back(HeroEntry{1, "Ada", 1});
    game.party[0] = PartyEntry{1, 0, {}};

    const auto store = std::make_shared<PictureStore>();
    for (int run = 0; run < 2; ++run) {
        StandinHost host(game, store);
        EXPECT_EQ(host.partyMember(0)->poseImages[0]->palette[2].red, 4);
        const VestaroHostTable& table = host.table();
        PaletteImage* image = table.createImage(table.context);
        HostString* path = table.makeString(table.context, "BattleCharSet\\body.png", 22);
        table.loadPicture(table.context, image, path, 1);
        table.releaseString(table.context, path);
        ASSERT_EQ(image->width, 144) << "run " << run;
        EXPECT_EQ(std::vector<std::uint8_t>(image->pixels, image->pixels + body.indices.size()), body.indices)
            << "run " << run;
        image->pixels[0] = 99;
        table.destroyImage(table.context, image);
    }
    EXPECT_EQ(store->decodeCount(), 1u);
}

}  // namespace
}  // namespace vestaro::standin
