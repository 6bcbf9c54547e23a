#include "servo/pulse_conversion.h"

#include <gtest/gtest.h>

#include "servo/calibration.h"

namespace tavrik {
namespace {

const Calibration kDefaults = DefaultCalibration();

TEST(Calibration, DefaultsApplyOnlyTheLeftFrontOffsets) {
  EXPECT_EQ(kDefaults.servo[CoxaIndex(LF)].PWMZero, 1522);
  EXPECT_EQ(kDefaults.servo[FemurIndex(LF)].PWMZero, 1554);
  EXPECT_EQ(kDefaults.servo[kXHead].PWMZero, 1500);  // channel 21's -52 changes nothing
  EXPECT_EQ(kDefaults.OffsetServo[21], -52);
  EXPECT_EQ(kDefaults.OffsetServo[28], 22);
  EXPECT_EQ(kDefaults.OffsetServo[29], 54);
  EXPECT_EQ(kDefaults.OffsetServo[0], 0);
}

TEST(Calibration, SlopesAreSinglePrecisionQuotients) {
  const struct {
    int servo;
    float low;
    float high;
  } cases[] = {
      {CoxaIndex(LF), static_cast<float>(683.0 / -15), static_cast<float>(743.0 / 15)},
      {CoxaIndex(RF), static_cast<float>(716.0 / -15), 40.6f},
      {FemurIndex(RR), static_cast<float>(862.0 / -70), static_cast<float>(922.0 / 135)},
      {TibiaIndex(LR), -12.5f, 10.0f},
      {kTail, -12.5f, 20.0f},
      {kXHead, -14.4f, 14.0f},
      {kLEar, static_cast<float>(700.0 / -90), static_cast<float>(700.0 / 90)},
      {kREar, static_cast<float>(700.0 / -90), static_cast<float>(700.0 / 90)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kDefaults.servo[c.servo].FactorLow, c.low) << kServos[c.servo].name;
    EXPECT_EQ(kDefaults.servo[c.servo].FactorHigh, c.high) << kServos[c.servo].name;
  }
  EXPECT_NEAR(kDefaults.servo[CoxaIndex(LF)].FactorLow, -45.5333, 1e-4);
  EXPECT_NEAR(kDefaults.servo[kLEar].FactorHigh, 7.77778, 1e-5);
}

// One angle on one servo, everything else at 0: the value that goes on the wire.
int16_t Output(int servo, float angle) {
  Pose pose;
  pose.at(servo) = angle;
  return CalculateAllPWM(pose, kDefaults).pwm[servo];
}

TEST(CalculateAllPWM, AllZeroPoseGivesTheZeroPulses) {
  const PulseOutputs out = CalculateAllPWM(Pose{}, kDefaults);
  for (int i = 0; i < kServoCount; ++i) {
    const int16_t expected = i == CoxaIndex(LF) ? 1522 : i == FemurIndex(LF) ? 1554 : 1500;
    EXPECT_EQ(out.pwm[i], expected) << kServos[i].name;
  }
}

TEST(CalculateAllPWM, ConvertsClampsAndMirrors) {
  const struct {
    int servo;
    float angle;
    int16_t expected;
  } cases[] = {
      {CoxaIndex(LF), 10, 2017},   // 2017.33
      {CoxaIndex(LF), -15, 839},   // exactly the minimum at the lowest limit
      {CoxaIndex(LF), 15, 2265},   // exactly the maximum at the highest limit
      {CoxaIndex(RF), 10, 1094},   // 1906 mirrored
      {CoxaIndex(RF), 15, 3000 - 2109},
      {CoxaIndex(RR), 15, 3000 - 1947},
      {FemurIndex(RR), -30, 1869},  // 1130.57 -> 1131, mirrored
      {kTorso, -45, 500},
      {kTail, -80, 2500},           // pulse 500, mirrored
      {kTail, 20, 1100},            // pulse 1900, mirrored
      {kYHead, 45, 800},            // pulse 2200, mirrored
      {TibiaIndex(LF), 120, 2500},  // beyond the limit: 2700 clamped
      {TibiaIndex(LF), -120, 500},
      {kXHead, -5, 1428},
      {kLEar, 90, 2200},
      {kREar, -90, 800},
      {TibiaIndex(LF), 0.25f, 1502},   // 1502.5 rounds to the even 1502
      {TibiaIndex(LF), 0.75f, 1508},   // 1507.5 rounds to the even 1508
      {TibiaIndex(LF), -1.0f, 1488},   // 1487.5 rounds to the even 1488
      {CoxaIndex(LR), 1e9f, 1879},     // far beyond: clamped, no overflow
      {CoxaIndex(LR), -1e9f, 606},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Output(c.servo, c.angle), c.expected) << kServos[c.servo].name << " at " << c.angle;
  }
}

TEST(CalculateAllPWM, EachBranchClampsOnlyAtItsOwnEnd) {
  // A calibration whose pulse falls with the angle: the upper branch may go below the minimum
  // and the lower branch above the maximum, and neither is clamped there.
  Calibration c = kDefaults;
  ServoCalibration& t = c.servo[TibiaIndex(LF)];
  t.FactorHigh = -20;
  t.FactorLow = 20;
  Pose pose;
  pose.TibiaAngle[LF] = 60;  // 1500 - 1200 = 300 < PWMMin 500
  EXPECT_EQ(CalculateAllPWM(pose, c).pwm[TibiaIndex(LF)], 300);
  pose.TibiaAngle[LF] = -60;  // 1500 + 1200 = 2700 > PWMMax 2500
  EXPECT_EQ(CalculateAllPWM(pose, c).pwm[TibiaIndex(LF)], 2700);
}

TEST(CalculateAllPWM, LegsSwitchBranchAtZeroDifferentlyFromOtherServos) {
  // At exactly 0 a leg joint takes the upper branch and the others the lower one; with
  // different zero handling the branches show only through their clamps.
  Calibration c = kDefaults;
  c.servo[CoxaIndex(LF)].PWMMax = 1400;   // upper branch at 0 clamps to 1400
  c.servo[kTorso].PWMMax = 1400;          // torso's lower branch at 0 is not clamped by Max
  c.servo[kTorso].PWMMin = 1600;          // but is by Min
  c.servo[CoxaIndex(LF)].PWMMin = 1600;   // and a leg's upper branch is not
  const PulseOutputs out = CalculateAllPWM(Pose{}, c);
  EXPECT_EQ(out.pwm[CoxaIndex(LF)], 1400);
  EXPECT_EQ(out.pwm[kTorso], 1600);
}

}  // namespace
}  // namespace tavrik
