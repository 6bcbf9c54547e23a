/*
 * Takes only the path's last component, so files of one name in different folders share a title.
 */
#include "app/document_title.h"

#include <QFileInfo>

namespace tavrik {

QString DocumentTitle(const QString& fileName) {
  const QString program = QString::fromLatin1(kProgramTitle);
  if (fileName.isEmpty()) return program;
  return QFileInfo(fileName).fileName() + QStringLiteral(" - ") + program;
}

}  // namespace tavrik
