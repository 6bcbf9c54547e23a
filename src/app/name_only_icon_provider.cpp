/*
 * Picks a plain folder or file icon by isDir() and takes the type's name from the extension, so no
 * file contents are read.
 */
#include "app/name_only_icon_provider.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace tavrik {

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
  return icon(info.isDir() ? Folder : File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
  if (info.isDir()) return QStringLiteral("Folder");
  return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
}

}  // namespace tavrik
