// One draw of the 3D view at 800 x 600 on the scene of a standing pose, into an image as a
// window's backing store takes it; and a Gait window's answer to a parameter step.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <QDoubleSpinBox>

#include "tools/gait_window.h"
#include "tools/robot_view.h"

namespace tavrik {
namespace {

void StartWidgets() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "tavrik_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

void BM_RobotViewDraw(benchmark::State& state) {
  StartWidgets();
  const RobotModel model;
  RobotView view(model);
  view.resize(800, 600);
  JointAngles standing{};
  for (int leg = 0; leg < kLegCount; ++leg) {
    standing[FemurIndex(leg)] = 30;
    standing[TibiaIndex(leg)] = 60;
  }
  view.ShowPose(standing);
  view.SelectFoot(LF);
  QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    view.Paint(painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_RobotViewDraw)->Unit(benchmark::kMillisecond);

// A pose change as the sliders make it: forward kinematics and the balance, before the draw.
void BM_RobotPoseAndBalance(benchmark::State& state) {
  const RobotModel model;
  JointAngles angles{};
  double f = 0;
  for (auto _ : state) {
    angles[FemurIndex(RF)] = f;
    f = f < 90 ? f + 1 : 0;
    const RobotPoints points = ForwardKinematics(model, angles);
    benchmark::DoNotOptimize(BalanceOf(model, points).margin);
  }
}
BENCHMARK(BM_RobotPoseAndBalance)->Unit(benchmark::kMicrosecond);

// One step of a Gait window's stride box, as the user feels it: the creep generated again and
// its first step drawn in the preview at 800 x 600.
void BM_GaitWindowParameterStep(benchmark::State& state) {
  StartWidgets();
  const RobotModel model;
  GaitWindow window(model);
  window.preview().resize(800, 600);
  auto* stride = window.findChild<QDoubleSpinBox*>("spnStride");
  QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
  bool longer = false;
  for (auto _ : state) {
    longer = !longer;
    stride->setValue(longer ? 2.5 : 2);
    QPainter painter(&image);
    window.preview().Paint(painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_GaitWindowParameterStep)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrik
