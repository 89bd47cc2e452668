/*
 * Paints each piece of gear for one frame, placed only from the FigurePose, so it lands where the
 * same build's body sheet has that part. Each function paints back to front and then outlines its
 * own shapes. Weapons are laid out as distances from the far hand along weaponDirection, and
 * shields are centred on the near hand.
 */
#include "gear_art.h"

namespace vestaro::demo {

namespace {

Point midpoint(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// A crossbar through `centre`, square to the weapon, `half` pixels to each side.
void crossbar(CellPen& pen, Point centre, Point direction, int half, Ink ink) {
    const Point across = perpendicular(direction);
    pen.stroke(along(centre, across, half), along(centre, across, -half), 2, ink);
}

}  // namespace

void drawCloak(CellPen& pen, const FigurePose& pose, Ink cloth, Ink fold) {
    // The hem is 4 above the ground. The back corner blows out by cloakFlare, which is 4 when dead
    // and 8 when hurt or in the last attack frame, while the front corner stays at torsoLeft + 4.
    const int hem = pose.groundY - 4;
    pen.polygon(Polygon{{pose.torsoLeft + 1, pose.shoulderY - 1},
                        {pose.torsoRight + 1, pose.shoulderY - 1},
                        {pose.torsoRight + pose.cloakFlare, hem},
                        {pose.torsoLeft + 4, hem}},
                cloth);
    pen.stroke({pose.torsoRight, pose.shoulderY + 4}, {pose.torsoRight + pose.cloakFlare - 2, hem - 1}, 2,
               fold);
    pen.outline(Ink::Outline);
}

void drawPlateArmour(CellPen& pen, const FigurePose& pose) {
    const int left = pose.torsoLeft - 1;
    const int right = pose.torsoRight + 1;
    // The plate is one pixel wider than the torso on each side. It has a darker strip down the
    // back and a highlight on the front of the chest.
    pen.rect({left, pose.shoulderY}, {right, pose.hipY}, Ink::SteelMid);
    pen.rect({right - 2, pose.shoulderY + 1}, {right, pose.hipY}, Ink::SteelDark);
    pen.ellipse({pose.torsoLeft + 3, pose.shoulderY + 5}, 2, 3, Ink::SteelLight);
    // The skirt below the hips is painted before the gold hip line, so the line stays on top.
    pen.rect({left, pose.hipY + 1}, {right, pose.hipY + 4}, Ink::SteelDark);
    pen.rect({left, pose.hipY}, {right, pose.hipY}, Ink::Gold);
    // Greave on the front leg, vambrace and pauldron on the near arm.
    pen.stroke(midpoint(pose.frontHip, pose.frontFoot), pose.frontFoot + Point{0, -2}, pose.legWidth + 1,
               Ink::SteelMid);
    // The greave stops 2 above the foot so the boot stays in sight. Like this upper-arm piece, it
    // is one pixel wider than the limb it covers.
    pen.stroke(pose.nearShoulder, midpoint(pose.nearShoulder, pose.nearHand), pose.armWidth + 1,
               Ink::SteelMid);
    pen.ellipse(pose.nearShoulder + Point{0, -1}, 4, 3, Ink::SteelLight);
    pen.outline(Ink::Outline);
}

void drawChainMail(CellPen& pen, const FigurePose& pose) {
    const Point topLeft{pose.torsoLeft - 1, pose.shoulderY};
    const Point bottomRight{pose.torsoRight + 1, pose.hipY + 5};
    pen.rect(topLeft, bottomRight, Ink::SteelDark);
    // Every other pixel of the dark base turns mid steel by the parity of x + y in figure
    // coordinates; a negative odd sum gives -1, not 0, so it still counts as odd.
    pen.fillWhere([&](Point p) { return insideRect(p, topLeft, bottomRight) && (p.x + p.y) % 2 == 0; },
                  Ink::SteelMid);
    pen.rect({pose.torsoLeft - 1, pose.hipY - 1}, {pose.torsoRight + 1, pose.hipY}, Ink::Leather);
    pen.stroke(pose.nearShoulder, midpoint(pose.nearShoulder, pose.nearHand), pose.armWidth + 1,
               Ink::SteelMid);
    pen.outline(Ink::Outline);
}

void drawLeatherVest(CellPen& pen, const FigurePose& pose) {
    pen.rect({pose.torsoLeft, pose.shoulderY + 1}, {pose.torsoRight, pose.hipY + 1}, Ink::Leather);
    pen.rect({pose.torsoRight - 2, pose.shoulderY + 1}, {pose.torsoRight, pose.hipY + 1}, Ink::LeatherShade);
    pen.rect({pose.torsoLeft + 3, pose.shoulderY + 3}, {pose.torsoLeft + 3, pose.hipY - 1},
             Ink::LeatherShade);
    pen.ellipse(pose.nearShoulder, 3, 2, Ink::LeatherShade);
    pen.outline(Ink::Outline);
}

void drawSteelHelm(CellPen& pen, const FigurePose& pose) {
    const Point head = pose.head;
    const int r = pose.headRadius;
    // A crest swept back, a dome down to the brow, a guard over the neck and one over the nose.
    pen.ellipse(head + Point{r, -r + 1}, 3, 2, Ink::PlumeRed);
    pen.rect(head + Point{1, -2}, head + Point{r + 1, r - 1}, Ink::SteelMid);
    pen.fillWhere(
        [&](Point p) {
            return insideEllipse(p, head + Point{0, -1}, r + 1, r + 1) && p.y <= head.y - 2;
        },
        Ink::SteelMid);
    pen.ellipse(head + Point{-2, -r + 1}, 2, 1, Ink::SteelLight);
    pen.rect(head + Point{-r - 1, -2}, head + Point{r + 1, -2}, Ink::SteelDark);
    pen.stroke(head + Point{-r, -2}, head + Point{-r, 1}, 2, Ink::SteelMid);
    pen.outline(Ink::Outline);
}

void drawPointedHat(CellPen& pen, const FigurePose& pose) {
    const Point head = pose.head;
    const int r = pose.headRadius;
    // Slender example: head (23, 14) and radius 5 give a brim at y 10 and a cone from (19, 10) to
    // (27, 10) with its tip at (29, 1), leaning back. The gold band fills the cone's rows 7 and 8.
    const int brim = head.y - 4;
    const Polygon cone{{head.x - r + 1, brim}, {head.x + r - 1, brim}, {head.x + 6, brim - 9}};
    pen.polygon(cone, Ink::HatBlue);
    pen.fillWhere([&](Point p) { return cone.contains(p) && p.y >= brim - 3 && p.y <= brim - 2; }, Ink::Gold);
    pen.ellipse({head.x, brim}, r + 4, 1, Ink::HatBlue);
    pen.outline(Ink::Outline);
}

void drawHood(CellPen& pen, const FigurePose& pose) {
    const Point head = pose.head;
    const int r = pose.headRadius;
    pen.polygon(Polygon{head + Point{-2, r - 1},
                        head + Point{r + 2, 0},
                        {pose.torsoRight + 2, pose.shoulderY + 5},
                        {pose.torsoLeft - 1, pose.shoulderY + 5}},
                Ink::HoodGrey);
    // A ring: the large disc around the head minus a face opening shifted forward and down, so the
    // face stays bare.
    pen.fillWhere(
        [&](Point p) {
            return insideEllipse(p, head + Point{1, -1}, r + 2, r + 2) &&
                   !insideEllipse(p, head + Point{-2, 1}, r - 1, r);
        },
        Ink::HoodGrey);
    pen.fillWhere(
        [&](Point p) {
            return insideEllipse(p, head + Point{1, -1}, r + 2, r + 2) && p.x >= head.x + 3;
        },
        Ink::HoodGreyShade);
    pen.outline(Ink::Outline);
}

void drawLongSword(CellPen& pen, const FigurePose& pose) {
    const Point hand = pose.farHand;
    const Point dir = pose.weaponDirection;
    // The blade runs from 4 to 18 along the direction, with a one-pixel fuller from 5 to 16 inside
    // it. The guard sits at 3 and a pommel at -3, and the grip between them is left unpainted.
    pen.stroke(along(hand, dir, 4), along(hand, dir, 18), 3, Ink::SteelLight);
    pen.stroke(along(hand, dir, 5), along(hand, dir, 16), 1, Ink::SteelMid);
    crossbar(pen, along(hand, dir, 3), dir, 4, Ink::Gold);
    pen.ellipse(along(hand, dir, -3), 1, 1, Ink::Gold);
    pen.outline(Ink::Outline);
}

void drawMace(CellPen& pen, const FigurePose& pose) {
    const Point hand = pose.farHand;
    const Point dir = pose.weaponDirection;
    // The haft runs from 3 to 10; at 12 a crossbar of flanges lies under a steel ball of radius 3,
    // with a highlight up and to the left.
    pen.stroke(along(hand, dir, 3), along(hand, dir, 10), 2, Ink::Wood);
    const Point head = along(hand, dir, 12);
    crossbar(pen, head, dir, 4, Ink::SteelDark);
    pen.ellipse(head, 3, 3, Ink::SteelMid);
    pen.ellipse(head + Point{-1, -1}, 1, 1, Ink::SteelLight);
    pen.outline(Ink::Outline);
}

void drawStaff(CellPen& pen, const FigurePose& pose) {
    const Point hand = pose.farHand;
    const Point dir = pose.weaponDirection;
    // Two pieces, so the hand that grips the staff stays in sight.
    pen.stroke(along(hand, dir, -11), along(hand, dir, -3), 2, Ink::Wood);
    // The gap from -3 to 3 is where the hand is. A gold collar at 13 and a gem centred at 16 cap
    // the upper piece.
    pen.stroke(along(hand, dir, 3), along(hand, dir, 13), 2, Ink::Wood);
    crossbar(pen, along(hand, dir, 13), dir, 2, Ink::Gold);
    const Point gem = along(hand, dir, 16);
    pen.ellipse(gem, 2, 3, Ink::GemBlue);
    pen.ellipse(gem + Point{-1, -1}, 0, 0, Ink::GemLight);
    pen.outline(Ink::Outline);
}

void drawDagger(CellPen& pen, const FigurePose& pose) {
    const Point hand = pose.farHand;
    const Point dir = pose.weaponDirection;
    pen.stroke(along(hand, dir, 4), along(hand, dir, 10), 2, Ink::SteelLight);
    crossbar(pen, along(hand, dir, 3), dir, 2, Ink::Gold);
    pen.outline(Ink::Outline);
}

void drawKiteShield(CellPen& pen, const FigurePose& pose) {
    const Point h = pose.nearHand;
    pen.polygon(
        Polygon{h + Point{-5, -8}, h + Point{5, -8}, h + Point{5, 2}, h + Point{0, 10}, h + Point{-5, 2}},
        Ink::Gold);
    // The blue face is the gold shape shrunk by one pixel, so a one-pixel gold rim shows, two
    // pixels deep at the point (gold reaches 10 below the hand, blue 8).
    pen.polygon(
        Polygon{h + Point{-4, -7}, h + Point{4, -7}, h + Point{4, 2}, h + Point{0, 8}, h + Point{-4, 2}},
        Ink::ShieldBlue);
    pen.rect(h + Point{0, -6}, h + Point{0, 5}, Ink::Gold);
    pen.rect(h + Point{-3, -3}, h + Point{3, -3}, Ink::Gold);
    pen.outline(Ink::Outline);
}

void drawRoundShield(CellPen& pen, const FigurePose& pose) {
    const Point h = pose.nearHand;
    pen.ellipse(h, 6, 7, Ink::SteelMid);
    pen.ellipse(h, 5, 6, Ink::Wood);
    // Plank lines fall on the columns where p.x - h.x is -3, 0 or 3. Adding 6 keeps the left
    // operand positive across the wood's span of -5 to 5, so % never gives a negative remainder.
    pen.fillWhere([&](Point p) { return insideEllipse(p, h, 5, 6) && (p.x - h.x + 6) % 3 == 0; },
                  Ink::WoodShade);
    pen.ellipse(h, 2, 2, Ink::SteelLight);
    pen.outline(Ink::Outline);
}

}  // namespace vestaro::demo
