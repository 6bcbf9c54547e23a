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

QString OSDialog::ShowOpen(QString& FileName, const QString& DlgTitle, const QString& Filter,
                           const QString& InitDir, const QString& DefaultExt, QWidget* owner, bool MultiSelect,
                           int32_t, const QString&, bool FileMustExist, bool ReadOnly, bool HideReadOnly,
                           int32_t FilterIndex, int32_t) {
  const int32_t flags = OpenDialogFlags(MultiSelect, FileMustExist, ReadOnly, HideReadOnly);
  FileName = OpenDialogResult(
      platform_.OpenFileNames(owner, DialogRequest(FileName, DlgTitle, Filter, InitDir, DefaultExt, FilterIndex, flags)));
  return FileName;
}

QString OSDialog::ShowSave(QString& FileName, const QString& DlgTitle, const QString& Filter,
                           const QString& InitDir, const QString& DefaultExt, QWidget* owner, const QString&,
                           bool OverWritePrompt, int32_t FilterIndex, int32_t flags) {
  const int32_t all = SaveDialogFlags(OverWritePrompt, flags);
  FileName = platform_.SaveFileName(owner, DialogRequest(FileName, DlgTitle, Filter, InitDir, DefaultExt, FilterIndex, all));
  return FileName;
}

}  // namespace tavrik
