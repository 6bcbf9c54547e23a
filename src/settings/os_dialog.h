#pragma once
// The open and save file dialogs behind two calls. Each call is independent; the chosen path comes
// back, or an empty text when the user cancelled or the dialog failed.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "common/platform.h"

class QWidget;

namespace tavrik {

// Dialog flags, with the values of the common file-dialog interface that callers pass.
namespace ofn {
inline constexpr int32_t kReadOnly = 0x1;
inline constexpr int32_t kOverwritePrompt = 0x2;
inline constexpr int32_t kHideReadOnly = 0x4;
inline constexpr int32_t kEnableHook = 0x20;
inline constexpr int32_t kEnableTemplate = 0x40;
inline constexpr int32_t kAllowMultiSelect = 0x200;
inline constexpr int32_t kFileMustExist = 0x1000;
inline constexpr int32_t kExplorer = 0x80000;
}  // namespace ofn

// "desc|pattern|..." with one NUL in place of every "|" and ":", then two NULs.
QByteArray NulSeparatedFilter(const QString& filter);
// The same pairs as name filters for the platform dialog: "Sequence File(*.seq)|*.seq" gives
// "Sequence File(*.seq) (*.seq)". ":" separates like "|"; a description without a pattern is dropped.
QStringList NameFilters(const QString& filter);

// The extension of a name filter's first pattern: "CSV table (*.csv)" gives "csv"; empty for a
// pattern without one ("*").
QString FilterSuffix(const QString& nameFilter);

// The flags each dialog is shown with. ShowOpen ignores the caller's flags; ShowSave adds them
// without the hook and template bits.
int32_t OpenDialogFlags(bool multiSelect, bool fileMustExist, bool readOnly, bool hideReadOnly);
int32_t SaveDialogFlags(bool overWritePrompt, int32_t flags);

// The request handed to the platform for a set of flags (1-based filter index).
FileDialogRequest DialogRequest(const QString& fileName, const QString& title, const QString& filter,
                                const QString& initDir, const QString& defaultExt, int32_t filterIndex,
                                int32_t flags);

// What an open dialog hands back: one path as it is; several as the folder followed by each
// chosen name, every one preceded by a NUL.
QString OpenDialogResult(const QStringList& chosen);

class OSDialog {
 public:
  explicit OSDialog(Platform& platform) : platform_(platform) {}

  // How a dialog is shown. The open dialog ignores `flags`; the save dialog adds them without the
  // hook and template bits.
  struct Options {
    QString title{};
    QString filter{};  // "desc|pattern|..."
    QString initialFolder{};
    QString defaultExt{};
    QWidget* owner = nullptr;  // null: no owner
    int32_t filterIndex = 1;   // 1-based
    bool multiSelect = false;
    bool fileMustExist = false;
    bool readOnly = false;
    bool hideReadOnly = false;
    bool overwritePrompt = false;
    int32_t flags = 0;
  };

  // Sets FileName (the pre-filled name on the way in) to the result and returns it.
  QString ShowOpen(QString& FileName, const Options& options);
  QString ShowSave(QString& FileName, const Options& options);

 private:
  Platform& platform_;
};

}  // namespace tavrik
