#include "common/console_platform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

namespace tavrik {

void ConsolePlatform::Sleep(int milliseconds) {
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void ConsolePlatform::DoEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool ConsolePlatform::EscapeHeld() { return false; }

qint64 ConsolePlatform::NowMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.elapsed();
}

Answer ConsolePlatform::Ask(QWidget*, const QString&, AskButtons) { return Answer::Cancel; }

void ConsolePlatform::ShowError(QWidget*, const QString& text) {
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

QStringList ConsolePlatform::OpenFileNames(QWidget*, const FileDialogRequest&) { return {}; }

QString ConsolePlatform::SaveFileName(QWidget*, const FileDialogRequest&) { return {}; }

QString ConsolePlatform::ProgramFolder() { return QCoreApplication::applicationDirPath(); }

}  // namespace tavrik
