// Exports of a sequence of 32767 steps, each format, in memory.

#include <benchmark/benchmark.h>

#include "playback/seq_export.h"

namespace {

using namespace tavrik;

// Built once, on the first call, and then shared by the runs of all four formats.
const SeqStore& LongSequence() {
  static const SeqStore store = [] {
    SeqStore s;
    AddSeq(s, "Walk", "long");
    s.CurSeq = 1;
    Pose pose;
    for (int k = 0; k < 32767; ++k) {
      // k % 4 changes one element per step and the pose keeps the rest, so neighbouring steps
      // differ: k = 5 sets element 1 to a coxa of (5 - 14) / 1.5 = -6 and a femur of 5 / 3 = 1.67.
      pose.CoxaAngle[k % 4] = static_cast<float>(k % 29 - 14) / 1.5f;
      pose.FemurAngle[k % 4] = static_cast<float>(k % 97) / 3.0f;
      StoreStep(s, true, -1, pose, "step");
    }
    return s;
  }();
  return store;
}

void BM_Export(benchmark::State& state) {
  // The argument is cast straight to the enum, so 0 to 3 below must follow ExportFormat's order.
  const auto format = static_cast<ExportFormat>(state.range(0));
  const ExportRequest request{format, {1}, 200, "walk.seq"};
  std::size_t bytes = 0;
  for (auto _ : state) {
    const ExportResult result = ExportSequences(LongSequence(), request);
    bytes = result.text.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Export)
    ->ArgName("format")  // 0 CSV, 1 JSON, 2 script, 3 C header
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
