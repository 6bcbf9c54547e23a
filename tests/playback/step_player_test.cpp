#include "playback/step_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "fake_platform.h"
#include "playback/playback_fixtures.h"
#include "servo/pose_sliders.h"
#include "servo/ssc_commands.h"

namespace tavrik {
namespace {

// The main window as the player sees it, posing through the pose sliders' model.
class FakeHost : public PlaybackHost {
 public:
  FakeHost() { sliders.UseServoLimits(); }
  struct Sent {
    qint64 at;
    int16_t moveTime;
    float femur;  // LF femur: the step number in the fixtures
    QString label;
  };

  const SeqStore& Store() override { return store; }
  Pose& PoseVariables() override { return pose; }
  bool SetSlider(int i, int value) override {
    if (!sliders[i].Contains(value)) return false;
    sliders.SetValue(i, value);
    return true;
  }
  void ShowStepLabel(const QString& text) override { labels.push_back(text); }
  void ShowComment(const QString& text) override { comment = text; }
  QString LoopText() override { return loopText; }
  int16_t MoveTime() override { return moveTime; }
  void ConvertPose() override { ++conversions; }
  void SendPose(int16_t time) override {
    sends.push_back({fake.now, time, pose.FemurAngle[LF], labels.empty() ? QString() : labels.back()});
    fake.now += writeMs;
    readyAt = std::max(fake.now + wireMs, fake.now + std::max<int>(time, 0));
  }
  PulseOutputs PulsesOf(const Pose& p) override { return CalculateAllPWM(p, DefaultCalibration()); }
  void SendCommand(const std::string& command, int time) override {
    commands.push_back({fake.now, command});
    SendPose(static_cast<int16_t>(time));
  }
  qint64 WireBaudRate() override { return baud; }
  // The link's clock as RobotLink keeps it: the move from when the command left, and the line.
  void WaitForLink() override { fake.SleepUntilUs(readyAt * 1000); }
  Platform& platform() override { return fake; }
  bool Closing() override { return closing; }
  void ShowNow() override {
    ++showNowCalls;
    painted.push_back(pose.FemurAngle[LF]);
  }

  SeqStore store = test::StoreOf({test::NumberedSequence("Walk", 5)});
  Pose pose;
  PoseSliders sliders{pose};
  test::FakePlatform fake;
  QString loopText = "1";
  int16_t moveTime = 100;
  bool closing = false;
  int writeMs = 0;  // how long a command takes to leave
  int wireMs = 0;   // how long its bytes then take on the line
  qint64 readyAt = 0;

  std::vector<QString> labels;
  QString comment;
  int conversions = 0;
  int showNowCalls = 0;
  std::vector<float> painted;  // LF femur at each paint
  std::vector<Sent> sends;
  struct Command {
    qint64 at;
    std::string text;
  };
  std::vector<Command> commands;  // the sub-moves, each also in sends
  qint64 baud = 115200;
};

class StepPlayerTest : public ::testing::Test {
 protected:
  // Plays from..to; returns bLoop as the player left it.
  bool Play(int16_t from, int16_t to, bool loop, bool run) {
    player.PlayingStep(from, to, loop, run);
    return loop;
  }

