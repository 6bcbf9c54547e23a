/*
 * Loads the robot's sizes and joint calibration from the settings, writes the calibration and body
 * values back, and converts angles between the pose's convention and the model's. Reading starts
 * from a default model and overwrites a field only when its key passes the checks, so one bad
 * entry does not disturb the others.
 */
#include "kinematics/robot_model.h"

#include <cmath>
#include <limits>
#include <optional>

#include "common/conversions.h"


namespace tavrik {

namespace {

constexpr char kRobot[] = "Robot";
constexpr char kOptions[] = "Options";

std::optional<double> Number(const IniText& ini, const char* section, const QString& key) {
  const auto text = ini.Value(section, key);
  const auto number = text ? SettingsNumber(*text) : std::nullopt;
  // The negated <= also rejects NaN, for which every ordered comparison is false; a plain > would
  // let it through.
  if (!number || !(std::fabs(*number) <= std::numeric_limits<float>::max())) return std::nullopt;
  return number;
}

void ReadAny(const IniText& ini, const char* section, const QString& key, double& value) {
  if (const auto n = Number(ini, section, key)) value = *n;
}

void ReadPositive(const IniText& ini, const char* section, const QString& key, double& value) {
  if (const auto n = Number(ini, section, key); n && *n > 0) value = *n;
}

}  // namespace

RobotModel ReadRobotModel(const IniText& ini) {
  RobotModel m;
  ReadPositive(ini, kOptions, "CoxaLength", m.coxa);
  ReadPositive(ini, kOptions, "FemurLength", m.femur);
  ReadPositive(ini, kOptions, "TibiaLength", m.tibia);
  ReadPositive(ini, kRobot, "BodyLength", m.bodyLength);
  ReadPositive(ini, kRobot, "BodyWidth", m.bodyWidth);
  ReadAny(ini, kRobot, "ComX", m.comX);
  ReadAny(ini, kRobot, "ComY", m.comY);
  for (int i = 0; i < kModelJointCount; ++i) {
    const QString n = QString::number(i + 1);
    // PoseAngle multiplies by the sign where an inverse would divide, which is the same only for
    // +1 and -1; a sign of 0 or 2 would break the round trip.
    if (const auto s = Number(ini, kRobot, "Sign" + n); s && (*s == 1 || *s == -1)) m.sign[i] = static_cast<int>(*s);
    ReadAny(ini, kRobot, "Offset" + n, m.offset[i]);
  }
  return m;
}

void WriteRobotModel(IniText& ini, const RobotModel& model) {
  const auto text = [](double value) { return QString::fromStdString(DoubleToText(value)); };
  ini.SetValue(kRobot, "BodyLength", text(model.bodyLength));
  ini.SetValue(kRobot, "BodyWidth", text(model.bodyWidth));
  ini.SetValue(kRobot, "ComX", text(model.comX));
  ini.SetValue(kRobot, "ComY", text(model.comY));
  for (int i = 0; i < kModelJointCount; ++i) {
    const QString n = QString::number(i + 1);
    ini.SetValue(kRobot, "Sign" + n, QString::number(model.sign[i]));
    ini.SetValue(kRobot, "Offset" + n, text(model.offset[i]));
  }
}

double ModelAngle(const RobotModel& model, int logical, double poseAngle) {
  return model.sign[logical] * poseAngle + model.offset[logical];
}

double PoseAngle(const RobotModel& model, int logical, double modelAngle) {
  // Undoes ModelAngle: with sign -1 and offset 10, pose angle 30 becomes -20 in the model, and -1
  // * (-20 - 10) gives 30 again.
  return model.sign[logical] * (modelAngle - model.offset[logical]);
}

}  // namespace tavrik
