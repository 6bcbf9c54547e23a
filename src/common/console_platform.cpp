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

qint64 ConsolePlatform::NowUs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.nsecsElapsed() / 1000;
}

void ConsolePlatform::SleepUntilUs(qint64 deadlineUs) {
  // The system wakes a sleeper a little late, and over hundreds of steps that adds up: sleep to
  // just before the deadline, then give the processor away until it has come. A signal may end a
  // sleep early; the loops go on to the deadline.
  constexpr qint64 kWakeUpMarginUs = 300;
  for (qint64 now = NowUs(); now < deadlineUs - kWakeUpMarginUs; now = NowUs()) {
    QThread::usleep(static_cast<unsigned long>(deadlineUs - kWakeUpMarginUs - now));
  }
  while (NowUs() < deadlineUs) QThread::yieldCurrentThread();
}

Answer ConsolePlatform::Ask(QWidget*, const QString&, AskButtons, std::optional<Answer>) { return Answer::Cancel; }

void ConsolePlatform::ShowError(QWidget*, const QString& text) {
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

QString ConsolePlatform::OpenFileName(QWidget*, const FileDialogRequest&) { return {}; }

QString ConsolePlatform::SaveFileName(QWidget*, const FileDialogRequest&) { return {}; }

QString ConsolePlatform::ProgramFolder() { return QCoreApplication::applicationDirPath(); }

}  // namespace tavrik
