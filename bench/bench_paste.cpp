// Pasting 1,000 tab-separated rows (a spreadsheet's copy): reading the text alone, and the whole
// command on the controller, which records it as one undo step. The goal is 50 ms for the command.

#include <benchmark/benchmark.h>

#include "app/sequencer_app.h"
#include "common/console_platform.h"
#include "sequence/step_clipboard.h"

namespace {

using namespace tavrik;

// Rows as a spreadsheet in a comma locale gives them: a header, 18 values with up to 4 decimals
// and a comment.
QString SheetRows(int rows) {
  QString text = "LF coxa\tLF femur\tLF tibia\tRF coxa\tRF femur\tRF tibia\tRR coxa\tRR femur\tRR tibia\t"
                 "LR coxa\tLR femur\tLR tibia\tTorso\tTAil\tX Head\tY Head\tL Ear\tR Ear\tComment\n";
  for (int r = 0; r < rows; ++r) {
    for (int j = 0; j < kServoCount; ++j) text += QString::number((r * 7 + j * 13) % 90 - 45 + 0.0625 * j).replace('.', ',') + '\t';
    text += QStringLiteral("row %1\n").arg(r);
  }
  return text;
}

void BM_ReadTsv1000Rows(benchmark::State& state) {
  const QString text = SheetRows(1000);
  for (auto _ : state) benchmark::DoNotOptimize(StepsFromTsv(text));
  state.counters["text_kB"] = static_cast<double>(text.size()) / 1024;
}
BENCHMARK(BM_ReadTsv1000Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Paste command into the middle of a 500-step sequence, undone between runs.
void BM_PasteTsv1000RowsAsOneUndoStep(benchmark::State& state) {
  ConsolePlatform platform;
  SequencerApp app(platform);
  {
    SequenceDocument::Edit edit(app.document(), {});
    SeqStore& s = edit.store();
    AddSeq(s, "Walk", "long");
    s.CurSeq = 1;
    Pose pose;
    for (int k = 0; k < 500; ++k) StoreStep(s, true, -1, pose, "step");
    s.CurStep = 250;
    edit.Discard();
  }
  const QString text = SheetRows(1000);
  for (auto _ : state) {
    app.PasteSteps({}, text);
    state.PauseTiming();
    if (app.document().history().size() != 1 || CurrentSeq(app.store())->StepCount != 1500) {
      state.SkipWithError("the paste was not one undo step of 1000 rows");
    }
    app.Undo();
    app.document().SetCurStep(250);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PasteTsv1000RowsAsOneUndoStep)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
