/*
 * Checks how a robot model is built from settings text: an empty text yields the built-in
 * dimensions, given keys replace them, and an unusable value falls back on its own. The fields are
 * compared exactly, and signs and offsets are also run through ModelAngle and back through
 * PoseAngle.
 */
#include "kinematics/robot_model.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

TEST(ReadRobotModel, NoSectionGivesTheDefaults) {
  const RobotModel m = ReadRobotModel(IniText());
  EXPECT_EQ(m.coxa, 2);
  EXPECT_EQ(m.femur, 5.6);
  EXPECT_EQ(m.tibia, 4.2);
  EXPECT_EQ(m.bodyLength, 22.4);
  EXPECT_EQ(m.bodyWidth, 15.4);
  EXPECT_EQ(m.comX, 0);
  EXPECT_EQ(m.comY, 0);
  for (int i = 0; i < kModelJointCount; ++i) {
    EXPECT_EQ(m.sign[i], 1);
    EXPECT_EQ(m.offset[i], 0);
  }
}

// Section and key names match regardless of case, and a decimal comma is accepted, so 6,25 reads
// as 6.25. Joint keys count from one but the arrays from zero: Offset2 lands in offset[1].
TEST(ReadRobotModel, ReadsEveryKeyAndTheLegLengthsOfTheOptions) {
  const RobotModel m = ReadRobotModel(IniText(
      "[Options]\nCoxaLength=1.5\nFemurLength=6,25\nTibiaLength=5\n"
      "[robot]\nbodylength=20\nBodyWidth=10\nComX=-1.5\nComY=0.25\nSign1=-1\nSign13=-1\nOffset2=12.5\n"
      "Offset13=-3\n"));
  EXPECT_EQ(m.coxa, 1.5);
  EXPECT_EQ(m.femur, 6.25);
  EXPECT_EQ(m.tibia, 5);
  EXPECT_EQ(m.bodyLength, 20);
  EXPECT_EQ(m.bodyWidth, 10);
  EXPECT_EQ(m.comX, -1.5);
  EXPECT_EQ(m.comY, 0.25);
  EXPECT_EQ(m.sign[0], -1);
  EXPECT_EQ(m.sign[1], 1);
  EXPECT_EQ(m.sign[kTorso], -1);
  EXPECT_EQ(m.offset[1], 12.5);
  EXPECT_EQ(m.offset[kTorso], -3);
  // The model angle is sign times pose angle plus offset, in that order: for the torso -1 * 10 - 3
  // = -13, not -(10 - 3) = -7.
  EXPECT_EQ(ModelAngle(m, 0, 10), -10);
  EXPECT_EQ(ModelAngle(m, 1, 10), 22.5);
  EXPECT_EQ(ModelAngle(m, kTorso, 10), -13);
  for (int i : {0, 1, kTorso}) EXPECT_EQ(PoseAngle(m, i, ModelAngle(m, i, 7.25)), 7.25) << i;
}

TEST(ReadRobotModel, EachBadValueFallsBackToItsOwnDefault) {
  // 1e39 and 1e40 are finite as doubles but exceed the largest float, about 3.4e38, and must be
  // refused like text that is no number.
  const struct {
    const char* key;
    const char* text;
  } bad[] = {
      {"BodyLength", "0"},   {"BodyLength", "-3"}, {"BodyWidth", "abc"}, {"BodyWidth", "1e39"},
      {"Sign1", "0"},        {"Sign1", "2"},       {"Sign1", "-0.5"},    {"Sign1", "x"},
      {"Offset1", "nan"},    {"Offset1", "1e40"},  {"ComX", ""},         {"ComY", "inf"},
  };
  const RobotModel defaults;
  for (const auto& c : bad) {
    IniText ini;
    ini.SetValue("Robot", c.key, c.text);
    // This second write would replace a bad BodyWidth with 11, so in those cases it repeats the
    // bad text.
    ini.SetValue("Robot", "BodyWidth", c.key == QString("BodyWidth") ? c.text : "11");  // a good neighbour stays
    const RobotModel m = ReadRobotModel(ini);
    EXPECT_EQ(m.bodyLength, defaults.bodyLength) << c.key << "=" << c.text;
    EXPECT_EQ(m.bodyWidth, c.key == QString("BodyWidth") ? defaults.bodyWidth : 11) << c.key << "=" << c.text;
    EXPECT_EQ(m.sign[0], 1) << c.key << "=" << c.text;
    EXPECT_EQ(m.offset[0], 0) << c.key << "=" << c.text;
    EXPECT_EQ(m.comX, 0) << c.key << "=" << c.text;
    EXPECT_EQ(m.comY, 0) << c.key << "=" << c.text;
  }
  const RobotModel lengths =
      ReadRobotModel(IniText("[Options]\nCoxaLength=0\nFemurLength=-5.6\nTibiaLength=four\n"));
  EXPECT_EQ(lengths.coxa, defaults.coxa);
  EXPECT_EQ(lengths.femur, defaults.femur);
  EXPECT_EQ(lengths.tibia, defaults.tibia);
}

}  // namespace
}  // namespace tavrik
