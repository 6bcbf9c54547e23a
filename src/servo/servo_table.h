#pragma once
// Every fact about the 18 servos, written once. Code loops over this table.

#include <array>
#include <cstdint>

namespace tavrik {

inline constexpr int kServoCount = 18;
inline constexpr int kLegCount = 4;
inline constexpr int kNoChannel = -1;

enum Leg : int { LF = 0, RF = 1, RR = 2, LR = 3 };
inline constexpr std::array<const char*, kLegCount> kLegNames = {"LF", "RF", "RR", "LR"};
enum class JointKind { Coxa, Femur, Tibia, Torso, Tail, XHead, YHead, LEar, REar };

struct ServoFact {
  const char* name;        // what a person calls it, also the step list column ("LF coxa")
  const char* slider;      // object name of the main window's slider ("HScroll7_0")
  JointKind kind;
  int leg;                 // 0..3 for leg joints, -1 otherwise
  int channel;             // controller channel, kNoChannel for the ears
  bool mirrored;           // sent as 3000 - pulse
  int16_t pwmMin;
  int16_t pwmZeroBase;     // pulse at 0 before the offset table
  int zeroOffsetChannel;   // entry of OffsetServo added to the zero pulse, -1 for none
  int16_t pwmMax;
  int16_t limitMin;        // degrees, also the slider's Min
  int16_t limitMax;        // degrees, also the slider's Max

  constexpr bool IsLegJoint() const { return leg >= 0; }
};

// In logical (Pose) order: LF, RF, RR, LR coxa/femur/tibia, torso, tail, X head, Y head, L ear, R ear.
inline constexpr std::array<ServoFact, kServoCount> kServos = {{
    {"LF coxa", "HScroll7_0", JointKind::Coxa, LF, 28, false, 839, 1500, 28, 2265, -15, 15},
    {"LF femur", "HScroll3_0", JointKind::Femur, LF, 29, false, 605, 1500, 29, 2413, -70, 135},
    {"LF tibia", "HScroll4_0", JointKind::Tibia, LF, 30, false, 500, 1500, -1, 2500, -80, 100},
    {"RF coxa", "HScroll7_1", JointKind::Coxa, RF, 25, true, 784, 1500, -1, 2109, -15, 15},
    {"RF femur", "HScroll3_1", JointKind::Femur, RF, 27, true, 620, 1500, -1, 2500, -70, 135},
    {"RF tibia", "HScroll4_1", JointKind::Tibia, RF, 26, true, 500, 1500, -1, 2500, -80, 100},
    {"RR coxa", "HScroll7_2", JointKind::Coxa, RR, 8, true, 646, 1500, -1, 1947, -15, 15},
    {"RR femur", "HScroll3_2", JointKind::Femur, RR, 7, true, 638, 1500, -1, 2422, -70, 135},
    {"RR tibia", "HScroll4_2", JointKind::Tibia, RR, 5, true, 500, 1500, -1, 2500, -80, 100},
    {"LR coxa", "HScroll7_3", JointKind::Coxa, LR, 4, false, 606, 1500, -1, 1879, -15, 15},
    {"LR femur", "HScroll3_3", JointKind::Femur, LR, 6, false, 570, 1500, -1, 2386, -70, 135},
    {"LR tibia", "HScroll4_3", JointKind::Tibia, LR, 9, false, 500, 1500, -1, 2500, -80, 100},
    {"Torso", "VScroll4", JointKind::Torso, -1, 23, false, 500, 1500, -1, 2500, -45, 45},
    {"Tail", "VScroll5", JointKind::Tail, -1, 24, true, 500, 1500, -1, 2500, -80, 50},
    {"X Head", "HScroll6", JointKind::XHead, -1, 21, false, 780, 1500, -1, 2200, -50, 50},
    {"Y Head", "VScroll1", JointKind::YHead, -1, 22, true, 780, 1500, -1, 2200, -15, 45},
    {"L Ear", "VScroll2", JointKind::LEar, -1, kNoChannel, false, 800, 1500, -1, 2200, -90, 90},
    {"R Ear", "VScroll3", JointKind::REar, -1, kNoChannel, false, 800, 1500, -1, 2200, -90, 90},
}};

// Logical index of a leg joint: coxa 3*leg, femur 3*leg+1, tibia 3*leg+2.
constexpr int CoxaIndex(int leg) { return 3 * leg; }
constexpr int FemurIndex(int leg) { return 3 * leg + 1; }
constexpr int TibiaIndex(int leg) { return 3 * leg + 2; }
inline constexpr int kTorso = 12, kTail = 13, kXHead = 14, kYHead = 15, kLEar = 16, kREar = 17;

// Logical indices in the order the group move sends them (the ears are not sent).
inline constexpr std::array<int, 16> kGroupMoveOrder = {
    CoxaIndex(LF), FemurIndex(LF), TibiaIndex(LF), CoxaIndex(LR), FemurIndex(LR), TibiaIndex(LR),
    CoxaIndex(RF), FemurIndex(RF), TibiaIndex(RF), CoxaIndex(RR), FemurIndex(RR), TibiaIndex(RR),
    kYHead, kTorso, kXHead, kTail};

// Non-zero entries of the servo offset table, by controller channel.
inline constexpr int kChannelCount = 32;
struct ChannelOffset {
  int channel;
  int16_t microseconds;
};
inline constexpr std::array<ChannelOffset, 3> kDefaultOffsets = {{{21, -52}, {28, 22}, {29, 54}}};

}  // namespace tavrik
