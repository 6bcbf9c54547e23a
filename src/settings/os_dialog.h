#pragma once
// The open and save file dialogs behind two calls. Each call is independent; the chosen path comes
// back, or an empty text when the user cancelled or the dialog failed.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "common/platform.h"

class QWidget;

namespace tavrik {

// The pairs of "desc|pattern|..." as name filters for the platform dialog: "Sequence
// File(*.seq)|*.seq" gives "Sequence File(*.seq) (*.seq)". ":" separates like "|"; a description
// without a pattern is dropped.
QStringList NameFilters(const QString& filter);

// The extension of a name filter's first pattern: "CSV table (*.csv)" gives "csv"; empty for a
// pattern without one ("*").
QString FilterSuffix(const QString& nameFilter);

class OSDialog {
 public:
  explicit OSDialog(Platform& platform) : platform_(platform) {}

  // How a dialog is shown.
  struct Options {
    QString title{};
    QString filter{};  // "desc|pattern|..."
    QString initialFolder{};
    QString defaultExt{};
    QWidget* owner = nullptr;  // null: no owner
    int32_t filterIndex = 1;   // 1-based
    bool fileMustExist = false;    // the open dialog's
    bool overwritePrompt = false;  // the save dialog's
  };

  // Sets FileName (the pre-filled name on the way in) to the result and returns it.
  QString ShowOpen(QString& FileName, const Options& options);
  QString ShowSave(QString& FileName, const Options& options);

 private:
  Platform& platform_;
};

}  // namespace tavrik
