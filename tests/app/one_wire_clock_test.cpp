// Every sender keeps the one clock of the wire: a playback's first move waits for the move that
// live posing sent just before it.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/sequencer_app.h"
#include "common/console_platform.h"
#include "fake_platform.h"
#include "fake_view.h"
#include "isolated_user_config.h"
#include "playback/playback_fixtures.h"
#include "pty_peer.h"
#include "store_setup.h"

namespace tavrik {
namespace {

// The fake's answers and dialogs on the real clock, so that what reaches the line can be timed.
class RealTimePlatform : public test::FakePlatform {
 public:
  void Sleep(int milliseconds) override { real_.Sleep(milliseconds); }
  qint64 NowUs() override { return real_.NowUs(); }
  void SleepUntilUs(qint64 deadlineUs) override { real_.SleepUntilUs(deadlineUs); }

 private:
  ConsolePlatform real_;
};

TEST(OneWireClock, APlaybackRightAfterALiveMoveWaitsForThatMove) {
  test::IsolatedUserConfig userConfig;
  QTemporaryDir folder;
  test::PtyPeer peer;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(peer.ok());
  QFile ini(folder.filePath("Tavrik.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write(("[Options]\nCOMPort=5\nBaudRate=115200\nSSCtime=500\n[Ports]\nCOM5=" + peer.path() + "\n").c_str());
  ini.close();
  RealTimePlatform platform;
  platform.programFolder = folder.path();
  test::FakeView view;
  SequencerApp app(platform);
  app.SetView(&view);
  app.Start();
  test::SetUpStore(app.document(), [](SeqStore& s) { s = test::StoreOf({test::NumberedSequence("Walk", 2)}); });
  app.FillSeqCombo();
  app.ToggleLink();
  ASSERT_TRUE(app.link().IsOpen());
  peer.ReadFor(50);  // the version query

  test::Drain far(peer.master());
  app.SetChecked(Check::ckLive, true);  // the pose on screen goes out at once, a 500 ms move
  app.document().SetCurStep(1);
  app.SetSlider(Slider::HScroll8, 1);
  app.SetChecked(Check::ckExec, true);
  app.Play();
  const test::Drain::Received got = far.Finish();

  ASSERT_EQ(got.commands.size(), 2u);
  EXPECT_EQ(got.commands[0].substr(got.commands[0].size() - 6), "T500 \r");
  // The live command's bytes take about 12 ms at this rate; the move then has the rest.
  EXPECT_GE(got.arrivedUs[1] - got.arrivedUs[0], 480'000);
}

}  // namespace
}  // namespace tavrik
