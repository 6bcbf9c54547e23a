#pragma once
// The program's settings in "Tavrik.ini": the keys start-up reads, the keys closing writes, and
// where the file lives. Pure over IniText, plus two functions that touch the disk.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "common/ini_file.h"
#include "editor/schematic_anchors.h"
#include "kinematics/robot_model.h"
#include "servo/calibration.h"
#include "servo/servo_table.h"
#include "kinematics/leg_lengths.h"

namespace tavrik {

// The settings file's name, in the folder SettingsFolder names.
inline constexpr const char* kSettingsFileName = "Tavrik.ini";

// The folder with exactly one trailing "/" ("/" stays "/").
QString AppFolder(const QString& programFolder);

// What start-up reads; the member initialisers are the keys' defaults.
struct StartSettings {
  QString LastFileName;
  int16_t ComPort = 8;
  int32_t BaudRate = 115200;
  int16_t SSCtime = 200;
  int16_t StepDEG = 1;
  int16_t ScrollDEG = 1;
  LegLengths lengths;
  QStringList recentFiles;  // newest first, at most kRecentFileCount
  RobotModel robot;
};

// What closing writes. The schematic anchors and the offset table are recorded, never read back.
struct ExitSettings {
  QString LastFileName;
  int16_t ComPort = 0;
  int32_t BaudRate = 0;
  int16_t SSCtime = 0;
  int16_t StepDEG = 0;
  int16_t ScrollDEG = 0;
  std::array<int16_t, 7> OffsetX = kDefaultOffsetX;
  std::array<int16_t, 6> OffsetY = kDefaultOffsetY;
  std::array<int16_t, kChannelCount> OffsetServo{};
  QStringList recentFiles;
  RobotModel robot;
  Calibration calibration = DefaultCalibration();  // the "[Calibration]" section
};

// The properties closing writes back, as the program holds them; the rest keeps its defaults.
ExitSettings ExitSettingsFrom(const StartSettings& held);

// Reads "MainLastPath" (cut to 259 characters), the port, baud rate, move time, step values,
// the four leg lengths and the robot model (see ReadRobotModel). A missing key, or a number key whose text is no number (or a length
// beyond the 32-bit float range), gives that key's default. Integers round halves to even and
// saturate at their type's limits.
StartSettings ReadSettings(const IniText& ini);

// The recent files are "File1" to "File8" under "[Recent Files]"; keys without a file are not
// written, and one that held a file before is emptied.
// Sets every key closing writes, in the file's order; every other line of the text stays.
void WriteSettings(IniText& ini, const ExitSettings& values);

// The recent files the settings file holds now; empty when it cannot be read.
QStringList RecentFilesOnDisk(const QString& programFolder);
// Writes the recent files into the settings file at once, every other line as it was: a list
// that changed survives a crash, and a second running program reads it. False when the file
// cannot be read or written.
bool SaveRecentFiles(const QString& programFolder, const QStringList& files);

// The user's configuration folder for the settings ($XDG_CONFIG_HOME/tavrik-sequencer, by default
// ~/.config/tavrik-sequencer); empty when the platform names none.
QString UserSettingsFolder();

// Whether the program was installed system-wide (/usr/bin, /usr/local/bin, /bin, ...): such a
// folder is shared by every user and belongs to the package manager, so it never holds settings,
// even when root could write there.
bool IsSystemProgramFolder(const QString& programFolder);

// The folder whose "Tavrik.ini" is in use: the user's configuration folder once a settings file
// exists there (it was written there because the program's folder could not be) or when the
// program is installed system-wide, otherwise the program's folder. Anyone reading keys of the
// settings file reads them from here.
QString SettingsFolder(const QString& programFolder);

// The settings file in use as start-up read it, kept for closing to write into.
struct SettingsText {
  QString file;  // the file it was read from; empty when it could not be read
  IniText text;  // empty when the file is missing or cannot be read
};

SettingsText LoadSettingsText(const QString& programFolder);

// Closing: writes the keys into the file in use, keeping every other key. When that is the
// program folder's file and it cannot be written (or read), the keys (with whatever else that
// file held) go to the user's configuration folder instead. Returns false when nothing could be
// written; the old files stay as they were. The file is read again unless it is the one `read`
// came from and still holds exactly the same bytes. Recent files another running program wrote
// there since stay, before this program's own.
bool SaveSettingsFile(const QString& programFolder, const ExitSettings& values, const SettingsText& read = {});

}  // namespace tavrik
