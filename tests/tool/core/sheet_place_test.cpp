// A sheet name that leads out of the game folder, by its own parts or through a link, is told.
#include "core/sheet_place.h"

#include <gtest/gtest.h>

#include "temp_game_folder.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

// No file is given and the game folder does not exist, so only the name's own parts decide. Both
// separators count, and '..' counts only as a whole part, so "..Knight.." stays in. A climb that
// ends inside is fine, and a drive letter with or without a backslash makes the name rooted.
TEST(SheetWhere, ANameThatClimbsOrStartsAtARootLeadsOut) {
    const struct {
        std::string_view name;
        SheetPlace place;
    } cases[] = {
        {"Body_Knight", SheetPlace::inGame},
        {"Heroes\\Knight", SheetPlace::inGame},
        {"Heroes/Knight", SheetPlace::inGame},
        {"Heroes\\..\\Knight", SheetPlace::inGame},
        {".\\Knight", SheetPlace::inGame},
        {"..Knight..", SheetPlace::inGame},
        {"..\\..\\..\\..\\outside\\secret", SheetPlace::climbsOut},
        {"../../../../outside/secret", SheetPlace::climbsOut},
        {"Heroes\\..\\..\\Title\\logo", SheetPlace::climbsOut},
        {"..", SheetPlace::climbsOut},
        {"\\Windows\\secret", SheetPlace::rooted},
        {"/etc/secret", SheetPlace::rooted},
        {"C:\\secret", SheetPlace::rooted},
        {"C:secret", SheetPlace::rooted},
    };
    // The name is streamed with each failure so the failing case is shown.
    for (const auto& c : cases)
        EXPECT_EQ(sheetWhere(c.name, {}, "/nowhere").place, c.place) << c.name;
}

// Builds a real tree with a game folder holding BattleCharSet and an outside folder beside it, so
// the system must allow symbolic links.
TEST(SheetWhere, AFileBehindALinkOutOfTheGameFolderIsNamed) {
    fake::TempGameFolder folder;
    const fs::path game = folder.path() / "game";
    const fs::path sheets = game / "BattleCharSet";
    fs::create_directories(sheets);
    folder.addFile("outside/secret.png", "x");
    folder.addFile("game/Pictures/title.png", "x");
    folder.addFile("game/BattleCharSet/Knight.png", "x");
    // One file link leads out of the game folder and one leads to another place inside it; only
    // the first is reported.
    fs::create_symlink(folder.path() / "outside" / "secret.png", sheets / "Secret.png");
    fs::create_symlink(game / "Pictures" / "title.png", sheets / "Title.png");
    // A folder link: a file reached through it leads out even though its name has no climb.
    fs::create_directory_symlink(folder.path() / "outside", sheets / "Shared");

    EXPECT_EQ(sheetWhere("Knight", sheets / "Knight.png", game).place, SheetPlace::inGame);
    EXPECT_EQ(sheetWhere("Title", sheets / "Title.png", game).place, SheetPlace::inGame);
    const SheetWhere secret = sheetWhere("Secret", sheets / "Secret.png", game);
    EXPECT_EQ(secret.place, SheetPlace::linkedOutside);
    // target is compared with the canonical path, so any link within the temporary folder itself
    // is followed too.
    EXPECT_EQ(secret.target, fs::canonical(folder.path() / "outside" / "secret.png").string());
    EXPECT_EQ(sheetWhere("Shared\\secret", sheets / "Shared" / "secret.png", game).place,
              SheetPlace::linkedOutside);
    // A game folder reached through a link of its own is still the game folder.
    fs::create_directory_symlink(game, folder.path() / "linked-game");
    // Both the sheet path and the game folder are given through the same link, so the comparison
    // holds only if the link is followed on both sides.
    EXPECT_EQ(sheetWhere("Knight", folder.path() / "linked-game" / "BattleCharSet" / "Knight.png",
                         folder.path() / "linked-game").place,
              SheetPlace::inGame);
}

}  // namespace
}  // namespace vestaro::tool
