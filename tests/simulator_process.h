#pragma once
// A running `tavrik-seq simulate` for tests: started with its arguments, its device path read from
// its first line; Stop() ends it with a signal, and one still running at the end is killed.
// Every wait is bounded.

#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tavrik::test {

class Simulator {
 public:
  explicit Simulator(const QStringList& args) {
    process_.start(TAVRIK_SEQ_TOOL, QStringList{"simulate"} + args);
    device_ = NextLine();
  }
  ~Simulator() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  QString device() const { return device_; }

  // The next line it prints, or empty after 5 seconds.
  QString NextLine() {
    QElapsedTimer clock;
    clock.start();
    while (!process_.canReadLine() && clock.elapsed() < 5000) process_.waitForReadyRead(100);
    return QString::fromUtf8(process_.readLine()).trimmed();
  }

  // Every line printed so far that has not been read yet.
  QStringList PendingLines() {
    process_.waitForReadyRead(0);
    QStringList lines;
    while (process_.canReadLine()) lines << QString::fromUtf8(process_.readLine()).trimmed();
    return lines;
  }
  QString Errors() { return QString::fromUtf8(process_.readAllStandardError()); }

  // Ends it with a signal (SIGTERM unless told); its exit code, -1 when it did not end in 5 s.
  int Stop(int signal = SIGTERM) {
    ::kill(static_cast<pid_t>(process_.processId()), signal);
    if (!process_.waitForFinished(5000)) return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
  }

 private:
  QProcess process_;
  QString device_;
};

}  // namespace tavrik::test
