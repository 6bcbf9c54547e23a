/*
 * Follows a calibration from the text of a settings file to the pulses sent to the servos.
 * ReadCalibration takes a key per servo and field, falls back to the built-in value where one is
 * missing or bad, and derives the slopes. CheckCalibrationRow judges a row of five numbers:
 * lowest, zero and highest pulse, then lowest and highest angle. The random test at the end
 * applies that same check to what the reader returns.
 */
#include "servo/calibration_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "servo/pulse_conversion.h"

namespace tavrik {
namespace {

using F = CalibrationField;
using R = CalibrationRule;

// The slopes are compared exactly, so a calibration read back must yield the very same floats. A
// NaN slope would count as a difference even against itself.
bool SameRows(const Calibration& a, const Calibration& b) {
  for (int i = 0; i < kServoCount; ++i) {
    const ServoCalibration &x = a.servo[i], &y = b.servo[i];
    if (RowOf(x) != RowOf(y) || x.FactorLow != y.FactorLow || x.FactorHigh != y.FactorHigh) return false;
  }
  return true;
}

TEST(CalibrationRules, EachBrokenRuleIsNamedOnTheFieldsItConcerns) {
  // Pulses must lie in 500..2500 and rise strictly; the lowest angle must be negative and the
  // highest positive, both within 16 bits. A broken order marks both pulses of the pair: 2400
  // above 2300 marks zero and max, while 2000, 1500, 1000 breaks both pairs and marks all three.
  const struct {
    const char* what;
    CalibrationRow row;
    CalibrationFaults faults;
  } cases[] = {
      {"usual", {839, 1522, 2265, -15, 15}, {R::Ok, R::Ok, R::Ok, R::Ok, R::Ok}},
      {"at the pulse ends", {500, 501, 2500, -1, 1}, {R::Ok, R::Ok, R::Ok, R::Ok, R::Ok}},
      {"no number", {std::nullopt, 1500, 2500, -15, std::nullopt}, {R::NotANumber, R::Ok, R::Ok, R::Ok, R::NotANumber}},
      {"pulse below", {499, 1500, 2500, -15, 15}, {R::PulseRange, R::Ok, R::Ok, R::Ok, R::Ok}},
      {"pulse above", {500, 1500, 2501, -15, 15}, {R::Ok, R::Ok, R::PulseRange, R::Ok, R::Ok}},
      {"min at zero", {1500, 1500, 2500, -15, 15}, {R::PulseOrder, R::PulseOrder, R::Ok, R::Ok, R::Ok}},
      {"zero above max", {500, 2400, 2300, -15, 15}, {R::Ok, R::PulseOrder, R::PulseOrder, R::Ok, R::Ok}},
      {"reversed", {2000, 1500, 1000, -15, 15}, {R::PulseOrder, R::PulseOrder, R::PulseOrder, R::Ok, R::Ok}},
      // An out-of-range pulse is named for its range, and no order is judged against it.
      {"range before order", {2600, 1500, 2500, -15, 15}, {R::PulseRange, R::Ok, R::Ok, R::Ok, R::Ok}},
      {"angle min zero", {500, 1500, 2500, 0, 15}, {R::Ok, R::Ok, R::Ok, R::AngleMin, R::Ok}},
      {"angle max zero", {500, 1500, 2500, -15, 0}, {R::Ok, R::Ok, R::Ok, R::Ok, R::AngleMax}},
      {"angles swapped", {500, 1500, 2500, 15, -15}, {R::Ok, R::Ok, R::Ok, R::AngleMin, R::AngleMax}},
      {"angles beyond 16 bits", {500, 1500, 2500, -32769, 32768}, {R::Ok, R::Ok, R::Ok, R::AngleMin, R::AngleMax}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckCalibrationRow(c.row), c.faults) << c.what;
    EXPECT_EQ(RowIsUsable(CheckCalibrationRow(c.row)), c.faults == CalibrationFaults{}) << c.what;
  }
  for (R rule : {R::NotANumber, R::PulseRange, R::PulseOrder, R::AngleMin, R::AngleMax}) {
    EXPECT_FALSE(RuleText(rule).isEmpty());
  }
}

// CalibrationNumber is stricter than ReadCalibration: it refuses 15.5, whereas the reader rounds
// 1600.5 to 1600. Blanks around a number are dropped, but a blank after the sign spoils it.
TEST(CalibrationRules, BoxesTakeWholeNumbersOnly) {
  EXPECT_EQ(CalibrationNumber(" 1500 "), 1500);
  EXPECT_EQ(CalibrationNumber("-15"), -15);
  EXPECT_EQ(CalibrationNumber("+15"), 15);
  for (const char* bad : {"", "15.5", "1e3", "abc", "12a", "- 3"}) EXPECT_EQ(CalibrationNumber(bad), std::nullopt) << bad;
}

TEST(CalibrationFile, KeysAreNamedAfterTheServos) {
  EXPECT_EQ(CalibrationKey(CoxaIndex(LF), F::PwmMin), "LFCoxaPwmMin");
  EXPECT_EQ(CalibrationKey(TibiaIndex(RR), F::PwmZero), "RRTibiaPwmZero");
  EXPECT_EQ(CalibrationKey(kXHead, F::AngleMin), "XHeadAngleMin");
  EXPECT_EQ(CalibrationKey(kREar, F::AngleMax), "REarAngleMax");
}

TEST(CalibrationFile, NoSectionGivesTheBuiltInCalibrationExactly) {
  EXPECT_TRUE(SameRows(ReadCalibration(IniText("[Options]\nCOMPort=3\n")), DefaultCalibration()));
  EXPECT_TRUE(SameRows(ReadCalibration(IniText()), DefaultCalibration()));
}

TEST(CalibrationFile, WrittenAndReadBackGivesTheSameCalibration) {
  Calibration custom = DefaultCalibration();
  custom.servo[FemurIndex(LF)] = {650, 1580, 2400, -60, 120};
  custom.servo[kTail] = {700, 1400, 2300, -30, 45};
  // The assignments above give just the five row numbers, so the slopes must be worked out before
  // SameRows compares them. For the LF femur the lower one is (1580 - 650) / -60 = -15.5.
  CalculatePwmDegFactor(custom);
  IniText ini("[Options]\nCOMPort=3\n");
  WriteCalibration(ini, custom);
  // Parsing the written text afresh shows that the values are in the text itself, and that the
  // [Options] section survives the write.
  const IniText again(ini.Content());
  EXPECT_TRUE(SameRows(ReadCalibration(again), custom));
  EXPECT_EQ(again.Value("Options", "COMPort"), "3");
  EXPECT_EQ(again.Value("Calibration", "LFFemurPwmZero"), "1580");
  EXPECT_EQ(again.Value("Calibration", "TailAngleMin"), "-30");
}

// LF femur's built-in row is 605 / 1554 / 2413, -70 / 135.
TEST(CalibrationFile, EachBadKeyKeepsItsOwnDefault) {
  // A refused value falls back alone. Neither 0 nor 0.4 is negative, so the lowest angle stays
  // -70; 40000 is above 32767, so the highest stays 135.
  const struct {
    const char* key;
    const char* text;
    CalibrationRow row;
  } cases[] = {
      {"LFFemurPwmZero", "1600", {605, 1600, 2413, -70, 135}},
      {"LFFemurPwmZero", "1600.5", {605, 1600, 2413, -70, 135}},  // halves to even, as other keys
      {"LFFemurPwmZero", "1600,4", {605, 1600, 2413, -70, 135}},
      {"LFFemurPwmZero", "abc", {605, 1554, 2413, -70, 135}},
      {"LFFemurPwmZero", "", {605, 1554, 2413, -70, 135}},
      {"LFFemurPwmMin", "499", {605, 1554, 2413, -70, 135}},
      {"LFFemurPwmMax", "2501", {605, 1554, 2413, -70, 135}},
      {"LFFemurPwmMax", "1e12", {605, 1554, 2413, -70, 135}},
      {"LFFemurPwmMax", "nan", {605, 1554, 2413, -70, 135}},
      {"LFFemurAngleMin", "0", {605, 1554, 2413, -70, 135}},
      {"LFFemurAngleMin", "0.4", {605, 1554, 2413, -70, 135}},
      {"LFFemurAngleMin", "5", {605, 1554, 2413, -70, 135}},
      {"LFFemurAngleMax", "-5", {605, 1554, 2413, -70, 135}},
      {"LFFemurAngleMax", "40000", {605, 1554, 2413, -70, 135}},
      {"LFFemurAngleMax", "90", {605, 1554, 2413, -70, 90}},
      // Fine on its own, but out of order with the zero kept: the row's pulses stay.
      {"LFFemurPwmMin", "1600", {605, 1554, 2413, -70, 135}},
  };
  for (const auto& c : cases) {
    const IniText ini(QStringLiteral("[Calibration]\nLFTibiaPwmMax=2400\n%1=%2\n").arg(c.key, c.text).toUtf8());
    const Calibration read = ReadCalibration(ini);
    EXPECT_EQ(RowOf(read.servo[FemurIndex(LF)]), c.row) << c.key << "=" << c.text;
    EXPECT_EQ(read.servo[TibiaIndex(LF)].PWMMax, 2400) << "the other keys are read";
  }
}

// Judged alone, a minimum of 1600 would fail against the built-in zero of 1500. The order must be
// checked with all three pulses from the file in place, where 1600 < 1800 < 2100 holds.
TEST(CalibrationFile, PulsesMovedTogetherAreTakenTogether) {
  const IniText ini("[Calibration]\nLRCoxaPwmMin=1600\nLRCoxaPwmZero=1800\nLRCoxaPwmMax=2100\n");
  EXPECT_EQ(RowOf(ReadCalibration(ini).servo[CoxaIndex(LR)]), (CalibrationRow{1600, 1800, 2100, -15, 15}));
}

// Whatever a file holds, the slopes are finite and every pulse on the wire stays in 500..2500.
TEST(CalibrationFile, NoFileDrivesAServoOutsideThePulseRange) {
  std::mt19937 random(26);
  // Odd rounds draw from these words, which sit on both sides of the limits, such as 499 and 500.
  // Even rounds draw numbers from -40000 to 40000, so values too big for int16_t occur too.
  const char* words[] = {"0", "-1", "1", "499", "500", "2500", "2501", "-32768", "32767", "1e9", "abc", "1500.5"};
  std::uniform_int_distribution<int> pick(0, std::size(words) - 1), any(-40000, 40000);
  for (int round = 0; round < 200; ++round) {
    QByteArray text = "[Calibration]\n";
    for (int i = 0; i < kServoCount; ++i) {
      for (int f = 0; f < kCalibrationFieldCount; ++f) {
        const QString value = round % 2 ? QString(words[pick(random)]) : QString::number(any(random));
        text += (CalibrationKey(i, static_cast<F>(f)) + "=" + value + "\n").toUtf8();
      }
    }
    const Calibration read = ReadCalibration(IniText(text));
    for (const ServoCalibration& c : read.servo) {
      // The angle limits are the divisors of the slopes, so a zero limit let through would give an
      // infinite slope.
      ASSERT_TRUE(std::isfinite(c.FactorLow) && std::isfinite(c.FactorHigh));
      ASSERT_TRUE(RowIsUsable(CheckCalibrationRow(RowOf(c))));
    }
    // Angles far past the limits must still end at a clamped pulse. Mirrored servos send 3000
    // minus the pulse, which maps 500..2500 onto itself, so the same bounds hold for them.
    for (float angle : {-1e6f, -32768.0f, -90.0f, -1.0f, 0.0f, 0.5f, 90.0f, 32767.0f, 1e6f}) {
      Pose pose;
      for (int i = 0; i < kServoCount; ++i) pose.at(i) = angle;
      for (int16_t pulse : CalculateAllPWM(pose, read).pwm) {
        ASSERT_GE(pulse, kPulseLowest) << text.toStdString();
        ASSERT_LE(pulse, kPulseHighest) << text.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace tavrik
