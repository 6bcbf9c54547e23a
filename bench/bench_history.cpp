// What the undo history costs on a big store: ten sequences of 32767 steps (31 MB).

#include <benchmark/benchmark.h>

#include "app/sequencer_app.h"
#include "common/console_platform.h"

namespace {

using namespace tavrik;

SeqStore BigEditStore() {
  SeqStore s;
  Pose pose;
  for (int q = 0; q < 10; ++q) {
    AddSeq(s, "Walk " + std::to_string(q), "long");
    s.CurSeq = s.SeqCount;
    s.Seqs.back().Steps.reserve(32768);
    for (int k = 0; k < 32767; ++k) {
      pose.FemurAngle[k % 4] = static_cast<float>(k) / 3.0f;
      StoreStep(s, true, -1, pose, "step");
    }
  }
  s.CurSeq = 5;
  s.CurStep = 100;
  return s;
}

// The store to measure on, put in place outside the history.
void UseStore(SequencerApp& app, SeqStore store) {
  SequenceDocument::Edit edit(app.document(), {});
  edit.store() = std::move(store);
  edit.Discard();
}

// "Edit" on one step: the current sequence is copied before and kept twice in the entry.
void BM_EditStepOnBigStore(benchmark::State& state) {
  ConsolePlatform platform;
  SequencerApp app(platform);
  UseStore(app, BigEditStore());
  for (auto _ : state) app.EditStep();
  state.counters["entry_bytes"] = static_cast<double>(app.document().history().bytes() / app.document().history().size());
  state.counters["entries_kept"] = static_cast<double>(app.document().history().size());
}
BENCHMARK(BM_EditStepOnBigStore)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Delete Seq" and its undo: the whole store is copied and compared, one sequence is kept.
void BM_DeleteSequenceAndUndoOnBigStore(benchmark::State& state) {
  ConsolePlatform platform;
  SequencerApp app(platform);
  UseStore(app, BigEditStore());
  for (auto _ : state) {
    app.DeleteSequence();
    app.Undo();
  }
  state.counters["entry_bytes"] = static_cast<double>(app.document().history().bytes() / app.document().history().size());
}
BENCHMARK(BM_DeleteSequenceAndUndoOnBigStore)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: one plain copy of one of those sequences (3 MB).
void BM_CopyOneBigSequence(benchmark::State& state) {
  const SeqStore store = BigEditStore();
  for (auto _ : state) {
    SeqRecord copy = store.Seqs[5];
    benchmark::DoNotOptimize(copy.Steps.data());
  }
}
BENCHMARK(BM_CopyOneBigSequence)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
