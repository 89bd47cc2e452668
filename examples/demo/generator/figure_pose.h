// Where the parts of a hero are in one frame of one pose: the skeleton that bodies and gear are
// both drawn on, so that gear always sits where the body is.
#pragma once

#include "cell_pen.h"
#include "shapes.h"

namespace vestaro::demo {

// Heroes of one build share their skeleton, so one gear sheet fits all of them.
enum class Build { Broad, Slender };

// The rows of every demo sheet, top to bottom. Each row holds three frames of 48 x 48.
enum class PoseRow { Idle, Attack, Cast, Hurt, Dead, Victory, Defend, Walk, Count };

inline constexpr int poseRowCount = static_cast<int>(PoseRow::Count);
inline constexpr int framesPerRow = 3;

// Figures face left, towards the enemies. The far arm holds the weapon, the near arm the shield.
struct FigurePose {
    Orientation orientation = Orientation::Standing;
    Point head;
    int headRadius = 0;
    int torsoLeft = 0;
    int torsoRight = 0;
    int shoulderY = 0;
    int hipY = 0;
    int groundY = 0;
    Point farShoulder;
    Point farHand;
    Point weaponDirection;  // from the far hand towards the blade's tip or the staff's head
    Point nearShoulder;
    Point nearHand;
    Point frontHip;
    Point frontFoot;
    Point backHip;
    Point backFoot;
    int armWidth = 0;
    int legWidth = 0;
    int cloakFlare = 0;  // how far a cloak blows out behind the back
};

FigurePose figurePose(Build build, PoseRow row, int frame);

}  // namespace vestaro::demo
