/*
 * Carries the program's settings between an ini text and two plain structs, and decides which
 * folder's file holds them. Start-up finds and reads the file with LoadSettingsText and turns its
 * text into values with ReadSettings. Closing hands the same SettingsText back to
 * SaveSettingsFile, which sets the keys in the file's text and writes it, moving to the user's
 * folder when the program's cannot be used. Reading and writing both ask SettingsFolder for the
 * place, so they agree on the file. Nothing is remembered here between calls.
 */
#include "app/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "app/recent_files.h"
#include "common/conversions.h"
#include "servo/calibration_file.h"

namespace tavrik {

namespace {

constexpr char kFolders[] = "Folders";
constexpr char kOptions[] = "Options";
constexpr char kRecent[] = "Recent Files";

QString RecentKey(int n) { return QStringLiteral("File%1").arg(n); }

// Gaps and repeats close up, and the first of two equal names keeps its place: a, empty, a, b is
// read as a, b.
QStringList ReadRecentFiles(const IniText& ini) {
  QStringList files;
  for (int n = 1; n <= kRecentFileCount; ++n) {
    const QString file = ini.Value(kRecent, RecentKey(n)).value_or(QString());
    if (!file.isEmpty() && !files.contains(file)) files << file;
  }
  return files;
}

void WriteRecentFiles(IniText& ini, const QStringList& files) {
  for (int n = 1; n <= kRecentFileCount; ++n) {
    const QString file = n <= files.size() ? files[n - 1] : QString();
    // Writes past the end of the list only where a key already exists, to empty it. With two files
    // and an old "File3", that key is emptied so the name does not come back, while a "File4" that
    // was never there is not created.
    if (!file.isEmpty() || ini.Value(kRecent, RecentKey(n))) ini.SetValue(kRecent, RecentKey(n), file);
  }
}
constexpr char kUserFolderName[] = "tavrik-sequencer";

// The default is only for a missing key; a key that is present but empty gives an empty text.
QString Text(const IniText& ini, const char* section, const char* key, const QString& defaultValue) {
  return ini.Value(section, key).value_or(defaultValue).left(kIniValueMaxLength);
}

// A missing key and a text that is no number look the same to the callers, which then need just
// one fallback.
std::optional<double> Number(const IniText& ini, const char* section, const char* key) {
  const auto text = ini.Value(section, key);
  return text ? SettingsNumber(*text) : std::nullopt;
}

int16_t Int16(const IniText& ini, const char* section, const char* key, int16_t defaultValue) {
  const auto number = Number(ini, section, key);
  return number ? ToInt16(*number) : defaultValue;
}

int32_t Int32(const IniText& ini, const char* section, const char* key, int32_t defaultValue) {
  const auto number = Number(ini, section, key);
  return number ? ToInt32(*number) : defaultValue;
}

float Float(const IniText& ini, const char* section, const char* key, float defaultValue) {
  const auto number = Number(ini, section, key);
  // Written as a negated "within range" so that NaN fails too, since every ordered comparison with
  // NaN is false. It also keeps the cast below within what a float can hold.
  if (!number || !(std::fabs(*number) <= std::numeric_limits<float>::max())) return defaultValue;
  return static_cast<float>(*number);
}

QString Decimal(long long value) { return QString::fromStdString(IntToText(value)); }

// Keys numbered first..last, all with one constant text.
void WriteConstantKeys(IniText& ini, const char* section, const char* key, int first, int last,
                       const QString& value) {
  for (int n = first; n <= last; ++n) ini.SetValue(section, key + QString::number(n), value);
}

// Numbers the keys from 0, unlike the constant keys, which start at 1: the seven OffsetX values
// become "OffsetX0" to "OffsetX6".
template <std::size_t N>
void WriteNumberedKeys(IniText& ini, const char* section, const char* key, const std::array<int16_t, N>& values) {
  for (std::size_t n = 0; n < N; ++n) ini.SetValue(section, key + QString::number(n), Decimal(values[n]));
}

QString FileIn(const QString& folder) { return AppFolder(folder) + kSettingsFileName; }

}  // namespace

// "/opt/app//" becomes "/opt/app/". An empty folder would come out as "/", which is why
// UserSettingsFolder tests for an empty base before calling this.
QString AppFolder(const QString& programFolder) {
  QString folder = programFolder;
  while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
  return folder.endsWith('/') ? folder : folder + '/';
}

StartSettings ReadSettings(const IniText& ini) {
  const StartSettings defaults;
  StartSettings s;
  s.LastFileName = Text(ini, kFolders, "MainLastPath", defaults.LastFileName);
  s.ComPort = Int16(ini, kOptions, "COMPort", defaults.ComPort);
  s.BaudRate = Int32(ini, kOptions, "BaudRate", defaults.BaudRate);
  s.SSCtime = Int16(ini, kOptions, "SSCtime", defaults.SSCtime);
  s.StepDEG = Int16(ini, kOptions, "StepValue", defaults.StepDEG);
  s.ScrollDEG = Int16(ini, kOptions, "ScrollValue", defaults.ScrollDEG);
  s.lengths.CoxaLength = Float(ini, kOptions, "CoxaLength", defaults.lengths.CoxaLength);
  s.lengths.FemurLength = Float(ini, kOptions, "FemurLength", defaults.lengths.FemurLength);
  s.lengths.TibiaLength = Float(ini, kOptions, "TibiaLength", defaults.lengths.TibiaLength);
  s.lengths.TarsLength = Float(ini, kOptions, "TarsLength", defaults.lengths.TarsLength);
  s.recentFiles = ReadRecentFiles(ini);
  s.robot = ReadRobotModel(ini);
  return s;
}

// Works on the text only; the caller saves it. ExitSettings has no leg lengths, although
// ReadSettings reads them, so a new setting has to be added on both sides if it is to survive a
// restart.
void WriteSettings(IniText& ini, const ExitSettings& v) {
  ini.SetValue(kFolders, "MainLastPath", v.LastFileName);
  ini.SetValue(kOptions, "COMPORT", Decimal(v.ComPort));
  ini.SetValue(kOptions, "BaudRate", Decimal(v.BaudRate));
  ini.SetValue(kOptions, "SSCTime", Decimal(v.SSCtime));
  ini.SetValue(kOptions, "StepValue", Decimal(v.StepDEG));
  ini.SetValue(kOptions, "ScrollValue", Decimal(v.ScrollDEG));
  WriteNumberedKeys(ini, "Draw", "OffsetX", v.OffsetX);
  WriteNumberedKeys(ini, "Draw", "Y", v.OffsetY);
  WriteNumberedKeys(ini, "OffsetServo", "#", v.OffsetServo);
  // A calibration skeleton: always these texts, whatever the calibration in use.
  WriteConstantKeys(ini, "PWM", "Min", 1, kServoCount, "500");
  WriteConstantKeys(ini, "PWM", "Zero", 1, kServoCount, "0");
  WriteConstantKeys(ini, "PWM", "Max", 1, kServoCount, "0");
  WriteConstantKeys(ini, "LimitAngle", "Min", 1, kServoCount, "0");
  WriteConstantKeys(ini, "LimitAngle", "Max", 1, kServoCount, "0");
  WriteRecentFiles(ini, v.recentFiles);
  WriteRobotModel(ini, v.robot);
  WriteCalibration(ini, v.calibration);
}

QString UserSettingsFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return base.isEmpty() ? QString() : AppFolder(base) + kUserFolderName;
}

