#pragma once
// The playback controls of the main window: start and end step, Loop, Reverse, Send SSC, the loop
// count and the step label.

#include <QObject>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace tavrik {

struct SeqStore;

class PlaybackPanel : public QObject {
  Q_OBJECT
 public:
  // Creates the controls on the main window's client area, in the playback region. The step
  // sliders read the current sequence's step count from the store; the end slider sets endStep.
  PlaybackPanel(QWidget* client, const SeqStore& store, int16_t& endStep);

  // Change handling: the start slider always returns to the step count; the end slider stays
  // within 1..step count (0 with no steps); the loop slider writes the loop count.
  void HScroll5_Change();
  void HScroll8_Change();
  void VScrLoop_Change();

  QScrollBar* HScroll5 = nullptr;   // start step
  QLineEdit* txtStartStep = nullptr;
  QScrollBar* HScroll8 = nullptr;   // end step
  QLineEdit* txtEndStep = nullptr;
  QCheckBox* ckLoop = nullptr;
  QLineEdit* txtLoop = nullptr;
  QScrollBar* VScrLoop = nullptr;
  QCheckBox* ckReverse = nullptr;
  QCheckBox* ckExec = nullptr;      // "Send SSC"
  QLabel* lblStep = nullptr;

 private:
  const SeqStore& store_;
  int16_t& endStep_;
};

}  // namespace tavrik
