/*
 * Stands in for the real window, so that controller code can run without widgets. Each Show call
 * overwrites a public field that a test reads afterwards, and some calls also add to a counter or
 * a log where repeats or order matter. Dialog and close requests are counted without opening or
 * closing anything.
 */
#pragma once
// A view double for the application controller: it keeps what it was last told about every
// control and records the calls that matter to the rules.

#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "app/sequencer_view.h"

namespace tavrik::test {

class FakeView : public SequencerView {
 public:
  // The enumerator's value is the array index, so it has to lie within 0..kSliderCount - 1.
  void ShowSlider(Slider id, const SliderModel& slider) override { sliders[static_cast<int>(id)] = slider; }
  void ShowText(Text id, const QString& text) override {
    texts[static_cast<int>(id)] = text;
    // The array holds the last text for each id; the log also keeps earlier texts, repeats and
    // their order.
    textLog.push_back({id, text});
  }
  void ShowSequenceNames(const QStringList& names) override { sequenceNames = names; }
  void ShowSequenceIndex(int index) override { sequenceIndex = index; }
  void ShowSteps(int seq) override { shownSteps = seq; }
  void ShowCommands(const CommandStates& states) override {
    commands = states;
    // Counts each call, even one that brings the same states again.
    ++commandRenders;
  }
  void ShowPorts(const QStringList& devices) override { ports = devices; }
  void ShowLinkOpen(bool open) override { linkOpen = open; }
  void ShowStatus(const QString& text, int milliseconds) override {
    status = text;
    statusMs = milliseconds;
  }
  void ShowSchematic() override { ++schematicShows; }
  void ShowTitle(const QString& shown, bool isModified) override {
    title = shown;
    modified = isModified;
  }
  void ShowHistory(const QString& undoWhat, const QString& redoWhat) override {
    undoText = undoWhat;
    redoText = redoWhat;
  }
  void ShowRecentFiles(const QStringList& files, const QList<bool>& present) override {
    recentFiles = files;
    recentPresent = present;
  }
  void ShowCurrentStep(int step) override { currentStep = step; }
  // Sets the current step too, whereas ShowCurrentStep leaves the selected steps as they were.
  void ShowSelectedSteps(const std::vector<int>& positions, int current) override {
    selectedSteps = positions;
    currentStep = current;
  }
  void EditSequenceProperties() override {
    ++propertyDialogs;
    // Runs before the call returns, so the caller finds the changes already made. An empty
    // std::function would throw when called, hence the check.
    if (onProperties) onProperties();
  }
  void CloseWindow() override { ++closeRequests; }
  QWidget* DialogOwner() override { return nullptr; }

  const SliderModel& slider(Slider id) const { return sliders[static_cast<int>(id)]; }
  const QString& text(Text id) const { return texts[static_cast<int>(id)]; }

  std::array<SliderModel, kSliderCount> sliders{};
  std::array<QString, kTextCount> texts{};
  struct TextShown {
    Text id;
    QString text;
  };
  std::vector<TextShown> textLog;
  QStringList sequenceNames;
  // Starting at -2 lets a test tell a call that passed -1 from no call at all.
  int sequenceIndex = -2;
  int shownSteps = -1;
  CommandStates commands;
  int commandRenders = 0;
  QStringList ports;
  bool linkOpen = false;
  QString status;
  int statusMs = 0;
  int schematicShows = 0;
  int propertyDialogs = 0;
  std::function<void()> onProperties;  // stands in for the user filling the dialog
  int closeRequests = 0;
  QString title;
  bool modified = false;
  QString undoText;
  QString redoText;
  QStringList recentFiles;
  QList<bool> recentPresent;
  int currentStep = -1;
  std::vector<int> selectedSteps;
};

}  // namespace tavrik::test
