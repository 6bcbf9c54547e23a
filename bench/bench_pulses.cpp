/*
 * Times the conversion of a whole pose to servo pulses, with one angle on all joints that changes
 * every iteration, so neighbouring calls never get equal input.
 */
#include <benchmark/benchmark.h>

#include "servo/calibration.h"
#include "servo/pulse_conversion.h"

namespace {

void BM_CalculateAllPWM(benchmark::State& state) {
  const tavrik::Calibration calibration = tavrik::DefaultCalibration();
  tavrik::Pose pose;
  float angle = -20;
  for (auto _ : state) {
    for (int i = 0; i < tavrik::kServoCount; ++i) pose.at(i) = angle;
    angle = angle > 20 ? -20 : angle + 0.5f;
    benchmark::DoNotOptimize(tavrik::CalculateAllPWM(pose, calibration));
  }
}
BENCHMARK(BM_CalculateAllPWM);

}  // namespace
