#pragma once
// Private-profile (INI) files: "[section]" lines and "key=value" lines. Section and key names
// match without regard to case, spaces around names and values do not count, lines starting with
// ";" are comments ("#" starts ordinary keys such as "#21"), and writing a key
// leaves every other line (sections, keys, comments, blank lines, their order) as it was.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tavrik {

// The text of an INI file, edited in memory. Reading it finds the section headers once; a
// section's keys are indexed when it is first asked for, and edits are kept aside until
// Content() puts the text together: every call costs the same whatever the file's size, apart
// from the one pass of each.
class IniText {
 public:
  IniText();
  explicit IniText(const QByteArray& content);
  ~IniText();
  IniText(const IniText& other);
  IniText& operator=(const IniText& other);
  IniText(IniText&&) noexcept;
  IniText& operator=(IniText&&) noexcept;

  // The value of the first matching key in the first matching section, spaces and one pair of
  // matching surrounding quotes removed; nullopt when there is none.
  std::optional<QString> Value(const QString& section, const QString& key) const;

  // Replaces the first matching key's line by "key=value", or adds the key at the end of the
  // section, or the section at the end of the text. Line breaks in the value become spaces, so
  // a value can never add lines of its own.
  void SetValue(const QString& section, const QString& key, const QString& value);

  QByteArray Content() const;
  // The text as it was read, without the edits.
  const QByteArray& Original() const;
  // The same text handed out in pieces, without putting it together first.
  void Write(const std::function<void(const char* data, qsizetype size)>& put) const;

 private:
  struct Index;
  std::unique_ptr<Index> index_;
};

// Values read are cut to this many characters.
inline constexpr int kIniValueMaxLength = 259;

// The number a settings value starts with. Either "." or "," is the decimal point, so a file
// written on a machine with either separator reads the same everywhere; nullopt when the text
// does not start with a number (empty, "abc").
std::optional<double> SettingsNumber(const QString& text);

// Reads the file: empty when missing; nullopt when it exists but cannot be read (a folder, a
// device or a FIFO in its place), so that nobody writes over it.
std::optional<IniText> LoadIniFile(const QString& path);
// For a save after `earlier` was read from the file: `earlier` itself (with its edits) when the
// file still holds exactly the bytes it was read from, which are compared but neither kept nor
// parsed again; otherwise what LoadIniFile gives, so that whatever was written there meanwhile
// stays.
std::optional<IniText> LoadIniFileAgain(const QString& path, const IniText& earlier);
// Saves in one step (temporary file, then rename), so a failure leaves the old file as it was.
bool SaveIniFile(const QString& path, const IniText& text);

}  // namespace tavrik
