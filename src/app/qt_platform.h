#pragma once
// The real platform services: Qt dialogs, the event loop, the clock and the keyboard.

#include <QObject>

#include "common/platform.h"

namespace tavrik {

class QtPlatform : public QObject, public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  void Sleep(int milliseconds) override;
  void DoEvents() override;
  bool EscapeHeld() override;
  qint64 NowMs() override;
  Answer Ask(QWidget* owner, const QString& text, AskButtons buttons) override;
  void ShowError(QWidget* owner, const QString& text) override;
  QStringList OpenFileNames(QWidget* owner, const FileDialogRequest& request) override;
  QString SaveFileName(QWidget* owner, const FileDialogRequest& request) override;
  QString ProgramFolder() override;

 protected:
  // Tracks Escape where the key state cannot be asked (not on X11).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool escapeDown_ = false;
};

}  // namespace tavrik