  FakeHost host;
  StepPlayer player{host};
};

TEST_F(StepPlayerTest, PlaysTheRangeOnceOnScreenOnly) {
  EXPECT_FALSE(Play(2, 4, false, false));
  EXPECT_EQ(host.labels, std::vector<QString>({"2 / 4", "3 / 4", "4 / 4"}));
  EXPECT_EQ(host.sliders.Value(FemurIndex(LF)), 4);
  EXPECT_EQ(host.pose.FemurAngle[LF], 4.0f);
  EXPECT_EQ(host.comment, "step 4");
  EXPECT_TRUE(host.sends.empty());
  EXPECT_EQ(host.conversions, 0);
  EXPECT_TRUE(host.fake.sleeps.empty());
  EXPECT_EQ(host.fake.doEventsCalls, 0);
  EXPECT_EQ(host.fake.escapeChecks, 3);
}

TEST_F(StepPlayerTest, EachCommandLeavesOneMoveTimeAfterThePreviousLeft) {
  // Processing events takes 30 ms of each 100 ms period; the wait before the next command makes
  // up the rest.
  host.fake.onDoEvents = [&] { host.fake.now += 30; };
  Play(2, 4, false, true);
  ASSERT_EQ(host.sends.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(host.sends[k].at, 100 * k);
    EXPECT_EQ(host.sends[k].moveTime, 100);
    EXPECT_EQ(host.sends[k].femur, 2.0f + k);  // the pose of that step is what is sent
  }
  EXPECT_EQ(host.conversions, 3);
  EXPECT_EQ(host.fake.doEventsCalls, 3);
  EXPECT_EQ(host.showNowCalls, 3);  // each sent step is painted before its move's events
  // Two waits between the sends and one so the last move has its time before Play returns.
  EXPECT_EQ(host.fake.sleeps, std::vector<int>({70, 70, 70}));
  EXPECT_EQ(host.fake.now, 300);

  // The next playback starts at once: the last move's time has run out.
  host.fake.sleeps.clear();
  Play(1, 1, false, true);
  EXPECT_EQ(host.sends.back().at, 300);
  EXPECT_EQ(host.fake.sleeps, std::vector<int>({70}));
}

TEST_F(StepPlayerTest, NoCommandLeavesBeforeThePreviousMoveHadItsWholeTime) {
  // A write takes 3 ms: the move time counts from when the command was on the wire.
  host.writeMs = 3;
  host.fake.onDoEvents = [&] { host.fake.now += 1; };
  Play(1, 5, false, true);
  ASSERT_EQ(host.sends.size(), 5u);
  for (int k = 1; k < 5; ++k) EXPECT_EQ(host.sends[k].at - host.sends[k - 1].at, 100 + 3);
}

TEST_F(StepPlayerTest, NoCommandLeavesBeforeTheLineCarriedThePreviousOne) {
  // The period is the longer of the move time and the previous command's time on the line.
  const struct {
    int16_t moveTime;
    int wireMs;
    int period;
  } cases[] = {{10, 12, 12}, {100, 149, 149}, {200, 12, 200}, {0, 12, 12}, {-5, 149, 149}};
  for (const auto& c : cases) {
    FakeHost h;
    h.moveTime = c.moveTime;
    h.wireMs = c.wireMs;
    StepPlayer p(h);
    bool loop = false, run = true;
    p.PlayingStep(1, 4, loop, run);
    ASSERT_EQ(h.sends.size(), 4u);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(h.sends[k].at - h.sends[k - 1].at, c.period) << c.moveTime << " " << k;
    EXPECT_EQ(h.fake.now, 3 * c.period + c.period) << c.moveTime;  // the last one too is waited out
  }
}

TEST_F(StepPlayerTest, AStopDuringAMoveLetsItEndAndSendsNothingMore) {
  // An interrupt lands while the player waits out a move: that move gets its whole time, and
  // no further command leaves, in this playback or in a nested one.
  host.loopText = "0";
  host.fake.onSleep = [&] { host.closing = true; };
  EXPECT_FALSE(Play(1, 5, true, true));
  ASSERT_EQ(host.sends.size(), 1u);
  EXPECT_EQ(host.fake.sleeps, std::vector<int>({100}));
  host.fake.onSleep = nullptr;

  FakeHost h;
  StepPlayer p(h);
  bool nested = false;
  h.fake.onDoEvents = [&] {
    if (nested) return;
    nested = true;
    bool loop = false, run = true;
    p.PlayingStep(4, 5, loop, run);
  };
  h.fake.onSleep = [&] { p.Stop(); };
  bool loop = false, run = true;
  p.PlayingStep(1, 2, loop, run);
  ASSERT_EQ(h.sends.size(), 1u);
  EXPECT_EQ(h.sends[0].label, "1 / 2");
}

TEST_F(StepPlayerTest, ANegativeOrZeroMoveTimeNeverWaitsAndAHeldUpStepNeverBursts) {
  for (int16_t time : {int16_t(0), int16_t(-5), int16_t(-32768)}) {
    FakeHost h;
    h.moveTime = time;
    StepPlayer p(h);
    bool loop = false, run = true;
    p.PlayingStep(1, 3, loop, run);
    EXPECT_EQ(h.sends.size(), 3u) << time;
    EXPECT_TRUE(h.fake.sleeps.empty()) << time;
    EXPECT_EQ(h.fake.doEventsCalls, 3) << time;  // events are still processed after each step
  }
  // Events that take longer than a whole move: each command leaves as soon as its step is ready,
  // none waits for a time already past, and none hurries to catch up.
  host.moveTime = 20;
  host.fake.onDoEvents = [&] { host.fake.now += 50; };
  Play(1, 3, false, true);
  EXPECT_EQ(host.sends[1].at, 50);
  EXPECT_EQ(host.sends[2].at, 100);
  EXPECT_TRUE(host.fake.sleeps.empty());
}

TEST_F(StepPlayerTest, LoopsUntilTheCountOrEscape) {
  struct Case {
    const char* loopText;
    bool run;
    int escapeAtCheck;  // 0: never
    int passes;
  };
  // Two steps a pass and a check at its end: Escape at check 7 falls in the third pass, which
  // still ends.
  const Case cases[] = {
      {"3", false, 0, 3}, {"3", true, 0, 3}, {"3x", false, 0, 3}, {"1e1", false, 0, 10},
      {"0", false, 7, 3}, {"0", true, 7, 3}, {"2.5", false, 7, 3}, {"abc", true, 7, 3},
      {"3", false, 1, 1},  // Escape in the first pass
  };
  for (const Case& c : cases) {
    FakeHost h;
    h.loopText = c.loopText;
    h.fake.escapeAfterChecks = c.escapeAtCheck;
    StepPlayer p(h);
    bool loop = true, run = c.run;
    p.PlayingStep(2, 3, loop, run);
    EXPECT_FALSE(loop) << c.loopText;
    EXPECT_EQ(static_cast<int>(h.labels.size()), 2 * c.passes) << c.loopText << " " << c.escapeAtCheck;
    EXPECT_EQ(h.labels.back(), "3 / 3");
  }
}

TEST_F(StepPlayerTest, ReverseAndForwardsPlayTheSameRangeEveryPassWithTheLoopCount) {
  const struct {
    bool reverse;
    bool run;
    std::vector<QString> pass;
  } cases[] = {
      {false, true, {"2 / 4", "3 / 4", "4 / 4"}},
      {true, true, {"4 / 4", "3 / 4", "2 / 4"}},
      {true, false, {"4 / 4", "3 / 4", "2 / 4"}},
  };
  for (const auto& c : cases) {
    FakeHost h;
    h.loopText = "2";
    StepPlayer p(h);
    bool loop = true, run = c.run;
    p.PlayingStep(2, 4, loop, run, c.reverse);
    EXPECT_FALSE(loop);
    std::vector<QString> twice = c.pass;
    twice.insert(twice.end(), c.pass.begin(), c.pass.end());
    EXPECT_EQ(h.labels, twice) << c.reverse;
    EXPECT_EQ(h.comment, c.reverse ? "step 2" : "step 4");
    EXPECT_EQ(h.sliders.Value(FemurIndex(LF)), c.reverse ? 2 : 4);
    if (c.run) {
      ASSERT_EQ(h.sends.size(), 6u);
      for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(h.sends[k].femur, c.pass[k % 3].left(1).toFloat()) << k;  // the pose sent is that step's
        EXPECT_EQ(h.sends[k].at, 100 * static_cast<qint64>(k));
      }
    }
  }
  // Backwards from 4 down to 2 with Escape held at the second step: that pass still ends.
  host.loopText = "0";
  host.fake.escapeAfterChecks = 2;
  bool loop = true, run = false;
  player.PlayingStep(2, 4, loop, run, true);
  EXPECT_EQ(host.labels, std::vector<QString>({"4 / 4", "3 / 4", "2 / 4"}));
  // A range that runs backwards plays nothing reversed either.
  host.labels.clear();
  player.PlayingStep(4, 2, loop, run, true);
  EXPECT_TRUE(host.labels.empty());
}

TEST_F(StepPlayerTest, AGivenLoopCountStandsForTheBoxAndIsReadOnce) {
  const struct {
    double loopCount;
    int escapeAtCheck;  // 0: never
    int passes;
  } cases[] = {{2, 0, 2}, {1, 0, 1}, {0, 5, 2}, {2.5, 5, 2}, {-1, 5, 2}};
  for (const auto& c : cases) {
    FakeHost h;
    h.loopText = "7";  // the main window's count plays no part
    h.fake.escapeAfterChecks = c.escapeAtCheck;
    h.fake.onDoEvents = [&] { h.loopText = "1"; };
    StepPlayer p(h);
    bool loop = true, run = true;
    p.PlayingStep(1, 2, loop, run, false, c.loopCount);
    EXPECT_FALSE(loop);
    EXPECT_EQ(static_cast<int>(h.sends.size()), 2 * c.passes) << c.loopCount;
  }
}

TEST_F(StepPlayerTest, AnEscapePressBetweenChecksEndsTheLoopAndOneFromBeforeIsForgotten) {
  // Pressed while the second pass's first step moves: that pass ends, no third one starts.
  host.loopText = "0";
  host.fake.escapePressed = true;  // from before the playback
  host.fake.onDoEvents = [&] { host.fake.escapePressed = host.fake.doEventsCalls == 4; };
  EXPECT_FALSE(Play(2, 3, true, true));
  EXPECT_EQ(host.labels, std::vector<QString>({"2 / 3", "3 / 3", "2 / 3", "3 / 3"}));

  // On screen only, the press comes in with the events at the end of the second pass: it is the
  // last.
  FakeHost h;
  h.loopText = "5";
  h.fake.onDoEvents = [&] { h.fake.escapePressed = h.fake.doEventsCalls == 2; };
  StepPlayer p(h);
  bool loop = true, run = false;
  p.PlayingStep(2, 3, loop, run);
  EXPECT_EQ(h.labels.size(), 4u);

  // Sending, a press during the last move of the first pass ends the loop with that pass.
  FakeHost last;
  last.loopText = "0";
  last.fake.onSleep = [&] { last.fake.escapePressed = last.sends.size() == 2; };
  StepPlayer q(last);
  loop = true;
  run = true;
  q.PlayingStep(2, 3, loop, run);
  EXPECT_EQ(last.sends.size(), 2u);
}

TEST_F(StepPlayerTest, ALoopThatDoesNotSendStillProcessesEventsOncePerPass) {
  host.loopText = "3";
  Play(1, 2, true, false);
  EXPECT_EQ(host.fake.doEventsCalls, 2);  // between the passes, not after the last
  EXPECT_TRUE(host.sends.empty());
}

TEST_F(StepPlayerTest, ARangeRunningBackwardsPlaysNothingButCountsItsPasses) {
  EXPECT_FALSE(Play(4, 2, false, true));
  EXPECT_TRUE(host.labels.empty());

  host.loopText = "3";
  host.fake.onDoEvents = [&] { host.loopText = "2"; };
  EXPECT_FALSE(Play(4, 2, true, false));
  EXPECT_EQ(host.fake.doEventsCalls, 1);  // typed after the first pass, it ends the second

  // Nothing else ends it: the pass counter is full after 32767 passes and one more.
  host.fake.doEventsCalls = 0;
  host.fake.onDoEvents = nullptr;
  host.loopText = "0";
  EXPECT_FALSE(Play(4, 2, true, true));
  EXPECT_EQ(host.fake.doEventsCalls, 32767);
  EXPECT_TRUE(host.labels.empty());
}

TEST_F(StepPlayerTest, PositionZeroPlaysTheSpareSlot) {
  host.pose.FemurAngle[LF] = 40;
  host.sliders.SetValue(FemurIndex(LF), 40);
  Play(0, 2, false, true);
  ASSERT_EQ(host.sends.size(), 3u);
  EXPECT_EQ(host.sends[0].label, "0 / 2");
  EXPECT_EQ(host.sends[0].femur, 0.0f);
  EXPECT_EQ(host.sends[1].femur, 1.0f);
  EXPECT_EQ(host.sends[2].femur, 2.0f);
}

TEST_F(StepPlayerTest, SlidersTakeTheRoundedValueAndVariablesKeepTheStoredOneWhereNoSliderMoved) {
  StepRecord& step = host.store.Seqs[1].Steps[1];
  step.Values[CoxaIndex(LF)] = 12.5f;   // slider 0 -> 12: moved, variable 12
  step.Values[CoxaIndex(RF)] = 13.5f;   // slider 0 -> 14: moved, variable 14
  step.Values[CoxaIndex(RR)] = 12.4f;   // slider already on 12: not moved, variable 12.4
  step.Values[kLEar] = 30.0f;
  step.Values[kREar] = -30.0f;
  step.Values[kTail] = -0.5f;           // rounds to 0: not moved, variable -0.5
  host.sliders.SetValue(CoxaIndex(RR), 12);
  Play(1, 1, false, false);
  const struct {
    int servo;
    int slider;
    float variable;
  } expected[] = {{CoxaIndex(LF), 12, 12.0f},  {CoxaIndex(RF), 14, 14.0f}, {CoxaIndex(RR), 12, 12.4f},
                  {kLEar, 30, 30.0f},          {kREar, -30, -30.0f},        {kTail, 0, -0.5f}};
  for (const auto& e : expected) {
    EXPECT_EQ(host.sliders.Value(e.servo), e.slider) << kServos[e.servo].name;
    EXPECT_EQ(host.pose.at(e.servo), e.variable) << kServos[e.servo].name;
  }
}

TEST_F(StepPlayerTest, AStepThatCannotBeAppliedEndsThePlaybackThere) {
  struct Case {
    const char* what;
    std::function<void(SeqStore&)> spoil;
    int16_t to;
    std::vector<QString> labels;
  };
  const Case cases[] = {
      {"beyond the slider", [](SeqStore& s) { s.Seqs[1].Steps[3].Values[TibiaIndex(LR)] = 100.6f; }, 5,
       {"2 / 5", "3 / 5"}},
      {"not a number", [](SeqStore& s) { s.Seqs[1].Steps[3].Values[kTorso] = std::nanf(""); }, 5,
       {"2 / 5", "3 / 5"}},
      {"no such slot", [](SeqStore& s) { s.Seqs[1].StepCount = 3, s.Seqs[1].Steps.resize(4); }, 5,
       {"2 / 5", "3 / 5", "4 / 5"}},
      {"no step list", [](SeqStore& s) { s.Seqs[1].Steps.clear(); }, 5, {"2 / 5"}},
      {"no current sequence", [](SeqStore& s) { s.CurSeq = 7; }, 5, {"2 / 5"}},
  };
  for (const Case& c : cases) {
    FakeHost h;
    c.spoil(h.store);
    h.loopText = "0";
    StepPlayer p(h);
    bool loop = true, run = true;
    p.PlayingStep(2, c.to, loop, run);
    EXPECT_FALSE(loop) << c.what;
    EXPECT_EQ(h.labels, c.labels) << c.what;
    // The steps before stay applied and sent.
    EXPECT_EQ(static_cast<int>(h.sends.size()), static_cast<int>(c.labels.size()) - 1) << c.what;
  }
  // The value is written to its variable before the slider refuses it; later servos stay.
  FakeHost h;
  h.store.Seqs[1].Steps[1].Values[kTorso] = 60.0f;
  h.store.Seqs[1].Steps[1].Values[kTail] = 5.0f;
  StepPlayer p(h);
  bool loop = false, run = false;
  p.PlayingStep(1, 1, loop, run);
  EXPECT_EQ(h.pose.TorsoAngle, 60.0f);
  EXPECT_EQ(h.sliders.Value(kTorso), 0);
  EXPECT_EQ(h.pose.TailAngle, 0.0f);
}

TEST_F(StepPlayerTest, TheRangeIsReadAgainEachPassButNeverGrowsBeyondItsStart) {
  // An edit during the playback (Add to seq, Undo) moves the end box; the range played stays.
  int16_t from = 1, to = 2;
  host.loopText = "2";
  host.fake.onDoEvents = [&] {
    from = 2;
    to = 5;
  };
  bool loop = true, run = true;
  player.PlayingStep(from, to, loop, run);
  EXPECT_EQ(host.labels, std::vector<QString>({"1 / 2", "2 / 2", "2 / 2"}));
}

TEST_F(StepPlayerTest, ClosingTheWindowStopsAtTheNextStep) {
  host.fake.onDoEvents = [&] { host.closing = host.fake.doEventsCalls == 2; };
  host.loopText = "0";
  EXPECT_FALSE(Play(1, 5, true, true));
  EXPECT_EQ(host.sends.size(), 2u);
  EXPECT_EQ(host.fake.sleeps, std::vector<int>({100}));  // no wait for a program that ends

  FakeHost h;  // an endless loop on screen only: the close arrives between passes
  h.loopText = "0";
  h.fake.onDoEvents = [&] { h.closing = true; };
  StepPlayer p(h);
  bool loop = true, run = false;
  p.PlayingStep(1, 3, loop, run);
  EXPECT_FALSE(loop);
  EXPECT_EQ(h.labels.size(), 3u);
}

TEST_F(StepPlayerTest, APlaybackStartedBetweenStepsRunsInsideAndKeepsThePace) {
  bool nested = false;
  host.fake.onDoEvents = [&] {
    if (nested) return;
    nested = true;
    bool loop = false, run = true;
    player.PlayingStep(4, 5, loop, run);
  };
  Play(1, 2, false, true);
  std::vector<QString> order;
  for (const auto& s : host.sends) order.push_back(s.label);
  EXPECT_EQ(order, std::vector<QString>({"1 / 2", "4 / 5", "5 / 5", "2 / 2"}));
  for (std::size_t k = 0; k < host.sends.size(); ++k) EXPECT_EQ(host.sends[k].at, 100 * static_cast<qint64>(k));
}

TEST(StepSliders, SettleWithinTheStepCount) {
  EXPECT_EQ(EndSliderTarget(9, 5), 5);
  EXPECT_EQ(EndSliderTarget(0, 5), 1);
  EXPECT_EQ(EndSliderTarget(3, 5), 3);
  EXPECT_EQ(EndSliderTarget(3, 0), 0);
  EXPECT_EQ(StartSliderTarget(5, 0, 99), 5);
  EXPECT_EQ(StartSliderTarget(150, 0, 99), 99);
  EXPECT_EQ(StartSliderTarget(0, 0, 99), 0);
}

TEST(StepTexts, LabelAndComment) {
  EXPECT_EQ(StepLabelText(3, 10), "3 / 10");
  EXPECT_EQ(StepLabelText(0, -1), "0 / -1");
  EXPECT_EQ(CommentText(FixedText15::From("  lift leg ")), "lift leg");
  EXPECT_EQ(CommentText(FixedText15()), "");  // never assigned: 15 NULs
}

}  // namespace
}  // namespace tavrik

