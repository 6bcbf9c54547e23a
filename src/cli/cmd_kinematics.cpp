// tavrik-seq feet and reach: the robot model without a display.

#include <cstdio>
#include <ostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/model_options.h"
#include "kinematics/balance.h"
#include "kinematics/leg_reach.h"
#include "kinematics/robot_pose.h"

namespace tavrik::cli {

namespace {

// 4 decimals; a value that rounds to zero shows no sign.
std::string Fixed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  const std::string s = text;
  // For example, -0.00003 is formatted as "-0.0000" and returned as "0.0000".
  return s == "-0.0000" ? "0.0000" : s;
}

}  // namespace

// Goes from servo angles to joint angles to the positions of the feet, then works out the balance
// from those points. Prints a line with X, Y and Z for each leg, the legs on the ground and the
// margin. Wrong words return 2, a model that cannot be loaded 1.
int RunFeet(const Args& args, std::ostream& out, std::ostream& err) {
  ModelWords words;
  std::vector<std::pair<std::string, std::string>> none;
  if (!TakeOptions("feet", args, {}, words, none, err)) return 2;
  std::string error;
  const auto pose = ParsePose(words.rest, error);
  if (!pose) {
    err << "tavrik-seq feet: " << error << '\n';
    return 2;
  }
  const auto model = LoadModel("feet", words.settings, err);
  if (!model) return 1;
  const RobotPoints points = ForwardKinematics(*model, PoseJointAngles(*pose));
  const Balance balance = BalanceOf(*model, points);
  std::string text;
  for (int leg = 0; leg < kLegCount; ++leg) {
    const Vec3 f = points.legs[leg].foot;
    text += std::string(kLegNames[leg]) + ' ' + Fixed(f.x) + ' ' + Fixed(f.y) + ' ' + Fixed(f.z) + '\n';
  }
  text += "support";
  for (int leg = 0; leg < kLegCount; ++leg) {
    // With no leg on the ground the line is just "support".
    if (balance.onGround[leg]) text += std::string(" ") + kLegNames[leg];
  }
  text += "\nmargin " + Fixed(balance.margin) + '\n';
  out << text;
  return 0;
}

// The opposite direction to RunFeet: takes one leg and a foot position and prints the three joint
// angles that reach it. The words are checked in full before the model is loaded.
int RunReach(const Args& args, std::ostream& out, std::ostream& err) {
  ModelWords words;
  std::vector<std::pair<std::string, std::string>> options;
  if (!TakeOptions("reach", args, {"--torso"}, words, options, err)) return 2;
  double torso = 0;
  // --torso is the one option accepted above, so the name is not looked at; if it is repeated, the
  // last value counts.
  for (const auto& [name, value] : options) {
    const auto b = ParseDoubleWord(value);
    if (!b) {
      err << "tavrik-seq reach: --torso \"" << value << "\" is not a number\n";
      return 2;
    }
    torso = *b;
  }
  if (words.rest.size() != 4) {
    err << "tavrik-seq reach: expected a leg (LF, RF, RR or LR) and X Y Z, got " << words.rest.size()
        << " arguments\n";
    return 2;
  }
  // -1 stands for no match. The comparison is exact, so "lf" is refused.
  int leg = -1;
  for (int l = 0; l < kLegCount; ++l) {
    if (words.rest[0] == kLegNames[l]) leg = l;
  }
  if (leg < 0) {
    err << "tavrik-seq reach: \"" << words.rest[0] << "\" is no leg (LF, RF, RR or LR)\n";
    return 2;
  }
  double xyz[3];
  for (int i = 0; i < 3; ++i) {
    // Word 0 is the leg, so the coordinates start at word 1: i = 1 reads word 2 and is called Y in
    // the message.
    const auto v = ParseDoubleWord(words.rest[i + 1]);
    if (!v) {
      err << "tavrik-seq reach: " << "XYZ"[i] << " \"" << words.rest[i + 1] << "\" is not a number\n";
      return 2;
    }
    xyz[i] = *v;
  }
  const auto model = LoadModel("reach", words.settings, err);
  if (!model) return 1;
  const LegReach r = ReachFoot(*model, leg, torso, {xyz[0], xyz[1], xyz[2]});
  // A position the leg cannot take is a result of the model and not a usage error, hence 1 and not
  // 2.
  if (!r.angles) {
    err << "tavrik-seq reach: " << r.refusal.toStdString() << '\n';
    return 1;
  }
  out << Fixed((*r.angles)[0]) << ' ' << Fixed((*r.angles)[1]) << ' ' << Fixed((*r.angles)[2]) << '\n';
  return 0;
}

}  // namespace tavrik::cli
