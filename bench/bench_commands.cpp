#include <benchmark/benchmark.h>

#include "servo/calibration.h"
#include "servo/pulse_conversion.h"
#include "servo/ssc_commands.h"

namespace {

// What a sending playback does per step before the write: pose to pulses to the group move.
void BM_PoseToGroupMove(benchmark::State& state) {
  const tavrik::Calibration calibration = tavrik::DefaultCalibration();
  tavrik::Pose pose;
  float angle = -20;
  std::string command;
  for (auto _ : state) {
    for (int i = 0; i < tavrik::kServoCount; ++i) pose.at(i) = angle;
    angle = angle > 20 ? -20 : angle + 0.5f;
    command.clear();
    tavrik::AppendGroupMove(command, tavrik::CalculateAllPWM(pose, calibration), 200);
    benchmark::DoNotOptimize(command.data());
  }
}
BENCHMARK(BM_PoseToGroupMove);

// The same with a fresh string per step, as SendPWMtoSSC builds it.
void BM_PoseToGroupMoveNewString(benchmark::State& state) {
  const tavrik::Calibration calibration = tavrik::DefaultCalibration();
  tavrik::Pose pose;
  float angle = -20;
  for (auto _ : state) {
    for (int i = 0; i < tavrik::kServoCount; ++i) pose.at(i) = angle;
    angle = angle > 20 ? -20 : angle + 0.5f;
    benchmark::DoNotOptimize(tavrik::GroupMoveCommand(tavrik::CalculateAllPWM(pose, calibration), 200));
  }
}
BENCHMARK(BM_PoseToGroupMoveNewString);

}  // namespace
