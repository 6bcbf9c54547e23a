#include "common/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QList>
#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/atomic_file.h"
#include "common/conversions.h"
#include "common/regular_file.h"

namespace tavrik {

namespace {

struct Line {
  qsizetype start = 0;  // offset of the line's first byte
  qsizetype end = 0;    // offset just past its text (before the line break)
  qsizetype next = 0;   // offset of the next line
};

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Names compare without regard to case: this is the form they are compared in. Plain ASCII, the
// usual case, is lowered byte by byte; anything else goes through Unicode case folding.
std::string Folded(const QString& name) {
  const QString trimmed = name.trimmed();
  return trimmed.toCaseFolded().toStdString();
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view TrimmedAscii(std::string_view t) {
  while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
  return t;
}

std::string FoldedAscii(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// What a line is: a section header (its folded name), a key line (its folded key), or neither.
// Only ";" starts a comment: "#" begins ordinary keys such as the offset table's "#21".
enum class LineKind { Other, Section, Key };
LineKind Classify(std::string_view line, std::string& name) {
  if (IsAscii(line)) {
    const std::string_view t = TrimmedAscii(line);
    if (t.starts_with('[')) {
      const auto close = t.find(']');
      if (close != std::string_view::npos) {
        name = FoldedAscii(TrimmedAscii(t.substr(1, close - 1)));
        return LineKind::Section;
      }
    }
    if (t.starts_with(';')) return LineKind::Other;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return LineKind::Other;
    name = FoldedAscii(TrimmedAscii(line.substr(0, eq)));
    return LineKind::Key;
  }
  const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  const QString t = text.trimmed();
  if (t.startsWith('[')) {
    const qsizetype close = t.indexOf(']');
    if (close >= 0) {
      name = Folded(t.mid(1, close - 1));
      return LineKind::Section;
    }
  }
  if (t.startsWith(';')) return LineKind::Other;
  const qsizetype eq = text.indexOf('=');
  if (eq < 0) return LineKind::Other;
  name = Folded(text.left(eq));
  return LineKind::Key;
}

QString Unquoted(QString value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.mid(1, value.size() - 2);
  }
  return value;
}

QString ValueOf(const QByteArray& line) {
  const QString text = QString::fromUtf8(line);
  return Unquoted(text.mid(text.indexOf('=') + 1).trimmed());
}

}  // namespace

struct IniText::Index {
  // A key's line: a range of the text, or a line added to its section.
  struct KeyAt {
    Line line;
    int added = -1;
  };
  struct Section {
    Line header;         // its header line; start -1 for a section added at the end
    QByteArray title;    // the header of an added section
    qsizetype end = 0;   // where the next header begins
    bool indexed = false;
    std::unordered_map<std::string, KeyAt> keys;  // the first line of each folded key
    Line lastKey{-1, -1, -1};
    std::vector<QByteArray> added;  // key lines added after lastKey (or the header)
  };

  QByteArray content;
  QByteArray br;
  std::vector<Section> sections;  // the first of each name, in order; added ones last
  std::unordered_map<std::string, std::size_t> byName;
  std::map<qsizetype, std::pair<qsizetype, QByteArray>> replaced;  // line start -> its end, new text

  explicit Index(const QByteArray& text) : content(text) {
    const std::string_view all(content.constData(), static_cast<std::size_t>(content.size()));
    br = all.find("\r\n") != std::string_view::npos ? QByteArray("\r\n") : QByteArray("\n");
    // Only the lines holding a "[" can be headers: the text is searched for those alone.
    std::string name;
    Section* open = nullptr;
    const char* data = content.constData();
    qsizetype from = 0;
    while (from < content.size()) {
      const void* bracket = std::memchr(data + from, '[', static_cast<std::size_t>(content.size() - from));
      if (bracket == nullptr) break;
      qsizetype start = static_cast<const char*>(bracket) - data;
      while (start > from && data[start - 1] != '\n') --start;
      const Line l = LineAt(start);
      from = l.next;
      if (Classify(Text(l), name) != LineKind::Section) continue;
      if (open != nullptr) open->end = l.start;
      open = nullptr;
      if (byName.count(name) == 0) {
        byName.emplace(name, sections.size());
        Section& s = sections.emplace_back();
        s.header = l;
        s.end = content.size();
        open = &s;
      }
    }
  }

  Line LineAt(qsizetype start) const {
    const char* data = content.constData();
    const void* found = std::memchr(data + start, '\n', static_cast<std::size_t>(content.size() - start));
    Line l;
    l.start = start;
    l.end = found != nullptr ? static_cast<const char*>(found) - data : content.size();
    l.next = found != nullptr ? l.end + 1 : content.size();
    if (l.end > l.start && data[l.end - 1] == '\r') --l.end;
    return l;
  }

