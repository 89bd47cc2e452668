/*
 * Computes where a hero's parts are from the build's resting skeleton plus one frame's motion.
 * shapeOf gives the build's fixed measures, motionOf the shifts for one frame of one pose row, and
 * figurePose combines the two, scaling hand offsets to the build. Bodies and gear read only the
 * resulting pose, so changing a number here moves every sheet's drawing of that frame together.
 */
#include "figure_pose.h"

namespace vestaro::demo {

namespace {

struct BuildShape {
    Point head;
    int headRadius;
    int shoulderY;
    int hipY;
    int torsoLeft;
    int torsoRight;
    int armWidth;
    int legWidth;
    int armPercent;  // hand offsets are given for the broad build and scaled by this
};

// Any build other than Broad gets the slender skeleton: a smaller head set lower, a narrower
// torso, thinner limbs, and hand reach cut to 85 per cent.
BuildShape shapeOf(Build build) {
    if (build == Build::Broad) {
        return {{22, 9}, 6, 17, 31, 17, 28, 4, 5, 100};
    }
    return {{23, 14}, 5, 20, 33, 19, 27, 3, 4, 85};
}

// What one frame changes in the standing figure.
struct FrameMotion {
    Point body;         // shifts head, torso, shoulders and hands
    Point farHand;      // from the far shoulder
    Point weapon;       // weapon direction
    Point nearHand;     // from the near shoulder
    int frontStep = 0;  // front foot shift
    int backStep = 0;   // back foot shift
    int cloakFlare = 5;
};

// frame must be 0, 1 or 2, because the Attack and Walk tables are indexed by it directly.
// PoseRow::Count yields the default motion: no shifts and a cloak flare of 5.
FrameMotion motionOf(PoseRow row, int frame) {
    switch (row) {
        case PoseRow::Idle:
            return {{0, frame == 1 ? 1 : 0}, {2, 10}, {1, -3}, {-7, 7}, 0, 0, 5};
        case PoseRow::Attack: {
            static constexpr FrameMotion swing[framesPerRow] = {
                {{1, 0}, {3, -10}, {3, -1}, {-3, 9}, 0, 0, 5},
                {{-1, 0}, {-6, -8}, {-3, -2}, {-3, 9}, -2, 1, 7},
                {{-1, 1}, {-9, 3}, {-3, 1}, {-3, 9}, -4, 2, 8},
            };
            return swing[frame];
        }
        case PoseRow::Cast:
            return {{0, 0}, {-12, frame == 1 ? -3 : -2}, {-1, -3}, {-8, 5}, 0, 0, 6};
        case PoseRow::Hurt:
            return {{frame == 0 ? 2 : 3, frame == 0 ? 0 : 1}, {6, -3}, {2, -3}, {-6, 3}, 1, 1, 8};
        case PoseRow::Dead:
            return {{0, 0}, {0, 11}, {0, 1}, {-1, 10}, 0, 0, 4};
        case PoseRow::Victory:
            return {{0, frame == 1 ? -1 : 0}, {4, -8}, {3, -2}, {-5, 8}, 0, 0, 5};
        case PoseRow::Defend:
            return {{0, 3}, {1, 8}, {1, -3}, {-8, 2}, -2, 2, 5};
        case PoseRow::Walk: {
            static constexpr FrameMotion steps[framesPerRow] = {
                {{0, 0}, {1, 10}, {1, -3}, {-6, 8}, -4, 3, 7},
                {{0, 1}, {2, 10}, {1, -3}, {-5, 8}, 0, 0, 6},
                {{0, 0}, {3, 10}, {1, -3}, {-4, 8}, 3, -4, 7},
            };
            return steps[frame];
        }
        case PoseRow::Count:
            break;
    }
    return {};
}

Point scaled(Point offset, int percent) {
    // Rounds half away from zero, because integer division truncates towards zero. At 85 per cent,
    // 10 becomes (850 + 50) / 100 = 9, and -7 becomes (-595 - 50) / 100 = -6.
    const auto scale = [&](int v) { return (v * percent + (v >= 0 ? 50 : -50)) / 100; };
    return {scale(offset.x), scale(offset.y)};
}

}  // namespace

FigurePose figurePose(Build build, PoseRow row, int frame) {
    const BuildShape shape = shapeOf(build);
    const FrameMotion motion = motionOf(row, frame);
    const Point body = motion.body;

    FigurePose pose;
    pose.orientation = row == PoseRow::Dead ? Orientation::Lying : Orientation::Standing;
    pose.groundY = 46;
    pose.head = shape.head + body;
    pose.headRadius = shape.headRadius;
    pose.torsoLeft = shape.torsoLeft + body.x;
    pose.torsoRight = shape.torsoRight + body.x;
    pose.shoulderY = shape.shoulderY + body.y;
    pose.hipY = shape.hipY + body.y;
    // Example, broad idle frame 0: the far shoulder is (26, 19) and the far hand is (26 + 2, 19 +
    // 10) = (28, 29).
    pose.farShoulder = {pose.torsoRight - 2, pose.shoulderY + 2};
    pose.nearShoulder = {pose.torsoLeft + 3, pose.shoulderY + 2};
    pose.farHand = pose.farShoulder + scaled(motion.farHand, shape.armPercent);
    pose.nearHand = pose.nearShoulder + scaled(motion.nearHand, shape.armPercent);
    pose.weaponDirection = motion.weapon;
    pose.frontHip = {pose.torsoLeft + 3, pose.hipY};
    pose.backHip = {pose.torsoRight - 3, pose.hipY};
    // Feet are placed from the unshifted torso, so they stay planted while the body leans or
    // crouches; only the step values move them.
    pose.frontFoot = {shape.torsoLeft + 2 + motion.frontStep, pose.groundY - 1};
    pose.backFoot = {shape.torsoRight - 2 + motion.backStep, pose.groundY - 1};
    pose.armWidth = shape.armWidth;
    pose.legWidth = shape.legWidth;
    pose.cloakFlare = motion.cloakFlare;
    return pose;
}

}  // namespace vestaro::demo
