/*
 * Turns steps into a binary block or a tab-separated table and reads both back. StepsToBytes and
 * StepsFromBytes go through Put and Take, so field order and widths must change together on both
 * sides, along with kVersion. StepsFromTsv picks a column layout from the first non-blank line, by
 * HeaderLayout or else PlainLayout, and reads the other lines through it. Both readers are all or
 * nothing: one bad size or number discards the whole input. Step numbers are not taken from the
 * table, since InsertSteps assigns them on insertion.
 */
#include "sequence/step_clipboard.h"

#include <QStringList>
#include <QtEndian>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "common/conversions.h"
#include "sequence/latin1.h"
#include "sequence/step_list_model.h"

namespace tavrik {

namespace {

// Magic, then a version, so that a future layout is refused rather than misread.
constexpr char kMagic[4] = {'T', 'S', 'T', 'P'};
constexpr quint32 kVersion = 1;
// One step takes 2 bytes of number, 15 of comment and 4 for each of 18 floats: 2 + 15 + 72 = 89.
constexpr std::size_t kStepBytes = 2 + FixedText15::kLength + 4 * kServoCount;
constexpr int kFirstValueColumn = 3;
const QString kCommentCaption = QStringLiteral("Comment");

template <typename T>
void Put(QByteArray& out, T value) {
  char bytes[sizeof(T)];
  qToLittleEndian(value, bytes);
  out.append(bytes, sizeof(T));
}

// Moves the caller's pointer past the value read; the caller must have made sure that sizeof(T)
// bytes remain.
template <typename T>
T Take(const char*& in) {
  const T value = qFromLittleEndian<T>(in);
  in += sizeof(T);
  return value;
}

// A field as a number: optional spaces around, one decimal point or comma, finite.
std::optional<float> FieldNumber(QStringView field) {
  QByteArray text = field.trimmed().toLatin1();
  // With both marks present one would be a thousands separator, so "1,234.5" is refused, while
  // "1,5" reads as 1.5.
  if (text.contains('.') && text.contains(',')) return std::nullopt;
  text.replace(',', '.');
  const char* first = text.constData();
  const char* last = first + text.size();
  // from_chars takes a minus sign but no plus sign, so the plus is stepped over.
  if (first != last && *first == '+') ++first;
  float value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  // from_chars stops without an error at the first character it cannot use, so the end test is
  // what rejects "12abc" or "1.2.3". It also accepts "inf" and "nan", which isfinite rejects.
  if (error != std::errc() || end != last || first == last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The column of each joint (and the comment, -1 when none) in a header row; empty when the row
// names no joint.
struct Layout {
  std::array<int, kServoCount> joints{};
  int comment = -1;
};

// Captions match without regard to case or outer spaces; when one occurs twice, the later column
// wins. "Comment" alone does not make a header, so such a row is then read as numbers and
// reported.
std::optional<Layout> HeaderLayout(const QStringList& fields) {
  Layout layout;
  layout.joints.fill(-1);
  bool any = false;
  for (int c = 0; c < fields.size(); ++c) {
    const QString name = fields[c].trimmed();
    for (int j = 0; j < kServoCount; ++j) {
      if (name.compare(QLatin1String(kStepListColumns[static_cast<std::size_t>(kFirstValueColumn + j)]),
                       Qt::CaseInsensitive) == 0) {
        layout.joints[static_cast<std::size_t>(j)] = c;
        any = true;
      }
    }
    if (name.compare(kCommentCaption, Qt::CaseInsensitive) == 0) layout.comment = c;
  }
  if (!any) return std::nullopt;
  return layout;
}

// Without a header, fields 0 to 17 are the joints in logical order and field 18 is the comment.
Layout PlainLayout() {
  Layout layout;
  for (int j = 0; j < kServoCount; ++j) layout.joints[static_cast<std::size_t>(j)] = j;
  layout.comment = kServoCount;
  return layout;
}

}  // namespace

QByteArray StepsToBytes(const std::vector<StepRecord>& steps) {
  QByteArray out;
  out.reserve(static_cast<qsizetype>(12 + steps.size() * kStepBytes));
  out.append(kMagic, sizeof kMagic);
  Put<quint32>(out, kVersion);
  Put<quint32>(out, static_cast<quint32>(steps.size()));
  for (const StepRecord& step : steps) {
    Put<qint16>(out, step.Number);
    out.append(step.Comment.Bytes().data(), FixedText15::kLength);
    // The bit pattern is written rather than a text or rounded number, so negative zero and the
    // last bit of a fraction survive the trip.
    for (float v : step.Values) Put<quint32>(out, std::bit_cast<quint32>(v));
  }
  return out;
}

std::vector<StepRecord> StepsFromBytes(const QByteArray& bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0) return {};
  const char* in = bytes.constData() + sizeof kMagic;
  if (Take<quint32>(in) != kVersion) return {};
  const quint32 count = Take<quint32>(in);
  // The exact size is required before the vector is allocated and filled: a count of 2 needs 12 +
  // 178 = 190 bytes, and a truncated or longer block is refused.
  if (static_cast<std::size_t>(bytes.size() - 12) != count * kStepBytes) return {};
  std::vector<StepRecord> steps(count);
  for (StepRecord& step : steps) {
    step.Number = Take<qint16>(in);
    std::memcpy(step.Comment.Bytes().data(), in, FixedText15::kLength);
    in += FixedText15::kLength;
    for (float& v : step.Values) v = std::bit_cast<float>(Take<quint32>(in));
  }
  return steps;
}

QString StepsToTsv(const SeqRecord& seq, const std::vector<StepRecord>& steps, std::string_view decimalSeparator) {
  QString out;
  QStringList header;
  for (const char* caption : kStepListColumns) header << QString::fromLatin1(caption);
  header << kCommentCaption;
  out += header.join(u'\t') + u'\n';
  for (const StepRecord& step : steps) {
    QStringList row;
    // The texts without the padding to 15 characters, which a sheet would keep as trailing spaces.
    for (int c = 0; c < kFirstValueColumn; ++c) row << StepListCellText(seq, step, c, decimalSeparator).trimmed();
    // Every digit a float needs to read back the same: the list's 7 digits do not always.
    for (float v : step.Values) {
      row << QString::fromStdString(FloatToRoundTripText(v)).replace(u'.', QString::fromUtf8(decimalSeparator.data(), static_cast<qsizetype>(decimalSeparator.size())));
    }
    // A tab or line break inside a comment would split the row.
    std::string raw = step.Comment.Raw();
    // find gives npos when there is no NUL, and min turns that into the full length.
    raw.resize(std::min(raw.find('\0'), raw.size()));
    QString comment = FromLatin1(FixedText15::Trim(raw));
    comment.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    row << comment;
    out += row.join(u'\t') + u'\n';
  }
  return out;
}

QString TsvError::Describe() const {
  if (column == 0) return QStringLiteral("Row %1: %2").arg(row).arg(message);
  return QStringLiteral("Row %1, column %2: %3").arg(row).arg(column).arg(message);
}

std::variant<std::vector<StepRecord>, TsvError> StepsFromTsv(const QString& text) {
  std::vector<StepRecord> steps;
  const QStringList lines = text.split(u'\n');
  std::optional<Layout> layout;
  bool first = true;
  for (int l = 0; l < lines.size(); ++l) {
    QStringView line = lines[l];
    if (line.endsWith(u'\r')) line.chop(1);
    // A line of nothing but tabs counts as blank too, as does the empty piece after the final
    // newline; row numbers still count them.
    if (line.trimmed().isEmpty()) continue;
    const QStringList fields = line.toString().split(u'\t');
    const int row = l + 1;
    if (first) {
      first = false;
      layout = HeaderLayout(fields);
      if (layout) {
        // Each joint must have a column, which also guarantees that the indexes used on later rows
        // are not negative.
        for (int j = 0; j < kServoCount; ++j) {
          if (layout->joints[static_cast<std::size_t>(j)] < 0) {
            return TsvError{row, 0, QStringLiteral("the header has no column \"%1\"").arg(kServos[static_cast<std::size_t>(j)].name)};
          }
        }
        continue;
      }
      layout = PlainLayout();
      if (fields.size() > kServoCount + 1) {
        return TsvError{row, 0, QStringLiteral("%1 columns; 18 numbers and a comment are expected").arg(fields.size())};
      }
    }
    StepRecord step;
    for (int j = 0; j < kServoCount; ++j) {
      const int c = layout->joints[static_cast<std::size_t>(j)];
      // A row may end early, so the column is tested before fields[c] is read; a missing comment,
      // by contrast, is accepted below.
      if (c >= fields.size()) {
        return TsvError{row, c + 1, QStringLiteral("the value of %1 is missing").arg(kServos[static_cast<std::size_t>(j)].name)};
      }
      const std::optional<float> value = FieldNumber(fields[c]);
      if (!value) return TsvError{row, c + 1, QStringLiteral("\"%1\" is not a number").arg(fields[c].trimmed())};
      step.Values[static_cast<std::size_t>(j)] = *value;
    }
    if (layout->comment >= 0 && layout->comment < fields.size()) {
      step.Comment.Assign(FixedText15::Trim(ToLatin1(fields[layout->comment])));
    } else {
      step.Comment.Assign("");
    }
    if (layout->comment == kServoCount && fields.size() > kServoCount + 1) {
      return TsvError{row, 0, QStringLiteral("%1 columns; 18 numbers and a comment are expected").arg(fields.size())};
    }
    steps.push_back(step);
  }
  if (steps.empty()) return TsvError{1, 0, QStringLiteral("no steps to paste")};
  return steps;
}

}  // namespace tavrik
