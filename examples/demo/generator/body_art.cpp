/*
 * Paints one frame of a hero's bare body in back-to-front order: the far arm, then a robe or a
 * tunic with legs, then the head and hair, then the near arm, and last a one-pixel outline around
 * all of it. Every helper places its shapes from the FigurePose alone, so one piece of code serves
 * both builds, every pose row and the lying frames.
 */
#include "body_art.h"

namespace vestaro::demo {

namespace {

// The boot reaches further left, the way the figure faces: with legWidth 5 it spans foot.x - 4 to
// foot.x + 2 and foot.y - 2 to foot.y + 1. It is painted after the leg, so it covers the stroke's
// end.
void drawLeg(CellPen& pen, const FigurePose& pose, Point hip, Point foot, Ink ink) {
    pen.stroke(hip, foot, pose.legWidth, ink);
    pen.rect(foot + Point{-pose.legWidth / 2 - 2, -2}, foot + Point{pose.legWidth / 2, 1}, Ink::Boots);
}

void drawArm(CellPen& pen, const FigurePose& pose, Point shoulder, Point hand, Ink sleeve) {
    pen.stroke(shoulder, hand, pose.armWidth, sleeve);
    pen.ellipse(hand, pose.armWidth / 2 + 1, pose.armWidth / 2 + 1, Ink::Skin);
}

void drawRobe(CellPen& pen, const FigurePose& pose, const BodyLook& look) {
    const Point footLeft{pose.torsoLeft - 3, pose.groundY - 2};
    const Point footRight{pose.torsoRight + 3, pose.groundY - 2};
    // Boots go down first, so the robe, whose hem ends at groundY - 2, covers their tops and only
    // their soles show below it; no legs are drawn.
    pen.rect(pose.frontFoot + Point{-3, -2}, pose.frontFoot + Point{1, 1}, Ink::Boots);
    pen.rect(pose.backFoot + Point{-3, -2}, pose.backFoot + Point{1, 1}, Ink::Boots);
    pen.polygon(
        Polygon{{pose.torsoLeft, pose.shoulderY}, {pose.torsoRight + 1, pose.shoulderY}, footRight, footLeft},
        look.clothes);
    // A fold down the back of the robe.
    pen.polygon(Polygon{{pose.torsoRight - 2, pose.shoulderY + 3},
                        {pose.torsoRight + 1, pose.shoulderY + 3},
                        footRight,
                        {pose.torsoRight - 1, pose.groundY - 2}},
                look.clothesShade);
    pen.rect({pose.torsoLeft, pose.hipY - 1}, {pose.torsoRight, pose.hipY}, Ink::Gold);
}

void drawTunic(CellPen& pen, const FigurePose& pose, const BodyLook& look) {
    // The back leg is painted before the torso and the front leg after it, so the tunic hides the
    // top of the back leg and the front leg lies over the tunic's hem.
    drawLeg(pen, pose, pose.backHip, pose.backFoot, Ink::Boots);
    pen.rect({pose.torsoLeft, pose.shoulderY}, {pose.torsoRight, pose.hipY + 2}, look.clothes);
    pen.rect({pose.torsoRight - 2, pose.shoulderY + 2}, {pose.torsoRight, pose.hipY + 2}, look.clothesShade);
    pen.rect({pose.torsoLeft, pose.hipY - 1}, {pose.torsoRight, pose.hipY}, Ink::Leather);
    drawLeg(pen, pose, pose.frontHip, pose.frontFoot, Ink::Trousers);
}

void drawHead(CellPen& pen, const FigurePose& pose, const BodyLook& look) {
    const Point head = pose.head;
    const int r = pose.headRadius;
    pen.rect(head + Point{-1, r - 2}, head + Point{2, r + 2}, Ink::SkinShade);  // neck
    // Long hair hangs behind the head, so it is painted before the face disc covers its front
    // part.
    if (look.hairStyle == HairStyle::Long) {
        pen.polygon(Polygon{head + Point{-1, -r}, head + Point{r + 1, -r + 1}, head + Point{r + 3, r + 6},
                            head + Point{1, r + 6}},
                    look.hair);
    }
    pen.ellipse(head, r, r, Ink::Skin);
    switch (look.hairStyle) {
        case HairStyle::Short:
        case HairStyle::Long:
            // Hair fills a cap over the upper part of the head and the back of the head from
            // head.x + 2 on; the face side, at lower x, stays skin.
            pen.fillWhere(
                [&](Point p) {
                    const bool cap = insideEllipse(p, head + Point{1, -1}, r + 1, r) && p.y <= head.y - r / 2;
                    const bool back =
                        insideEllipse(p, head, r + 1, r + 1) && p.x >= head.x + 2 && p.y <= head.y + 2;
                    return cap || back;
                },
                look.hair);
            break;
        // The beard style has a slightly smaller back patch and adds a disc of radius 3 below the
        // chin on the face side, limited to rows from head.y + 3 down.
        case HairStyle::Bearded:
            pen.fillWhere(
                [&](Point p) {
                    const bool cap = insideEllipse(p, head + Point{1, -1}, r + 1, r) && p.y <= head.y - r / 2;
                    const bool back =
                        insideEllipse(p, head, r + 1, r + 1) && p.x >= head.x + 3 && p.y <= head.y + 1;
                    const bool beard = insideEllipse(p, head + Point{-2, r - 2}, 3, 3) && p.y >= head.y + 3;
                    return cap || back || beard;
                },
                look.hair);
            break;
    }
    pen.rect(head + Point{-r + 2, 0}, head + Point{-r + 2, 1}, Ink::Outline);  // the eye, looking left
    pen.rect(head + Point{-r - 1, 2}, head + Point{-r, 2}, Ink::Skin);         // the nose
}

}  // namespace

void drawBody(CellPen& pen, const FigurePose& pose, const BodyLook& look) {
    // Anything painted later covers what came before, so the near arm lies over head and body, and
    // the outline, taken last, surrounds the whole figure.
    drawArm(pen, pose, pose.farShoulder, pose.farHand, look.clothesShade);
    if (look.robe) {
        drawRobe(pen, pose, look);
    } else {
        drawTunic(pen, pose, look);
    }
    drawHead(pen, pose, look);
    drawArm(pen, pose, pose.nearShoulder, pose.nearHand, look.clothes);
    pen.outline(Ink::Outline);
}

}  // namespace vestaro::demo
