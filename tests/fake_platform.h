#pragma once
// A platform double for tests: scripted answers and file names, a clock that sleeping advances,
// and a record of every question, error and sleep.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "common/platform.h"

namespace tavrik::test {

class FakePlatform : public Platform {
 public:
  void Sleep(int milliseconds) override {
    sleeps.push_back(milliseconds);
    if (milliseconds > 0) now += milliseconds;
  }
  void DoEvents() override {
    ++doEventsCalls;
    if (onDoEvents) onDoEvents();
  }
  bool EscapeHeld() override {
    ++escapeChecks;
    const bool pressed = escapePressed;
    escapePressed = false;
    return escapeHeld || pressed || (escapeAfterChecks > 0 && escapeChecks >= escapeAfterChecks);
  }
  void ForgetEscapePress() override { escapePressed = false; }
  // The fake clock counts whole milliseconds; waits round up to them.
  qint64 NowUs() override { return now * 1000; }
  void SleepUntilUs(qint64 deadlineUs) override {
    const qint64 ms = (deadlineUs - now * 1000 + 999) / 1000;
    if (ms <= 0) return;
    sleeps.push_back(static_cast<int>(ms));
    now += ms;
    if (onSleep) onSleep();
  }

  Answer Ask(QWidget*, const QString& text, AskButtons buttons, std::optional<Answer> safe = std::nullopt) override {
    questions.push_back(text);
    askedButtons.push_back(buttons);
    safeAnswers.push_back(safe);
    // Nothing scripted: the user pressed Enter.
    if (answers.empty()) return safe.value_or(Answer::Cancel);
    const Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  void ShowError(QWidget*, const QString& text) override { errors.push_back(text); }

  QString OpenFileName(QWidget*, const FileDialogRequest& request) override {
    openRequests.push_back(request);
    if (openResults.empty()) return {};
    QString r = openResults.front();
    openResults.pop_front();
    return r;
  }
  QString SaveFileName(QWidget*, const FileDialogRequest& request) override {
    saveRequests.push_back(request);
    if (saveResults.empty()) return {};
    QString r = saveResults.front();
    saveResults.pop_front();
    return r;
  }
  QString ProgramFolder() override { return programFolder; }
  QString StateFolder() override { return stateFolder; }

  // Scripted inputs.
  std::deque<Answer> answers;
  std::deque<QString> openResults;
  std::deque<QString> saveResults;
  QString programFolder;
  QString stateFolder;  // empty: no crash recovery
  bool escapeHeld = false;
  int escapeAfterChecks = 0;  // Escape reads as held from this check on (0: never)
  bool escapePressed = false;  // a press the next check sees once
  std::function<void()> onDoEvents;
  std::function<void()> onSleep;  // after a wait until a deadline

  // What happened.
  qint64 now = 0;
  std::vector<int> sleeps;
  int doEventsCalls = 0;
  int escapeChecks = 0;
  QStringList questions;
  std::vector<AskButtons> askedButtons;
  std::vector<std::optional<Answer>> safeAnswers;
  QStringList errors;
  std::vector<FileDialogRequest> openRequests;
  std::vector<FileDialogRequest> saveRequests;
};

}  // namespace tavrik::test
