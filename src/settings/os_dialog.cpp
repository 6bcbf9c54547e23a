/*
 * Translates the dialog options into a platform request and passes the chosen path back. Opening
 * and saving share the request and differ in one flag each: the file must exist, or overwriting
 * asks first.
 */
#include "settings/os_dialog.h"

#include <QRegularExpression>

namespace tavrik {

namespace {

FileDialogRequest Request(const QString& fileName, const OSDialog::Options& o) {
  FileDialogRequest r;
  r.title = o.title;
  r.fileName = fileName;
  r.initialFolder = o.initialFolder;
  r.nameFilters = NameFilters(o.filter);
  // From 1-based to 0-based: 2 becomes 1, while 0 and negative values select the first filter.
  r.filterIndex = o.filterIndex > 0 ? o.filterIndex - 1 : 0;
  r.defaultSuffix = o.defaultExt;
  return r;
}

}  // namespace

QStringList NameFilters(const QString& filter) {
  QStringList parts = filter.split(QRegularExpression("[|:]"));
  QStringList filters;
  // Steps through pairs, so a last part without a partner is never reached.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // The platform dialog separates patterns with spaces.
    const QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ').trimmed();
    if (patterns.isEmpty()) continue;
    // A description that names its patterns already ("CSV table (*.csv)") is not told them twice.
    const QString description = parts[i].trimmed();
    const bool named = description.endsWith("(" + patterns + ")");
    filters << (named ? description : description + " (" + patterns + ")");
  }
  return filters;
}

QString FilterSuffix(const QString& nameFilter) {
  // Takes letters, digits and underscores after the first "*.", so "*.tar.gz" gives "tar".
  static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
  const QRegularExpressionMatch match = pattern.match(nameFilter);
  return match.hasMatch() ? match.captured(1) : QString();
}

QString OSDialog::ShowOpen(QString& FileName, const Options& o) {
  FileDialogRequest request = Request(FileName, o);
  request.fileMustExist = o.fileMustExist;
  // FileName is overwritten even on cancel; a caller that needs the old name must keep its own
  // copy.
  FileName = platform_.OpenFileName(o.owner, request);
  return FileName;
}

QString OSDialog::ShowSave(QString& FileName, const Options& o) {
  FileDialogRequest request = Request(FileName, o);
  request.overwritePrompt = o.overwritePrompt;
  FileName = platform_.SaveFileName(o.owner, request);
  return FileName;
}

}  // namespace tavrik