  // The lines that start in [from, to); a section ends where the next header starts.
  template <typename F>
  void ForEachLine(qsizetype from, qsizetype to, F&& f) const {
    while (from < to) {
      const Line l = LineAt(from);
      f(l);
      from = l.next;
    }
  }

  bool HasBreak(const Line& l) const { return l.next > l.start && content[l.next - 1] == '\n'; }

  std::string_view Text(const Line& l) const {
    return {content.constData() + l.start, static_cast<std::size_t>(l.end - l.start)};
  }

  Section* Find(const std::string& name) {
    const auto it = byName.find(name);
    if (it == byName.end()) return nullptr;
    Section& s = sections[it->second];
    if (!s.indexed && s.header.start >= 0) {
      std::string key;
      ForEachLine(s.header.next, s.end, [&](const Line& l) {
        if (Classify(Text(l), key) != LineKind::Key) return;
        s.lastKey = l;
        s.keys.try_emplace(key, KeyAt{l, -1});
      });
    }
    s.indexed = true;
    return &s;
  }

  QByteArray LineText(const Section& s, const KeyAt& at) const {
    if (at.added >= 0) return s.added[static_cast<std::size_t>(at.added)];
    const auto r = replaced.find(at.line.start);
    if (r != replaced.end()) return r->second.second;
    const std::string_view t = Text(at.line);
    return QByteArray(t.data(), static_cast<qsizetype>(t.size()));
  }

