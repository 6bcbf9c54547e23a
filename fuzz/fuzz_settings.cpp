// The settings reader on any file: reading never fails on its own, a text with no edits comes
// back byte for byte, and the numbers an exit writes read back as written.

#include <cstdint>
#include <cstdlib>

#include "app/settings_file.h"
#include "common/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  tavrik::IniText ini(bytes);
  if (ini.Content() != bytes) std::abort();
  const tavrik::StartSettings start = tavrik::ReadSettings(ini);

  tavrik::ExitSettings exit = tavrik::ExitSettingsFrom(start);
  for (std::size_t n = 0; n < exit.OffsetServo.size(); ++n) {
    exit.OffsetServo[n] = static_cast<int16_t>(start.ComPort * static_cast<int>(n) - start.SSCtime);
  }
  tavrik::WriteSettings(ini, exit);
  const tavrik::IniText written(ini.Content());
  const tavrik::StartSettings back = tavrik::ReadSettings(written);
  if (back.ComPort != exit.ComPort || back.BaudRate != exit.BaudRate || back.SSCtime != exit.SSCtime ||
      back.StepDEG != exit.StepDEG || back.ScrollDEG != exit.ScrollDEG) {
    std::abort();
  }
  for (std::size_t n = 0; n < exit.OffsetServo.size(); ++n) {
    const auto text = written.Value("OffsetServo", "#" + QString::number(n));
    if (!text || tavrik::SettingsNumber(*text) != exit.OffsetServo[n]) std::abort();
  }
  return 0;
}
