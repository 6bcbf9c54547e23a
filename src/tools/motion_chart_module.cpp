// The chart module's entry: Qt checks its build before any of its code runs.

#include <QObject>

#include "tools/chart_window.h"
#include "tools/motion_chart.h"

namespace tavrik {

class MotionChartMaker : public QObject, public ChartWindowMaker {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TAVRIK_CHART_WINDOW_MAKER_IID)
  Q_INTERFACES(tavrik::ChartWindowMaker)

 public:
  ChartWindow* MakeChartWindow() override { return new MotionChart; }
};

}  // namespace tavrik

#include "motion_chart_module.moc"
