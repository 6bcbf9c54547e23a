/*
 * Runs message boxes and file dialogs that return once the user has answered, and tells whether
 * Escape was pressed. An event filter on the application object keeps two flags: one remembers a
 * press until EscapeHeld consumes it, the other follows the key for when X11 cannot tell its
 * state. The filter is installed only if the application object exists at construction, so that
 * must be created first. Both file dialogs are prepared by ApplyRequest and return an empty string
 * when cancelled.
 */
#include "app/qt_platform.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <utility>

#include "app/name_only_icon_provider.h"
#include "app/recovery_file.h"
#include "app/x11_keyboard.h"
#include "settings/os_dialog.h"

namespace tavrik {

namespace {

const QString kCaption = QStringLiteral("Tavrik Sequencer");


void ApplyRequest(QFileDialog& dialog, const FileDialogRequest& request) {
  // Static because a dialog does not own its icon provider, which must outlive it.
  static NameOnlyIconProvider names;
  dialog.setIconProvider(&names);
  dialog.setWindowTitle(request.title);
  dialog.setNameFilters(request.nameFilters);
  // An index outside the list leaves the dialog on its own choice of filter.
  if (request.filterIndex >= 0 && request.filterIndex < request.nameFilters.size()) {
    dialog.selectNameFilter(request.nameFilters.at(request.filterIndex));
  }
  if (!request.initialFolder.isEmpty()) dialog.setDirectory(request.initialFolder);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  dialog.setDefaultSuffix(request.defaultSuffix);
}

}  // namespace

QtPlatform::QtPlatform() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

QtPlatform::~QtPlatform() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool QtPlatform::EscapeHeld() {
  // Reading clears the press, so a short tap counts once: the next call after it returns true if
  // Escape is then down or was pressed again.
  const bool pressed = std::exchange(escapePressed_, false);
  const KeyState state = X11EscapeState();
  if (state != KeyState::Unknown) return pressed || state == KeyState::Down;
  return pressed || escapeDown_;
}

Answer QtPlatform::Ask(QWidget* owner, const QString& text, AskButtons buttons, std::optional<Answer> safe) {
  // Without a safe answer, a Yes/No question counts everything but Yes as No, closing the box
  // included.
  if (buttons == AskButtons::YesNoQuestion && !safe) {
    const auto choice = QMessageBox::question(owner, kCaption, text, QMessageBox::Yes | QMessageBox::No);
    return choice == QMessageBox::Yes ? Answer::Yes : Answer::No;
  }
  const bool question = buttons == AskButtons::YesNoQuestion;
  QMessageBox box(question ? QMessageBox::Question : QMessageBox::NoIcon, kCaption, text,
                  question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  owner);
  // Enter, at first, and Escape or closing the box both give the safe answer, which must be among
  // the buttons shown.
  if (safe) {
    const QMessageBox::StandardButton button = *safe == Answer::Yes  ? QMessageBox::Yes
                                               : *safe == Answer::No ? QMessageBox::No
                                                                     : QMessageBox::Cancel;
    box.setDefaultButton(button);
    box.setEscapeButton(box.button(button));
  }
  const int choice = box.exec();
  if (choice == QMessageBox::Yes) return Answer::Yes;
  if (choice == QMessageBox::No) return Answer::No;
  return Answer::Cancel;
}

QString QtPlatform::StateFolder() { return DefaultStateFolder(); }

void QtPlatform::ShowError(QWidget* owner, const QString& text) {
  QMessageBox::warning(owner, kCaption, text);
}

QString QtPlatform::OpenFileName(QWidget* owner, const FileDialogRequest& request) {
  QFileDialog dialog(owner);
  ApplyRequest(dialog, request);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}

QString QtPlatform::SaveFileName(QWidget* owner, const FileDialogRequest& request) {
  QFileDialog dialog(owner);
  ApplyRequest(dialog, request);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  // Where a name may be typed without its extension, it gets the one of the format chosen.
  if (!request.defaultSuffix.isEmpty()) {
    // The suffix from ApplyRequest holds until the user picks another filter; a filter that yields
    // no suffix leaves the last one in force.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
      const QString suffix = FilterSuffix(filter);
      if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    });
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

bool QtPlatform::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Auto-repeat can deliver releases while the key is still held; ignoring repeats keeps the
    // flag from flickering.
    if (key->key() == Qt::Key_Escape && !key->isAutoRepeat()) escapeDown_ = event->type() == QEvent::KeyPress;
    if (key->key() == Qt::Key_Escape && event->type() == QEvent::KeyPress) escapePressed_ = true;
  } else if (event->type() == QEvent::ApplicationDeactivate) {
    // Once another program has the keyboard, the release may never arrive here, and the key would
    // seem held for good. A remembered press is kept.
    escapeDown_ = false;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tavrik
