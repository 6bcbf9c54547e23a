/*
 * Checks the demo show: the list of select and play actions, the steps it needs from the stored
 * sequences, the message when they are lacking, and the run itself. RunDemo drives a PlayTarget,
 * here a recorder that notes the actions in order, so a complete run can be compared with
 * DemoScript directly. The recorder can also close itself in the middle of a run.
 */
#include "playback/demo.h"

#include <gtest/gtest.h>

#include <vector>

#include "fake_platform.h"
#include "playback/playback_fixtures.h"

namespace tavrik {
namespace {

using Kind = DemoAction::Kind;

// Actions are compared whole, so the fields a kind does not use need fixed values too: zero steps
// for a selection, entry -1 for a play.
DemoAction Select(int entry) { return {Kind::Select, entry, 0, 0}; }
DemoAction Play(int16_t from, int16_t to) { return {Kind::Play, -1, from, to}; }

TEST(DemoScript, RunsItsLinesInOrder) {
  const std::vector<DemoAction>& script = DemoScript();
  // Lines 1 to 3.
  std::vector<DemoAction> start = {Select(11), Play(1, 26), Select(0), Play(1, 7), Play(1, 7), Play(1, 7)};
  for (int i = 0; i < 11; ++i) {
    start.push_back(Select(0));
    start.push_back(Play(1, 1));
  }
  start.push_back(Select(4));
  // Has to stop the test on failure, because the slices below would otherwise reach outside the
  // script.
  ASSERT_GE(script.size(), start.size());
  EXPECT_EQ(std::vector<DemoAction>(script.begin(), script.begin() + static_cast<long>(start.size())), start);
  // Lines 15 and 16 end it.
  std::vector<DemoAction> end = {Select(11), Play(1, 26)};
  for (int i = 0; i < 11; ++i) end.push_back(Play(1, 1));
  EXPECT_EQ(std::vector<DemoAction>(script.end() - static_cast<long>(end.size()), script.end()), end);

  // Only the two ends are compared action by action. The totals, 104 plays and 34 selections,
  // catch a line lost or repeated between them.
  int plays = 0, selects = 0;
  for (const DemoAction& a : script) (a.kind == Kind::Play ? plays : selects)++;
  EXPECT_EQ(plays, 1 + 3 + 11 + 6 + 11 + 1 + 11 + 2 + 11 + 1 + 11 + 11 + 1 + 11 + 1 + 11);
  EXPECT_EQ(selects, 1 + 1 + 11 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 11 + 1 + 1 + 1);
}

// Entries count from zero, so entry 11 is the twelfth sequence, and steps is the highest step
// played from it: Play(1, 26) needs 26.
TEST(DemoScript, NeedsTwelveSequencesAndTheirSteps) {
  std::vector<std::pair<int, int>> needs;
  for (const DemoNeed& n : DemoNeeds()) needs.push_back({n.entry, n.steps});
  EXPECT_EQ(needs, (std::vector<std::pair<int, int>>{{0, 7}, {1, 26}, {4, 6}, {5, 7}, {6, 15}, {11, 26}}));
}

// Twelve sequences, each with enough steps for the show.
SeqStore FullStore() {
  SeqStore store = test::StoreOf({});
  const int steps[] = {7, 26, 1, 1, 6, 7, 15, 1, 1, 1, 1, 26};
  // The step counts just meet DemoNeeds. Seqs already has an element at index 0, so entry i lands
  // at i + 1, and SeqCount must be set by hand.
  for (int i = 0; i < 12; ++i) store.Seqs.push_back(test::NumberedSequence("Seq" + std::to_string(i + 1), steps[i]));
  store.SeqCount = 12;
  return store;
}

TEST(DemoScript, SaysExactlyWhatIsMissing) {
  EXPECT_EQ(DemoShortfall(12, FullStore()), "");

  SeqStore shortStore = FullStore();
  shortStore.Seqs[12] = test::NumberedSequence("Walk", 20);
  shortStore.Seqs[2].Steps.clear();  // a sequence without a step list has no steps
  shortStore.Seqs[2].StepCount = 0;
  EXPECT_EQ(DemoShortfall(12, shortStore),
            "Demo needs 26 steps in sequence 2 \"Seq2\"; it has 0.\n"
            "Demo needs 26 steps in sequence 12 \"Walk\"; it has 20.");

  // The list length is passed apart from the store. When it is too short, that is the only
  // message, even though this store has its twelve sequences.
  EXPECT_EQ(DemoShortfall(5, FullStore()), "Demo needs 12 sequences in the list; it has 5.");
  EXPECT_EQ(DemoShortfall(0, SeqStore{}), "Demo needs 12 sequences in the list; it has 0.");
}

// Stands in for the main window. A selection outside the list is refused and not recorded.
class RecordingTarget : public PlayTarget {
 public:
  int SequenceEntries() override { return entries; }
  bool SelectSequence(int entry) override {
    if (entry < 0 || entry >= entries) return false;
    actions.push_back(Select(entry));
    return true;
  }
  void PlayingStep(const int16_t& from, const int16_t& to, bool& loop, bool& run, bool& reverse,
                   std::optional<double> loopCount) override {
    EXPECT_FALSE(loop);
    EXPECT_TRUE(run);
    EXPECT_FALSE(reverse);
    EXPECT_FALSE(loopCount);  // the main window's loop count
    actions.push_back(Play(from, to));
    // Called after recording, so the hook sees a count that includes the current play.
    if (onPlay) onPlay();
  }
  bool Closing() override { return closing; }
  void StopPlayback() override {}

  int entries = 12;
  bool closing = false;
  std::vector<DemoAction> actions;
  std::function<void()> onPlay;
};

TEST(DemoRun, PlaysTheScriptOrShowsOneMessageAndPlaysNothing) {
  test::FakePlatform platform;
  RecordingTarget target;
  RunDemo(target, FullStore(), platform, nullptr);
  EXPECT_EQ(target.actions, DemoScript());
  EXPECT_TRUE(platform.errors.isEmpty());

  RecordingTarget shortList;
  shortList.entries = 11;
  RunDemo(shortList, FullStore(), platform, nullptr);
  EXPECT_TRUE(shortList.actions.empty());
  // Both runs share the platform, so a single message also shows that the first run added none.
  EXPECT_EQ(platform.errors, QStringList({"Demo needs 12 sequences in the list; it has 11."}));
}

TEST(DemoRun, StopsWhenTheMainWindowCloses) {
  test::FakePlatform platform;
  RecordingTarget target;
  // The fourth action is Play(1, 7), and closing turns true inside it; the script must not go on
  // to a fifth.
  target.onPlay = [&] { target.closing = target.actions.size() >= 4; };
  RunDemo(target, FullStore(), platform, nullptr);
  EXPECT_EQ(target.actions.size(), 4u);
}

}  // namespace
}  // namespace tavrik