  // The whole text in pieces, in order: the unchanged stretches straight from the text read.
  void Write(const std::function<void(const char*, qsizetype)>& put) const {
    auto bytes = [&](const QByteArray& b) { put(b.constData(), b.size()); };
    std::map<qsizetype, const Section*> insertAt;  // the line whose end is followed by added keys
    for (const Section& s : sections) {
      if (s.header.start >= 0 && !s.added.empty()) insertAt[(s.lastKey.start >= 0 ? s.lastKey : s.header).start] = &s;
    }
    qsizetype copied = 0;  // the text before this offset has been put
    auto upTo = [&](qsizetype offset) {
      if (offset > copied) put(content.constData() + copied, offset - copied);
      copied = std::max(copied, offset);
    };
    auto r = replaced.begin();
    auto a = insertAt.begin();
    while (r != replaced.end() || a != insertAt.end()) {
      const qsizetype start =
          std::min(r != replaced.end() ? r->first : LLONG_MAX, a != insertAt.end() ? a->first : LLONG_MAX);
      qsizetype end = -1;
      if (r != replaced.end() && r->first == start) {
        upTo(start);
        bytes(r->second.second);
        end = copied = r->second.first;
        ++r;
      }
      if (a != insertAt.end() && a->first == start) {
        const Section& s = *a->second;
        const Line& l = s.lastKey.start >= 0 ? s.lastKey : s.header;
        for (const QByteArray& e : s.added) {
          upTo(l.next);
          if (HasBreak(l)) {
            bytes(e);
            bytes(br);
          } else {  // the last line, without a break yet (a lone CR is none)
            bytes(br);
            bytes(e);
          }
        }
        ++a;
      }
      (void)end;
    }
    upTo(content.size());
    bool endsWithBreak = content.endsWith('\n');
    bool empty = content.isEmpty();
    for (const Section& s : sections) {
      if (s.header.start >= 0 && !s.added.empty()) {
        const Line& l = s.lastKey.start >= 0 ? s.lastKey : s.header;
        if (!HasBreak(l)) endsWithBreak = false;  // added keys after a last line without a break
        empty = false;
      }
    }
    for (const Section& s : sections) {
      if (s.header.start >= 0) continue;
      if (!empty && !endsWithBreak) bytes(br);
      if (!empty) bytes(br);
      bytes(s.title);
      bytes(br);
      for (const QByteArray& e : s.added) {
        bytes(e);
        bytes(br);
      }
      empty = false;
      endsWithBreak = true;
    }
  }
};

IniText::IniText() : index_(std::make_unique<Index>(QByteArray())) {}
IniText::IniText(const QByteArray& content) : index_(std::make_unique<Index>(content)) {}
IniText::~IniText() = default;
IniText::IniText(const IniText& other) : index_(std::make_unique<Index>(*other.index_)) {}
IniText& IniText::operator=(const IniText& other) {
  index_ = std::make_unique<Index>(*other.index_);
  return *this;
}
IniText::IniText(IniText&&) noexcept = default;
IniText& IniText::operator=(IniText&&) noexcept = default;

std::optional<QString> IniText::Value(const QString& section, const QString& key) const {
  Index::Section* s = index_->Find(Folded(section));
  if (s == nullptr) return std::nullopt;
  const auto it = s->keys.find(Folded(key));
  if (it == s->keys.end()) return std::nullopt;
  return ValueOf(index_->LineText(*s, it->second));
}

void IniText::SetValue(const QString& section, const QString& key, const QString& value) {
  QString flat = value;
  flat.replace('\r', ' ').replace('\n', ' ');
  const QByteArray entry = (key.trimmed() + '=' + flat.trimmed()).toUtf8();
  Index& x = *index_;
  const std::string name = Folded(section);
  Index::Section* s = x.Find(name);
  if (s == nullptr) {
    x.byName.emplace(name, x.sections.size());
    s = &x.sections.emplace_back();
    s->header.start = -1;
    s->title = '[' + section.trimmed().toUtf8() + ']';
    s->indexed = true;
  }
  const std::string folded = Folded(key);
  const auto it = s->keys.find(folded);
  if (it == s->keys.end()) {
    s->keys.emplace(folded, Index::KeyAt{Line{}, static_cast<int>(s->added.size())});
    s->added.push_back(entry);
  } else if (it->second.added < 0) {
    x.replaced[it->second.line.start] = {it->second.line.end, entry};
  } else {
    s->added[static_cast<std::size_t>(it->second.added)] = entry;
  }
}

const QByteArray& IniText::Original() const { return index_->content; }

QByteArray IniText::Content() const {
  QByteArray out;
  out.reserve(index_->content.size() + 4096);
  Write([&out](const char* data, qsizetype size) { out.append(data, size); });
  return out;
}

void IniText::Write(const std::function<void(const char*, qsizetype)>& put) const { index_->Write(put); }

namespace {

// Reads and writes pass through one small buffer: the text's own memory is then touched by the
// program alone, not by the system too (which on some virtual machines costs as much again as the
// copy), the edits' short lines go out together, and a comparison needs no memory of its own.
constexpr qsizetype kPiece = 256 * 1024;

// Hands the file's bytes on a piece at a time, to its end: the size is a hint only (files under
// /proc say 0), and may change meanwhile. False on a read error or when `take` says stop.
template <typename Take>
bool ReadInPieces(RegularFile& file, Take&& take) {
  const auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
  while (true) {
    const long long got = file.Read(piece.get(), static_cast<std::size_t>(kPiece));
    if (got < 0) return false;
    if (got == 0) return true;
    if (!take(piece.get(), static_cast<qsizetype>(got))) return false;
  }
}

bool HoldsExactly(RegularFile& file, const QByteArray& bytes) {
  if (file.Size() != bytes.size()) return false;
  qsizetype compared = 0;
  const bool same = ReadInPieces(file, [&](const char* data, qsizetype size) {
    if (size > bytes.size() - compared) return false;
    if (std::memcmp(data, bytes.constData() + compared, static_cast<std::size_t>(size)) != 0) return false;
    compared += size;
    return true;
  });
  return same && compared == bytes.size();
}

}  // namespace

std::optional<IniText> LoadIniFile(const QString& path) {
  if (!QFileInfo::exists(path)) return IniText();
  // A device or a FIFO in the file's place could block or fill memory: it is not read.
  RegularFile file(path);
  if (!file.IsOpen()) return std::nullopt;
  QByteArray content;
  content.reserve(static_cast<qsizetype>(file.Size()));
  const bool read = ReadInPieces(file, [&content](const char* data, qsizetype size) {
    content.append(data, size);
    return true;
  });
  if (!read) return std::nullopt;
  return IniText(content);
}

std::optional<IniText> LoadIniFileAgain(const QString& path, const IniText& earlier) {
  {
    RegularFile file(path);
    if (file.IsOpen() && HoldsExactly(file, earlier.Original())) return earlier;
  }
  return LoadIniFile(path);
}

bool SaveIniFile(const QString& path, const IniText& text) {
  QString target;
  if (!OutputFileProblem(path, &target).isEmpty()) return false;
  QSaveFile file(target);
  // Unbuffered: a buffered write fails only inside commit(), which does not notice.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  const auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
  qsizetype used = 0;
  bool ok = true;
  const auto flush = [&] {
    ok = ok && file.write(piece.get(), used) == used;
    used = 0;
  };
  text.Write([&](const char* data, qsizetype size) {
    while (ok && size > 0) {
      const qsizetype n = std::min(size, kPiece - used);
      std::memcpy(piece.get() + used, data, static_cast<std::size_t>(n));
      used += n;
      data += n;
      size -= n;
      if (used == kPiece) flush();
    }
  });
  flush();
  if (!ok) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

std::optional<double> SettingsNumber(const QString& text) {
  std::string s = text.toStdString();
  for (char& c : s) {
    if (c == ',') c = '.';
  }
  return LeadingNumberIfAny(s);
}

}  // namespace tavrik
