#include "settings/os_dialog.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace tavrik {

QByteArray NulSeparatedFilter(const QString& filter) {
  QByteArray out = filter.toLatin1();
  for (char& c : out) {
    if (c == '|' || c == ':') c = '\0';
  }
  out.append(2, '\0');
  return out;
}

QStringList NameFilters(const QString& filter) {
  QStringList parts = filter.split(QRegularExpression("[|:]"));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // The platform dialog separates patterns with spaces.
    const QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ').trimmed();
    if (patterns.isEmpty()) continue;
    filters << parts[i].trimmed() + " (" + patterns + ")";
  }
  return filters;
}

QString FilterSuffix(const QString& nameFilter) {
  static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
  const QRegularExpressionMatch match = pattern.match(nameFilter);
  return match.hasMatch() ? match.captured(1) : QString();
}

int32_t OpenDialogFlags(bool multiSelect, bool fileMustExist, bool readOnly, bool hideReadOnly) {
  int32_t flags = ofn::kExplorer;
  if (readOnly) flags |= ofn::kReadOnly;
  if (hideReadOnly) flags |= ofn::kHideReadOnly;
  if (multiSelect) flags |= ofn::kAllowMultiSelect;
  if (fileMustExist) flags |= ofn::kFileMustExist;
  return flags;
}

int32_t SaveDialogFlags(bool overWritePrompt, int32_t flags) {
  int32_t result = ofn::kHideReadOnly | (flags & ~(ofn::kEnableHook | ofn::kEnableTemplate));
  if (overWritePrompt) result |= ofn::kOverwritePrompt;
  return result;
}

FileDialogRequest DialogRequest(const QString& fileName, const QString& title, const QString& filter,
                                const QString& initDir, const QString& defaultExt, int32_t filterIndex,
                                int32_t flags) {
  FileDialogRequest r;
  r.title = title;
  r.fileName = fileName;
  r.initialFolder = initDir;
  r.nameFilters = NameFilters(filter);
  r.filterIndex = filterIndex > 0 ? filterIndex - 1 : 0;
  r.defaultSuffix = defaultExt;
  r.fileMustExist = (flags & ofn::kFileMustExist) != 0;
  r.overwritePrompt = (flags & ofn::kOverwritePrompt) != 0;
  r.multiSelect = (flags & ofn::kAllowMultiSelect) != 0;
  return r;
}

QString OpenDialogResult(const QStringList& chosen) {
  if (chosen.size() <= 1) return chosen.isEmpty() ? QString() : chosen.first();
  QString result = QFileInfo(chosen.first()).absolutePath();
  for (const QString& path : chosen) result += QChar(u'\0') + QFileInfo(path).fileName();
  return result;
}

QString OSDialog::ShowOpen(QString& FileName, const Options& o) {
  const int32_t flags = OpenDialogFlags(o.multiSelect, o.fileMustExist, o.readOnly, o.hideReadOnly);
  FileName = OpenDialogResult(platform_.OpenFileNames(
      o.owner, DialogRequest(FileName, o.title, o.filter, o.initialFolder, o.defaultExt, o.filterIndex, flags)));
  return FileName;
}

QString OSDialog::ShowSave(QString& FileName, const Options& o) {
  const int32_t flags = SaveDialogFlags(o.overwritePrompt, o.flags);
  FileName = platform_.SaveFileName(
      o.owner, DialogRequest(FileName, o.title, o.filter, o.initialFolder, o.defaultExt, o.filterIndex, flags));
  return FileName;
}

}  // namespace tavrik
