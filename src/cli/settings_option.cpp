/*
 * Removes the settings option from a command's words, then turns the file name it gave into a
 * calibration, falling back to the built-in one when no file was named.
 */
#include "cli/settings_option.h"

#include <QFileInfo>
#include <ostream>

#include "cli/error_line.h"
#include "common/ini_file.h"
#include "servo/calibration_file.h"

namespace tavrik::cli {

bool TakeSettingsOption(const char* command, Args& args, std::optional<std::string>& file, std::ostream& err) {
  Args rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--settings") {
      rest.push_back(args[i]);
      continue;
    }
    if (i + 1 == args.size()) {
      ErrorLine{err} << "tavrik-seq " << command << ": --settings needs a value";
      return false;
    }
    // The last of several --settings wins.
    file = args[++i];
  }
  // Replaced only on success: after a missing value the caller's words are still complete.
  args = std::move(rest);
  return true;
}

std::optional<Calibration> LoadCalibration(const char* command, const std::optional<std::string>& file,
                                           std::ostream& err) {
  if (!file) return DefaultCalibration();
  const QString path = QString::fromStdString(*file);
  // A missing path or a folder never reaches LoadIniFile and gets the same message as a file that
  // fails to load.
  const auto ini = QFileInfo(path).isFile() ? LoadIniFile(path) : std::nullopt;
  if (!ini) {
    ErrorLine{err} << "tavrik-seq " << command << ": cannot read the settings file \"" << *file << "\"";
    return std::nullopt;
  }
  return ReadCalibration(*ini);
}

}  // namespace tavrik::cli
