#pragma once
// Where the pose editor's controls sit in the main window, in twips. The schematic's own
// coordinates are in schematic.h; everything here is placed around them, inside the editor region.

#include <array>

#include "common/twips.h"
#include "servo/servo_table.h"

namespace tavrik::editor_layout {

// The leg groups sit like the legs of the robot seen from above, head towards the bottom of the
// window: RR top left, LR top right, RF bottom left, LF bottom right. By leg index LF, RF, RR, LR.
inline constexpr std::array<TwipsRect, kLegCount> kLegGroups = {
    {{4560, 1830, 1740, 1710}, {60, 1830, 1890, 1710}, {60, 60, 1890, 1710}, {4560, 60, 1740, 1710}}};
// Inside a group, one row per joint (coxa, femur, tibia): caption above, slider and value box below.
inline constexpr int kJointPitch = 570;
inline constexpr int kJointCaptionHeight = 240;
inline constexpr int kJointSliderTop = 270;
inline constexpr int kJointBoxTop = 255;
inline constexpr int kSliderThickness = 255;
inline constexpr int kBoxWidth = 480;
inline constexpr int kBoxHeight = 285;
inline constexpr int kBoxGap = 45;

// The leg names at the outer edge of their panels (rear above, front below). By leg index.
inline constexpr std::array<TwipsRect, kLegCount> kLegNameRects = {
    {{4125, 3420, 360, 240}, {2010, 3420, 360, 240}, {2010, 0, 360, 240}, {4125, 0, 360, 240}}};

// The head group seen from the front: R ear left of the head, X head under it, Y head right of it,
// L ear further right; torso and tail on either side of the torso lines.
struct BodyControl {
  int logical;
  TwipsRect slider;
  TwipsRect box;
  const char* caption;  // nullptr: none
  TwipsRect captionRect;
};
inline constexpr std::array<BodyControl, 6> kBodyControls = {{
    {kTorso, {8715, 1080, 255, 1200}, {8632, 2430, 420, 285}, "Torso:", {8715, 780, 600, 240}},
    {kTail, {9555, 1080, 255, 1200}, {9472, 2430, 420, 285}, "Tail:", {9555, 780, 450, 240}},
    {kXHead, {6840, 2130, 1050, 255}, {7155, 2430, 420, 285}, nullptr, {}},
    {kYHead, {8070, 1080, 255, 1200}, {7987, 2430, 420, 285}, nullptr, {}},
    {kLEar, {8400, 660, 255, 1620}, {8317, 330, 420, 285}, "L ear", {8287, 60, 480, 240}},
    {kREar, {6420, 660, 255, 1620}, {6337, 330, 420, 285}, "R ear", {6307, 60, 480, 240}},
}};

// The drawing pad with the CoG sliders on two sides of it.
inline constexpr TwipsRect kCogCaption{10995, 90, 600, 240};
inline constexpr TwipsRect kPad{10995, 390, 3015, 3150};
inline constexpr TwipsRect kHCoG{10995, 3600, 3015, 255};
inline constexpr TwipsRect kVCoG{14070, 390, 255, 3150};

// Arrow and page step boxes under the legs.
inline constexpr TwipsRect kStepCaption{60, 3720, 1110, 285};
inline constexpr TwipsRect kStepBox{1200, 3720, 480, 285};
inline constexpr TwipsRect kScrollCaption{1860, 3720, 1650, 285};
inline constexpr TwipsRect kScrollBox{3540, 3720, 480, 285};

// Two rows of command buttons: the swaps and "Reset" above, the copies and "Demo" below.
inline constexpr TwipsRect kFirstButton{60, 4140, 1290, 375};
inline constexpr int kButtonPitchX = 1350;
inline constexpr int kButtonPitchY = 450;
// {row, column} of Command1..Command12.
inline constexpr std::array<std::array<int, 2>, 12> kCommandCells = {
    {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {0, 5}, {1, 1}, {1, 2}, {1, 3}, {0, 4}, {1, 4}, {1, 5}}};

}  // namespace tavrik::editor_layout
