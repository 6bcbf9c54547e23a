#pragma once
// Icons and type names for the file dialogs from a file's name alone. Qt's own provider may read
// a file to guess its type, which blocks forever on a named pipe or a kernel file such as
// /proc/kmsg and freezes the dialog; names never block.

#include <QAbstractFileIconProvider>

namespace tavrik {

class NameOnlyIconProvider : public QAbstractFileIconProvider {
 public:
  using QAbstractFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;
};

}  // namespace tavrik
