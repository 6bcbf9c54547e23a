/*
 * Expands a compact table into a flat list of select and play actions and runs it on a play
 * target. The check of what the show needs is computed from the same list, so an edit to the table
 * changes both together. RunDemo makes that check before the first action and reports all
 * shortfalls at once; after that it ends early when the target closes or refuses a selection.
 */
#include "playback/demo.h"

#include <QStringList>
#include <algorithm>
#include <map>

#include "common/platform.h"

namespace tavrik {

namespace {

// One line of the show: select `entry` (none when -1), then play from..to `times` times; with
// selectEachTime the selection is repeated before every play.
struct DemoLine {
  int entry;
  bool selectEachTime;
  int times;
  int16_t from;
  int16_t to;
};

// An entry of -1 plays on with the selection made before it: {-1, false, 11, 7, 7} repeats step 7
// of entry 5, which the line above it selected.
constexpr DemoLine kDemoLines[] = {
    {11, false, 1, 1, 26}, {0, false, 3, 1, 7}, {0, true, 11, 1, 1},  {4, false, 6, 1, 6},
    {0, false, 11, 1, 1},  {1, false, 1, 1, 26}, {0, false, 11, 1, 1}, {0, false, 2, 1, 7},
    {0, false, 11, 1, 1},  {5, false, 1, 1, 7},  {-1, false, 11, 7, 7}, {0, true, 11, 1, 1},
    {6, false, 1, 1, 15},  {0, false, 11, 1, 1}, {11, false, 1, 1, 26}, {-1, false, 11, 1, 1},
};

// Flattens the table: {0, false, 3, 1, 7} becomes one select and three plays, {0, true, 11, 1, 1}
// eleven pairs of select and play.
std::vector<DemoAction> Expand() {
  std::vector<DemoAction> actions;
  for (const DemoLine& line : kDemoLines) {
    const DemoAction select{DemoAction::Kind::Select, line.entry, 0, 0};
    const DemoAction play{DemoAction::Kind::Play, -1, line.from, line.to};
    if (line.entry >= 0 && !line.selectEachTime) actions.push_back(select);
    for (int i = 0; i < line.times; ++i) {
      if (line.entry >= 0 && line.selectEachTime) actions.push_back(select);
      actions.push_back(play);
    }
  }
  return actions;
}

// A sequence that SeqAt does not find counts as having 0 steps, so it shows up as a shortfall.
int StepsOf(const SeqStore& store, int seq) {
  const SeqRecord* record = SeqAt(store, seq);
  return record != nullptr ? ListedSteps(*record) : 0;
}

}  // namespace

const std::vector<DemoAction>& DemoScript() {
  static const std::vector<DemoAction> script = Expand();
  return script;
}

// Follows the selection through the script and keeps the highest last step played under each
// entry. The map sorts by entry, so the result ends with the highest one, which DemoShortfall
// relies on.
std::vector<DemoNeed> DemoNeeds() {
  std::map<int, int> most;
  int current = -1;
  for (const DemoAction& a : DemoScript()) {
    if (a.kind == DemoAction::Kind::Select) {
      current = a.entry;
      // Lists an entry even if nothing is played from it, and leaves the maximum alone when the
      // entry is selected again.
      most.try_emplace(current, 0);
    } else {
      most[current] = std::max<int>(most[current], a.to);
    }
  }
  std::vector<DemoNeed> needs;
  for (const auto& [entry, steps] : most) needs.push_back({entry, steps});
  return needs;
}

QString DemoShortfall(int entries, const SeqStore& store) {
  QStringList missing;
  const std::vector<DemoNeed> needs = DemoNeeds();
  // Entries count from 0: the script's highest entry is 11, so the list must hold 12.
  const int listNeeded = needs.empty() ? 0 : needs.back().entry + 1;
  if (entries < listNeeded) {
    missing << QStringLiteral("Demo needs %1 sequences in the list; it has %2.").arg(listNeeded).arg(entries);
  }
  for (const DemoNeed& need : needs) {
    // Entries past the end of the list are already covered by the message about its length.
    if (need.entry >= entries) continue;
    const int seq = need.entry + 1;
    const int has = StepsOf(store, seq);
    if (has >= need.steps) continue;
    const SeqRecord* record = SeqAt(store, seq);
    const QString name = record ? QString::fromLatin1(record->Name.Trimmed().c_str()) : QString();
    missing << QStringLiteral("Demo needs %1 steps in sequence %2 \"%3\"; it has %4.")
                   .arg(need.steps)
                   .arg(seq)
                   .arg(name)
                   .arg(has);
  }
  return missing.join(QLatin1Char('\n'));
}

void RunDemo(PlayTarget& target, const SeqStore& store, Platform& platform, QWidget* owner) {
  const QString shortfall = DemoShortfall(target.SequenceEntries(), store);
  if (!shortfall.isEmpty()) {
    platform.ShowError(owner, shortfall);
    return;
  }
  for (const DemoAction& action : DemoScript()) {
    if (target.Closing()) return;
    if (action.kind == DemoAction::Kind::Select) {
      if (!target.SelectSequence(action.entry)) return;
      continue;
    }
    // PlayingStep takes these by non-const reference, so each play gets fresh ones, whatever the
    // play before left in them.
    bool loop = false, run = true, reverse = false;
    target.PlayingStep(action.from, action.to, loop, run, reverse, std::nullopt);
  }
}

}  // namespace tavrik
