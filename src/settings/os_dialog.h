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

  // owner null: no owner. lpTemplateName and flags are not used. Sets FileName to the result.
  QString ShowOpen(QString& FileName, const QString& DlgTitle, const QString& Filter, const QString& InitDir,
                   const QString& DefaultExt, QWidget* owner, bool MultiSelect, int32_t lpTemplateName,
                   const QString& FileTitle, bool FileMustExist, bool ReadOnly, bool HideReadOnly,
                   int32_t FilterIndex, int32_t flags);
  QString ShowSave(QString& FileName, const QString& DlgTitle, const QString& Filter, const QString& InitDir,
                   const QString& DefaultExt, QWidget* owner, const QString& FileTitle, bool OverWritePrompt,
                   int32_t FilterIndex, int32_t flags);

 private:
  Platform& platform_;
};

}  // namespace tavrik
