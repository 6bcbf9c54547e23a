#pragma once
// Stored texts are one byte per character; the program reads and writes those bytes as Latin-1.

#include <QString>
#include <string>
#include <string_view>

#include "common/fixed_text.h"

namespace tavrik {

inline QString FromLatin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
// All 15 characters as stored.
inline QString FromLatin1(const FixedText15& text) {
  return QString::fromLatin1(text.Bytes().data(), static_cast<qsizetype>(FixedText15::kLength));
}
// A character outside Latin-1 becomes "?".
inline std::string ToLatin1(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace tavrik
