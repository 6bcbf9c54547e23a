#pragma once
// What the application controller tells the main window to show. The window sets its widgets
// with their change signals blocked: the controller has already applied every rule.

#include <QString>
#include <QList>
#include <QStringList>
#include <vector>

#include "app/command_states.h"
#include "app/main_controls.h"
#include "common/slider_model.h"

class QWidget;

namespace tavrik {

class SequencerView {
 public:
  virtual ~SequencerView() = default;

  virtual void ShowSlider(Slider id, const SliderModel& slider) = 0;
  virtual void ShowText(Text id, const QString& text) = 0;
  // The sequence drop-down: its entries, then which one is chosen (-1: none).
  virtual void ShowSequenceNames(const QStringList& names) = 0;
  virtual void ShowSequenceIndex(int index) = 0;
  // The step list shows the steps of sequence `seq`; 0 empties it.
  virtual void ShowSteps(int seq) = 0;
  virtual void ShowCommands(const CommandStates& states) = 0;
  // The port list: entry n - 1 names the device of port n, empty when it has none.
  virtual void ShowPorts(const QStringList& devices) = 0;
  virtual void ShowLinkOpen(bool open) = 0;
  // The status bar for at most `milliseconds` (0: until replaced); an empty text clears it.
  virtual void ShowStatus(const QString& text, int milliseconds) = 0;
  // The schematic model has changed.
  virtual void ShowSchematic() = 0;
  // The pose variables may have changed (after every slider change and every edit of the pose).
  virtual void ShowPose() {}
  // A playback (or a row click) shows step `position` of the current sequence.
  virtual void ShowPlayedStep(int /*position*/) {}
  // Paints what has changed now, running no other event.
  virtual void PaintNow() {}
  // The window title (see DocumentTitle) and whether the store has unsaved changes.
  virtual void ShowTitle(const QString& title, bool modified) = 0;
  // What Undo and Redo would take back or do again; empty: nothing.
  virtual void ShowHistory(const QString& undoWhat, const QString& redoWhat) = 0;
  // The recent files, newest first, and which of them exist.
  virtual void ShowRecentFiles(const QStringList& files, const QList<bool>& present) = 0;
  // Selects the row of step `step` of the shown sequence (none: 0), without a click.
  virtual void ShowCurrentStep(int step) = 0;
  // Selects the rows of these steps (sorted positions) and makes `current` the current row.
  virtual void ShowSelectedSteps(const std::vector<int>& /*positions*/, int /*current*/) {}

  // The properties dialog over the store, modal; the store's SeqEditMode says add or edit.
  virtual void EditSequenceProperties() = 0;
  // Closes the main window (its close handling runs).
  virtual void CloseWindow() = 0;
  // The owner of message boxes and file dialogs.
  virtual QWidget* DialogOwner() = 0;
};

}  // namespace tavrik