namespace tavrik {
namespace {

int NamedServos(const std::string& command) { return static_cast<int>(std::count(command.begin(), command.end(), '#')); }

TEST_F(StepPlayerTest, AnEasedSequenceGoesAsSubMovesOnePeriodApartAndTheScreenFollows) {
  host.store.Seqs[1].Spare1 = 200;  // the sequence's own time wins over the box's 100
  host.store.Seqs[1].Spare2 = static_cast<int16_t>(MotionKind::Smooth);
  host.store.Seqs[1].Steps[2].Values[FemurIndex(LF)] = 40;
  host.store.Seqs[1].Steps[3].Values[FemurIndex(LF)] = 80;
  Play(2, 3, false, true);
  ASSERT_EQ(host.commands.size(), 20u);  // 200 ms in 20 ms periods, twice
  for (std::size_t i = 0; i < host.commands.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(host.commands[i].at, 20 * static_cast<qint64>(i));
    EXPECT_EQ(host.sends[i].moveTime, 20);
    // The first names every servo; after it only the femur that moves (or one servo, kept).
    EXPECT_EQ(NamedServos(host.commands[i].text), i == 0 ? 16 : 1) << host.commands[i].text;
  }
  // Painted after each command: blended in from the pose on screen (0), eased, landing on each
  // step at its end.
  ASSERT_EQ(host.painted.size(), 20u);
  EXPECT_GT(host.painted[0], 0.0f);
  EXPECT_LT(host.painted[0], 2.0f);
  EXPECT_LT(host.painted[1] - host.painted[0], host.painted[5] - host.painted[4]);
  EXPECT_TRUE(std::is_sorted(host.painted.begin(), host.painted.end()));
  EXPECT_EQ(host.painted[9], 40.0f);
  EXPECT_EQ(host.painted[19], 80.0f);
  EXPECT_EQ(host.fake.now, 400);  // the play takes its move times, no more

  // The command-line override plays the same sequence as plain group moves.
  host.commands.clear();
  host.sends.clear();
  host.store.Seqs[1].Spare2 = 0;
  Play(2, 3, false, true);
  EXPECT_TRUE(host.commands.empty());
  ASSERT_EQ(host.sends.size(), 2u);
  EXPECT_EQ(host.sends[0].moveTime, 200);
}

TEST_F(StepPlayerTest, AStepTooShortForTwoSubMovesGoesWhole) {
  host.store.Seqs[1].Spare2 = static_cast<int16_t>(MotionKind::MinimumJerk);
  host.baud = 9600;  // a full group move needs 150 ms
  host.moveTime = 250;
  Play(2, 3, false, true);
  // The first step names every servo: 150 ms a period, too long for two. The second names only
  // the femur that moves, which the line carries in under 20 ms.
  ASSERT_EQ(host.commands.size(), 13u);
  EXPECT_EQ(NamedServos(host.commands[0].text), 16);
  EXPECT_EQ(host.sends[0].moveTime, 250);
  EXPECT_EQ(host.sends[1].at, 250);
  EXPECT_EQ(NamedServos(host.commands[1].text), 1);
  EXPECT_EQ(host.sends[1].moveTime, 20);
  EXPECT_EQ(host.sends.back().moveTime, 30);
}

TEST_F(StepPlayerTest, ThroughKeepsMovingAtAStepWhenTheRangeLoops) {
  host.store.Seqs[1].Spare2 = static_cast<int16_t>(MotionKind::Through);
  for (int p = 1; p <= 5; ++p) host.store.Seqs[1].Steps[p].Values[FemurIndex(LF)] = static_cast<float>(10 * p);
  host.loopText = "2";
  host.moveTime = 100;
  Play(1, 3, true, true);
  ASSERT_EQ(host.commands.size(), 30u);  // 6 steps of 5 sub-moves
  ASSERT_EQ(host.painted.size(), 30u);
  const auto shown = [&](std::size_t i) { return host.painted[i]; };
  // Through step 2 (painted at 9) at an even speed, not stopping there as an eased step would.
  EXPECT_EQ(shown(9), 20.0f);
  EXPECT_NEAR(shown(10) - shown(9), shown(9) - shown(8), 1.0f);
  EXPECT_GE(shown(8), 18.0f);
  // The range loops: from step 3 it heads back down to step 1 at the start of the next pass.
  EXPECT_EQ(shown(14), 30.0f);
  EXPECT_EQ(shown(19), 10.0f);
  EXPECT_GT(shown(18), shown(19));
}

}  // namespace
}  // namespace tavrik
