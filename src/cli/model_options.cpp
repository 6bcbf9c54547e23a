/*
 * Splits a command's words into positional ones, a settings file name and name-value pairs, then
 * builds the robot model from that settings file, or the default model when none was named.
 */
#include "cli/model_options.h"

#include <QFileInfo>
#include <ostream>

#include "common/ini_file.h"

namespace tavrik::cli {

bool TakeOptions(const char* command, const Args& args, std::initializer_list<const char*> takes, ModelWords& words,
                 std::vector<std::pair<std::string, std::string>>& options, std::ostream& err) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    const bool isSettings = word == "--settings";
    bool isOption = isSettings;
    for (const char* o : takes) isOption = isOption || word == o;
    if (!isOption) {
      words.rest.push_back(word);
      continue;
    }
    // Only the end of the words counts as a missing value: in "--settings --time", "--time" is
    // taken as the file name.
    if (i + 1 == args.size()) {
      err << "tavrik-seq " << command << ": " << word << " needs a value\n";
      return false;
    }
    // A repeated --settings keeps the last file; other options are appended in order, repeats
    // included, for the caller to resolve.
    if (isSettings) words.settings = args[++i];
    else options.emplace_back(word, args[++i]);
  }
  return true;
}

std::optional<RobotModel> LoadModel(const char* command, const std::optional<std::string>& file, std::ostream& err) {
  if (!file) return RobotModel();
  const QString path = QString::fromStdString(*file);
  const auto ini = QFileInfo(path).isFile() ? LoadIniFile(path) : std::nullopt;
  if (!ini) {
    err << "tavrik-seq " << command << ": cannot read the settings file \"" << *file << "\"\n";
    return std::nullopt;
  }
  return ReadRobotModel(*ini);
}

}  // namespace tavrik::cli
