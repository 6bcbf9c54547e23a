#include <benchmark/benchmark.h>

#include "servo/calibration.h"
#include "servo/pulse_conversion.h"
#include "servo/ssc_commands.h"

namespace {

// A pose that changes every step, as played sequences do: all joints sweep -20..20 degrees.
class SweepingPose {
 public:
  const tavrik::Pose& Next() {
    for (int i = 0; i < tavrik::kServoCount; ++i) pose_.at(i) = angle_;
    angle_ = angle_ > 20 ? -20 : angle_ + 0.5f;
    return pose_;
  }

 private:
  tavrik::Pose pose_;
  float angle_ = -20;
};

void BM_CalculateAllPWM(benchmark::State& state) {
  const tavrik::Calibration calibration = tavrik::DefaultCalibration();
  SweepingPose poses;
  for (auto _ : state) benchmark::DoNotOptimize(tavrik::CalculateAllPWM(poses.Next(), calibration));
}
BENCHMARK(BM_CalculateAllPWM);

// What a sending playback does per step before the write: pose to pulses to the group move.
void BM_PoseToGroupMove(benchmark::State& state) {
  const tavrik::Calibration calibration = tavrik::DefaultCalibration();
  SweepingPose poses;
  std::string command;
  for (auto _ : state) {
    command.clear();
    tavrik::AppendGroupMove(command, tavrik::CalculateAllPWM(poses.Next(), calibration), 200);
    benchmark::DoNotOptimize(command.data());
  }
}
BENCHMARK(BM_PoseToGroupMove);

// The same with a fresh string per step, as SendPWMtoSSC builds it.
void BM_PoseToGroupMoveNewString(benchmark::State& state) {
  const tavrik::Calibration calibration = tavrik::DefaultCalibration();
  SweepingPose poses;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tavrik::GroupMoveCommand(tavrik::CalculateAllPWM(poses.Next(), calibration), 200));
  }
}
BENCHMARK(BM_PoseToGroupMoveNewString);

}  // namespace
