// Generating a 64-step cycle of each gait for the default robot (the creep searches its body shift).

#include <benchmark/benchmark.h>

#include "kinematics/gait.h"

namespace tavrik {
namespace {

void BM_Gait64(benchmark::State& state) {
  GaitParameters p = DefaultGait(state.range(0) == 0 ? GaitKind::Trot : GaitKind::Creep);
  p.samples = 64;
  const RobotModel model;
  for (auto _ : state) benchmark::DoNotOptimize(GenerateGait(model, p));
  state.SetLabel(state.range(0) == 0 ? "trot" : "creep");
}
BENCHMARK(BM_Gait64)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrik
