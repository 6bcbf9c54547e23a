#pragma once
// A main window offscreen whose port is replaced by a recorder of each group move with the step
// label, the current sequence and the time.

#include <QScrollBar>
#include <QTemporaryDir>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "app/form1.h"
#include "form_fixture.h"
#include "playback/playback_fixtures.h"
#include "playback/playback_panel.h"
#include "store_setup.h"

namespace tavrik::test {

class PlaybackWindowTest : public FormTest {
 protected:
  struct Sent {
    int seq;
    QString label;
    int16_t moveTime;
    qint64 at;
    friend bool operator==(const Sent& a, const Sent& b) { return a.seq == b.seq && a.label == b.label; }
  };

  void SetUp() override {
    FormTest::SetUp();
    for (int i = 0; i < kServoCount; ++i) sliders[i] = form->PoseSlider(i);
    QObject::connect(&form->app().link(), &RobotLink::sending, [this](const QByteArray&, int time) {
      sends.push_back({form->app().store().CurSeq, form->playback().lblStep->text(), static_cast<int16_t>(time), platform.now});
    });
  }

  // Puts sequences into the store and fills the main window's sequence list.
  void UseStore(SeqStore store) {
    test::SetUpStore(form->app().document(), [&](SeqStore& s) { s = std::move(store); });
    form->app().FillSeqCombo();
  }

  std::array<QScrollBar*, kServoCount> sliders{};
  std::vector<Sent> sends;
};

}  // namespace tavrik::test
