/*
 * Renders every demo sheet from a list of recipes. Each recipe names a sheet, picks the build
 * whose skeleton it uses, and gives a drawing that paints one frame from a FigurePose. drawSheet
 * walks the eight pose rows and three frames, gives each frame its own CellPen and pose, and packs
 * the canvas and the shared palette into a Picture.
 */
#include "demo_sheets.h"

#include <functional>

#include "body_art.h"
#include "cell_pen.h"
#include "demo_palette.h"
#include "figure_pose.h"
#include "gear_art.h"
#include "sheet_canvas.h"

namespace vestaro::demo {

namespace {

using Drawing = std::function<void(CellPen&, const FigurePose&)>;

struct SheetRecipe {
    const char* name;
    Build build;
    Drawing draw;
};

// The look is captured by value, so the drawing stays valid after the argument is gone; cloak does
// the same with its two inks.
Drawing body(BodyLook look) {
    return [look](CellPen& pen, const FigurePose& pose) { drawBody(pen, pose, look); };
}

Drawing cloak(Ink cloth, Ink fold) {
    return [cloth, fold](CellPen& pen, const FigurePose& pose) { drawCloak(pen, pose, cloth, fold); };
}

// Body sheets paint a whole bare hero. Every other sheet paints one piece of gear on the skeleton
// of the build named by its prefix, which is why the staff appears once for each build.
std::vector<SheetRecipe> recipes() {
    return {
        {"Body_Knight", Build::Broad,
         body({Ink::HairBrown, HairStyle::Short, Ink::TunicRed, Ink::TunicRedShade, false})},
        {"Body_Mage", Build::Slender,
         body({Ink::HairBlond, HairStyle::Long, Ink::RobeBlue, Ink::RobeBlueShade, true})},
        {"Body_Rogue", Build::Slender,
         body({Ink::HairBlack, HairStyle::Short, Ink::TunicGreen, Ink::TunicGreenShade, false})},
        {"Body_Cleric", Build::Broad,
         body({Ink::HairGrey, HairStyle::Bearded, Ink::RobeWhite, Ink::RobeWhiteShade, true})},
        {"Broad_RedCloak", Build::Broad, cloak(Ink::CloakRed, Ink::CloakRedShade)},
        {"Broad_SteelPlate", Build::Broad, drawPlateArmour},
        {"Broad_ChainMail", Build::Broad, drawChainMail},
        {"Broad_SteelHelm", Build::Broad, drawSteelHelm},
        {"Broad_LongSword", Build::Broad, drawLongSword},
        {"Broad_Mace", Build::Broad, drawMace},
        {"Broad_KiteShield", Build::Broad, drawKiteShield},
        {"Broad_RoundShield", Build::Broad, drawRoundShield},
        {"Broad_Staff", Build::Broad, drawStaff},
        {"Slender_VioletCape", Build::Slender, cloak(Ink::CapeViolet, Ink::CapeVioletShade)},
        {"Slender_LeatherVest", Build::Slender, drawLeatherVest},
        {"Slender_PointedHat", Build::Slender, drawPointedHat},
        {"Slender_Hood", Build::Slender, drawHood},
        {"Slender_Staff", Build::Slender, drawStaff},
        {"Slender_Dagger", Build::Slender, drawDagger},
    };
}

standin::Picture drawSheet(const SheetRecipe& recipe) {
    // The canvas is 3 x 48 = 144 pixels wide and 8 x 48 = 384 high. Frame f of row r starts at (48
    // f, 48 r), and the dead row's pose turns its pen to Lying.
    SheetCanvas canvas(framesPerRow * frameSize, poseRowCount * frameSize);
    for (int row = 0; row < poseRowCount; ++row) {
        for (int frame = 0; frame < framesPerRow; ++frame) {
            const FigurePose pose = figurePose(recipe.build, static_cast<PoseRow>(row), frame);
            CellPen pen(canvas, frame * frameSize, row * frameSize, pose.orientation);
            recipe.draw(pen, pose);
        }
    }
    standin::Picture picture;
    picture.width = canvas.width();
    picture.height = canvas.height();
    picture.indices = canvas.indices();
    picture.palette = demoPalette();
    // The count of named colours, 38; the array itself keeps all VESTARO_PALETTE_SIZE slots.
    picture.paletteSize = demoPaletteSize;
    return picture;
}

}  // namespace

// Each call draws every sheet again, in recipe order.
std::vector<DemoSheet> makeDemoSheets() {
    std::vector<DemoSheet> sheets;
    for (const SheetRecipe& recipe : recipes()) {
        sheets.push_back({recipe.name, drawSheet(recipe)});
    }
    return sheets;
}

}  // namespace vestaro::demo
