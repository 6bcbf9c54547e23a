// Finding and loading the chart module, with real files: the built module, a file that is no
// module, and none at all.

#include "tools/chart_module.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "playback/playback_fixtures.h"

namespace tavrik {
namespace {

// Works on path text alone, so the folders need not exist. The library folder is relative to the
// program's: /opt/t/bin with ../lib/tavrik-sequencer becomes /opt/t/lib/tavrik-sequencer.
TEST(ChartModule, IsLookedForBesideTheProgramThenInItsLibraryFolder) {
  EXPECT_EQ(ChartModuleCandidates("/opt/t/bin", "../lib/tavrik-sequencer"),
            QStringList({"/opt/t/bin/tavrik-chart.so", "/opt/t/lib/tavrik-sequencer/tavrik-chart.so"}));
}

TEST(ChartModule, TheBuiltModuleMakesAChartWindow) {
  QString error;
  QTemporaryDir empty;
  // The first candidate lies in an empty folder, so the search must pass over it and load the
  // second.
  const std::unique_ptr<ChartWindow> chart =
      MakeChartWindow({empty.filePath(kChartModuleFile), TAVRIK_CHART_MODULE}, error);
  ASSERT_NE(chart, nullptr) << error.toStdString();
  EXPECT_EQ(chart->objectName(), "fChart");
  // No result is compared here; the calls show that the window's methods work across the module
  // boundary.
  chart->ShowSequence(test::NumberedSequence("Walk", 3));
  chart->ShowCurrentStep(2);
}

TEST(ChartModule, AMissingOrBrokenModuleIsAnErrorNotACrash) {
  QTemporaryDir dir;
  const QString missing = dir.filePath("missing/tavrik-chart.so");
  QString error;
  EXPECT_EQ(MakeChartWindow({missing}, error), nullptr);
  EXPECT_EQ(error, "The chart module is missing: none of " + missing + " exists.");

  const QString broken = dir.filePath(kChartModuleFile);
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a module");
  // Closed before loading, so that the text is in the file when the loader reads it.
  file.close();
  EXPECT_EQ(MakeChartWindow({broken}, error), nullptr);
  // The system's own reason follows the colon and varies, so just the start is compared.
  EXPECT_TRUE(error.startsWith("The chart module " + broken + " cannot be loaded: ")) << error.toStdString();
}

}  // namespace
}  // namespace tavrik
