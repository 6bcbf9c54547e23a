#pragma once
// The platform services of a program without windows: a blocking sleep, a monotonic clock and
// the pending events of QCoreApplication. No key is ever held and no dialog is shown: questions
// are answered Cancel, file dialogs return nothing, errors go to stderr. The desktop program's
// QtPlatform builds on it, so both programs sleep and tell time the same way.

#include "common/platform.h"

namespace tavrik {

class ConsolePlatform : public Platform {
 public:
  void Sleep(int milliseconds) override;
  void DoEvents() override;
  bool EscapeHeld() override;
  qint64 NowUs() override;
  void SleepUntilUs(qint64 deadlineUs) override;
  Answer Ask(QWidget* owner, const QString& text, AskButtons buttons,
             std::optional<Answer> safe = std::nullopt) override;
  QString StateFolder() override { return {}; }
  void ShowError(QWidget* owner, const QString& text) override;
  QString OpenFileName(QWidget* owner, const FileDialogRequest& request) override;
  QString SaveFileName(QWidget* owner, const FileDialogRequest& request) override;
  QString ProgramFolder() override;
};

}  // namespace tavrik
