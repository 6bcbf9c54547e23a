#pragma once
// Everything a test cannot drive for real sits behind this interface: time, pending events, the
// keyboard, message boxes, file dialogs and the program's folder. The program uses QtPlatform
// (app/qt_platform.h); tests inject a double.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace tavrik {

enum class Answer { Yes, No, Cancel };
enum class AskButtons { YesNoCancel, YesNoQuestion };

struct FileDialogRequest {
  QString title;
  QString fileName;        // pre-filled name
  QString initialFolder;
  QStringList nameFilters;  // Qt form: "Sequence File(*.seq) (*.seq)"
  int filterIndex = 0;      // 0-based
  QString defaultSuffix;    // empty: a typed name is used as typed
  bool fileMustExist = false;
  bool overwritePrompt = false;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Blocks the calling thread; a negative or zero time returns at once.
  virtual void Sleep(int milliseconds) = 0;
  // Runs every pending window event (nested handlers may run inside).
  virtual void DoEvents() = 0;
  // Whether the Escape key is held down at this moment, or was pressed since the previous call.
  virtual bool EscapeHeld() = 0;
  // Forgets a press not yet asked about (one from before a playback began).
  virtual void ForgetEscapePress() {}
  // A monotonic clock in microseconds.
  virtual qint64 NowUs() = 0;
  // Blocks until NowUs() has reached the deadline; never returns early, returns at once when it
  // has passed.
  virtual void SleepUntilUs(qint64 deadlineUs) = 0;

  // A modal message box with the given buttons; returns the button chosen. `safe` is the answer
  // both Enter and Escape give (none: the toolkit's own default).
  virtual Answer Ask(QWidget* owner, const QString& text, AskButtons buttons,
                     std::optional<Answer> safe = std::nullopt) = 0;
  // One error message for the user.
  virtual void ShowError(QWidget* owner, const QString& text) = 0;

  // Modal file dialogs for one file; an empty result means cancelled (or the dialog failed).
  virtual QString OpenFileName(QWidget* owner, const FileDialogRequest& request) = 0;
  virtual QString SaveFileName(QWidget* owner, const FileDialogRequest& request) = 0;

  // The folder the program file lives in, without a trailing separator.
  virtual QString ProgramFolder() = 0;
  // Where the program keeps files between runs (crash recovery); empty: nowhere.
  virtual QString StateFolder() = 0;
};

}  // namespace tavrik