bool IsSystemProgramFolder(const QString& programFolder) {
  // Cleaned first so that a trailing "/" or a ".." cannot hide the real folder.
  const QString folder = QDir::cleanPath(programFolder);
  for (const char* root : {"/usr", "/bin", "/sbin"}) {
    // The added "/" keeps the match to whole folder names: "/usr/local/bin" counts as under
    // "/usr", "/usrdata" does not.
    if (folder == root || folder.startsWith(QString(root) + '/')) return true;
  }
  return false;
}

QString SettingsFolder(const QString& programFolder) {
  const QString user = UserSettingsFolder();
  if (!user.isEmpty() && (QFileInfo::exists(FileIn(user)) || IsSystemProgramFolder(programFolder))) return user;
  return programFolder;
}

ExitSettings ExitSettingsFrom(const StartSettings& held) {
  ExitSettings s;
  s.LastFileName = held.LastFileName;
  s.ComPort = held.ComPort;
  s.BaudRate = held.BaudRate;
  s.SSCtime = held.SSCtime;
  s.StepDEG = held.StepDEG;
  s.ScrollDEG = held.ScrollDEG;
  s.recentFiles = held.recentFiles;
  s.robot = held.robot;
  return s;
}

SettingsText LoadSettingsText(const QString& programFolder) {
  const QString file = FileIn(SettingsFolder(programFolder));
  auto ini = LoadIniFile(file);
  // Leaves the file name empty too, so SaveSettingsFile finds no match with its own path and tries
  // to load the file afresh.
  if (!ini) return {};
  return {file, std::move(*ini)};
}

