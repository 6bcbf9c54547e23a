#pragma once
// The real platform services of the desktop program: Qt dialogs and the keyboard, on top of the
// sleep, clock and event loop it shares with the command-line tool.

#include <QObject>

#include "common/console_platform.h"

namespace tavrik {

class QtPlatform : public QObject, public ConsolePlatform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  bool EscapeHeld() override;
  void ForgetEscapePress() override { escapePressed_ = false; }
  Answer Ask(QWidget* owner, const QString& text, AskButtons buttons,
             std::optional<Answer> safe = std::nullopt) override;
  QString StateFolder() override;
  void ShowError(QWidget* owner, const QString& text) override;
  QString OpenFileName(QWidget* owner, const FileDialogRequest& request) override;
  QString SaveFileName(QWidget* owner, const FileDialogRequest& request) override;

 protected:
  // Remembers an Escape press until it is asked about (a press and release between two checks
  // is not "held" at either), and tracks the key where its state cannot be asked (not on X11).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool escapeDown_ = false;
  bool escapePressed_ = false;
};

}  // namespace tavrik
