#pragma once
// The words of the commands that use the robot model: "--settings FILE" and options with one value.

#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "kinematics/robot_model.h"

namespace tavrik::cli {

struct ModelWords {
  Args rest;  // the words that are not "--settings FILE" (nor the options `takes` names)
  std::optional<std::string> settings;
};

// Takes "--settings FILE" and the given options with one value each out of the words; false after
// one line when an option has no value.
bool TakeOptions(const char* command, const Args& args, std::initializer_list<const char*> takes, ModelWords& words,
                 std::vector<std::pair<std::string, std::string>>& options, std::ostream& err);

// The model of the settings file, or the defaults; nullopt (after one line) when it cannot be read.
std::optional<RobotModel> LoadModel(const char* command, const std::optional<std::string>& file, std::ostream& err);

}  // namespace tavrik::cli