QStringList RecentFilesOnDisk(const QString& programFolder) {
  const auto ini = LoadIniFile(FileIn(SettingsFolder(programFolder)));
  return ini ? ReadRecentFiles(*ini) : QStringList();
}

bool SaveRecentFiles(const QString& programFolder, const QStringList& files) {
  const QString folder = SettingsFolder(programFolder);
  const QString file = FileIn(folder);
  // Only a missing file may start from an empty text. One that exists but cannot be read ends in
  // false, because saving over it would lose its other settings.
  auto ini = QFileInfo::exists(file) ? LoadIniFile(file) : std::optional<IniText>(IniText());
  if (!ini) return false;
  WriteRecentFiles(*ini, files);
  if (folder == UserSettingsFolder()) QDir().mkpath(folder);
  return SaveIniFile(file, *ini);
}

bool SaveSettingsFile(const QString& programFolder, const ExitSettings& values, const SettingsText& read) {
  const QString user = UserSettingsFolder();
  const QString folder = SettingsFolder(programFolder);
  const QString file = FileIn(folder);
  // The folder in use can change while the program runs, for instance when a settings file appears
  // in the user's folder. The text kept from start-up counts only if it came from this same file.
  auto ini = file == read.file ? LoadIniFileAgain(file, read.text) : LoadIniFile(file);
  if (ini) {
    // Another running program may have added recent files since: the file's list is the newer.
    ExitSettings merged = values;
    // Merged into a copy, from the list in the text just loaded, so the caller's values stay as
    // they were.
    merged.recentFiles = MergedRecentFiles(ReadRecentFiles(*ini), values.recentFiles);
    WriteSettings(*ini, merged);
    if (folder == user) QDir().mkpath(user);  // a system-wide program's first save
    if (SaveIniFile(file, *ini)) return true;
  }
  // Reached when the file could not be read or could not be written. If that was already the
  // user's file, or there is no user folder, no other place is left to try.
  if (folder == user || user.isEmpty()) return false;
  // The program's folder cannot take the file: the user's folder gets it, with everything else
  // the old file held when it could be read.
  IniText moved = ini.value_or(IniText());
  // A text that was read already has the keys, with the merged recent files, from the attempt
  // above. Only the empty one still needs them.
  if (!ini) WriteSettings(moved, values);
  // Once this file exists, SettingsFolder picks the user's folder, so the next start reads the
  // settings from here.
  return QDir().mkpath(user) && SaveIniFile(FileIn(user), moved);
}

}  // namespace tavrik
