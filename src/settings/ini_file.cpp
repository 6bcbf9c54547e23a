/*
 * Reads and changes single values in INI text while leaving the other lines byte for byte as they
 * were. The content stays one byte array; each lookup splits it into line offsets and finds the
 * section and key, and a change replaces or inserts at those offsets. ReadIni and WriteIni load
 * the file anew on each call, so no state is kept between them.
 */
#include "settings/ini_file.h"

#include <QFile>
#include <QSaveFile>
#include <QList>

namespace tavrik {

namespace {

// Offsets count bytes of the undecoded content, so they stay valid for edits even where a line
// holds multi-byte characters. They go stale with the first change.
struct Line {
  int start = 0;    // offset of the line's first byte
  int end = 0;      // offset just past its text (before the line break)
  int next = 0;     // offset of the next line
};

QList<Line> SplitLines(const QByteArray& content) {
  QList<Line> lines;
  int pos = 0;
  while (pos < content.size()) {
    int newline = content.indexOf('\n', pos);
    Line line;
    line.start = pos;
    line.next = newline < 0 ? static_cast<int>(content.size()) : newline + 1;
    line.end = newline < 0 ? static_cast<int>(content.size()) : newline;
    // Leaves the CR of a CRLF break out of the text, so replacing a line keeps its break whole.
    if (line.end > line.start && content[line.end - 1] == '\r') --line.end;
    lines.append(line);
    pos = line.next;
  }
  return lines;
}

QString Text(const QByteArray& content, const Line& line) {
  return QString::fromUtf8(content.mid(line.start, line.end - line.start));
}

// "[name]" -> "name" (trimmed); nullopt for other lines.
std::optional<QString> SectionName(const QString& line) {
  const QString t = line.trimmed();
  if (!t.startsWith('[')) return std::nullopt;
  const int close = t.indexOf(']');
  if (close < 0) return std::nullopt;
  return t.mid(1, close - 1).trimmed();
}

// Only ";" starts a comment: "#" begins ordinary keys such as the offset table's "#21".
bool IsComment(const QString& line) { return line.trimmed().startsWith(';'); }

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The key of a "key=value" line, trimmed; nullopt for other lines.
std::optional<QString> KeyName(const QString& line) {
  if (IsComment(line)) return std::nullopt;
  const int eq = line.indexOf('=');
  if (eq < 0) return std::nullopt;
  return line.left(eq).trimmed();
}

QString Unquoted(QString value) {
  // Only one matching pair goes: "'a'" loses its single quotes, while a lone quote or a mixed pair
  // stays. The size check keeps a single quote character from matching itself.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.mid(1, value.size() - 2);
  }
  return value;
}

// An index of -1 means not found. The key can be missing while the section exists, and SetValue
// chooses between replacing, inserting and appending by that.
struct Location {
  int sectionLine = -1;  // index of the section's header line
  int keyLine = -1;      // index of the key's line
  int lastKeyLine = -1;  // last key line of the section (where a new key goes after)
};

Location Find(const QByteArray& content, const QList<Line>& lines, const QString& section, const QString& key) {
  Location where;
  bool inSection = false;
  for (int i = 0; i < lines.size(); ++i) {
    const QString text = Text(content, lines[i]);
    if (const auto name = SectionName(text)) {
      if (inSection) break;  // only the first matching section counts
      inSection = SameName(*name, section);
      if (inSection) where.sectionLine = i;
      continue;
    }
    if (!inSection) continue;
    if (const auto k = KeyName(text)) {
      where.lastKeyLine = i;
      // The first of duplicate keys counts, for reading and writing alike. Comparison ignores
      // case.
      if (where.keyLine < 0 && SameName(*k, key)) where.keyLine = i;
    }
  }
  return where;
}

QByteArray LineBreakOf(const QByteArray& content) {
  // One CRLF anywhere makes new lines use CRLF; empty content gets LF.
  return content.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
}

}  // namespace

IniText::IniText(const QByteArray& content) : content_(content) {}

std::optional<QString> IniText::Value(const QString& section, const QString& key) const {
  const QList<Line> lines = SplitLines(content_);
  const Location where = Find(content_, lines, section, key);
  if (where.keyLine < 0) return std::nullopt;
  const QString text = Text(content_, lines[where.keyLine]);
  // Cuts at the first "=", so "a=b=c" gives "b=c" for the key "a".
  return Unquoted(text.mid(text.indexOf('=') + 1).trimmed());
}

void IniText::SetValue(const QString& section, const QString& key, const QString& value) {
  const QList<Line> lines = SplitLines(content_);
  const Location where = Find(content_, lines, section, key);
  const QByteArray br = LineBreakOf(content_);
  QString flat = value;
  // A line break inside the value would split the entry, and its remainder would be read as a line
  // of its own.
  flat.replace('\r', ' ').replace('\n', ' ');
  const QByteArray entry = (key.trimmed() + '=' + flat.trimmed()).toUtf8();
  if (where.keyLine >= 0) {
    const Line& line = lines[where.keyLine];
    content_.replace(line.start, line.end - line.start, entry);
    return;
  }
  if (where.sectionLine >= 0) {
    // A new key goes after the section's last key, ahead of any blank lines or comments that
    // follow it; a section without keys gets it right below its header.
    const int after = where.lastKeyLine >= 0 ? where.lastKeyLine : where.sectionLine;
    const Line& line = lines[after];
    if (line.next == line.end) {  // the last line has no break yet
      content_.insert(line.end, br + entry);
    } else {
      content_.insert(line.next, entry + br);
    }
    return;
  }
  // Ends an unfinished last line, then leaves a blank line before the new section: "[A]\nx=1"
  // becomes "[A]\nx=1\n\n[B]\ny=2\n". Empty content starts with the header at once.
  if (!content_.isEmpty() && !content_.endsWith('\n')) content_ += br;
  if (!content_.isEmpty()) content_ += br;
  content_ += '[' + section.trimmed().toUtf8() + ']' + br + entry + br;
}

QString AppFolder(const QString& programFolder) {
  // Leaves exactly one slash at the end: "/a//" and "/a" both give "/a/", and the root "/" stays
  // as it is.
  QString folder = programFolder;
  while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
  return folder.endsWith('/') ? folder : folder + '/';
}

std::optional<IniText> LoadIniFile(const QString& path) {
  QFile file(path);
  // A missing file counts as empty text, so the first write creates it. Nullopt is kept for a file
  // that exists but cannot be opened.
  if (!file.exists()) return IniText();
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return IniText(file.readAll());
}

bool SaveIniFile(const QString& path, const IniText& text) {
  // The bytes go to a temporary file that replaces the old one only in commit(), so a failed write
  // leaves the previous settings in place.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray content = text.Content();
  if (file.write(content) != content.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

QString ReadIni(const QString& folder, const QString& file, const QString& section, const QString& key,
                const QString& defaultValue) {
  const auto text = LoadIniFile(AppFolder(folder) + file);
  const auto value = text ? text->Value(section, key) : std::nullopt;
  // The length limit applies to the default as well. An unreadable file gives the default, just
  // like a missing key.
  return value ? value->left(kIniValueMaxLength) : defaultValue.left(kIniValueMaxLength);
}

bool WriteIni(const QString& folder, const QString& file, const QString& section, const QString& key,
              const QString& value) {
  const QString path = AppFolder(folder) + file;
  auto text = LoadIniFile(path);
  // Going on with empty text here would replace a file that could not be read with this single
  // entry.
  if (!text) return false;
  text->SetValue(section, key, value);
  return SaveIniFile(path, *text);
}

}  // namespace tavrik
