#pragma once
// A running `tavrik-seq simulate` for tests: started with its arguments, its device path read from
// its first line; Stop() ends it with SIGTERM, and one still running at the end is killed.
// Every wait is bounded.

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

  int Stop() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
  }

 private:
  QProcess process_;
  QString device_;
};

}  // namespace tavrik::test
