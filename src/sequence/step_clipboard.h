#pragma once
// Steps on the clipboard, in two forms: the program's own (every float bit as stored, for a paste
// into this or another running program) and tab-separated text with a header row of the step
// list's captions, which a spreadsheet takes into columns and gives back.

#include <QByteArray>
#include <QString>
#include <string_view>
#include <variant>
#include <vector>

#include "sequence/seq_store.h"

namespace tavrik {

inline constexpr char kStepsMimeType[] = "application/x-tavrik-steps";

// Copied steps in both forms, for the clipboard.
struct StepsClip {
  QByteArray bytes;
  QString text;
};

QByteArray StepsToBytes(const std::vector<StepRecord>& steps);
// The steps of StepsToBytes; empty for bytes that are not that form.
std::vector<StepRecord> StepsFromBytes(const QByteArray& bytes);

// A header row (the step list's captions and "Comment"), then one row per step: the sequence's
// description and name (trimmed), the number, the 18 values as the shortest texts that read back
// to the same floats, with the given decimal separator, the comment. Lines end with "\n".
QString StepsToTsv(const SeqRecord& seq, const std::vector<StepRecord>& steps, std::string_view decimalSeparator);

// Where a pasted text does not read.
struct TsvError {
  int row = 0;     // 1-based line of the text
  int column = 0;  // 1-based field of that line; 0: the line as a whole
  QString message;
  QString Describe() const;
};

// Reads tab-separated rows: 18 numbers and an optional comment column, a decimal point or comma.
// A first row naming any of the step list's joint captions is a header: it says which column holds
// which joint (and "Comment"); other columns are then ignored. Blank lines are skipped.
std::variant<std::vector<StepRecord>, TsvError> StepsFromTsv(const QString& text);

}  // namespace tavrik
