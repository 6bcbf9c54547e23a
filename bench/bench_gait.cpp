// Generating a 64-step cycle of each gait for the default robot (the creep searches its body shift),
// straight and turning.

#include <benchmark/benchmark.h>

#include <string>

#include "kinematics/gait.h"

namespace tavrik {
namespace {

void BM_Gait64(benchmark::State& state) {
  const bool creep = state.range(0) == 1;
  GaitParameters p = DefaultGait(creep ? GaitKind::Creep : GaitKind::Trot);
  p.samples = 64;
  p.turn = static_cast<double>(state.range(1));
  const RobotModel model;
  for (auto _ : state) benchmark::DoNotOptimize(GenerateGait(model, p));
  state.SetLabel(std::string(creep ? "creep" : "trot") + (p.turn != 0 ? ", turning" : ""));
}
BENCHMARK(BM_Gait64)->Args({0, 0})->Args({1, 0})->Args({0, 20})->Args({1, 10})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrik
