/*
 * Finds the chart module on disk, loads it as a Qt plugin and has it make the chart window.
 * Candidates are tried in order, the program folder first, and failures come back as a null window
 * with a text in the error argument.
 */
#include "tools/chart_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace tavrik {

QStringList ChartModuleCandidates(const QString& programFolder, const QString& installedFromProgram) {
  const QDir program(programFolder);
  return {QDir::cleanPath(program.filePath(kChartModuleFile)),
          QDir::cleanPath(program.filePath(installedFromProgram + "/" + kChartModuleFile))};
}

std::unique_ptr<ChartWindow> MakeChartWindow(const QStringList& candidates, QString& error) {
  for (const QString& file : candidates) {
    // Only a missing file leads on to the next candidate; one that exists but does not load ends
    // the search with its error.
    if (!QFileInfo(file).isFile()) continue;
    // Loaded once and kept: the windows it makes run its code until the program ends.
    QPluginLoader loader(file);
    // A failed load gives a null instance and a foreign plugin fails the cast, so one null check
    // covers both.
    auto* maker = qobject_cast<ChartWindowMaker*>(loader.instance());
    if (maker == nullptr) {
      error = QString("The chart module %1 cannot be loaded: %2").arg(file, loader.errorString());
      return nullptr;
    }
    return std::unique_ptr<ChartWindow>(maker->MakeChartWindow());
  }
  error = QString("The chart module is missing: none of %1 exists.").arg(candidates.join(", "));
  return nullptr;
}

std::unique_ptr<ChartWindow> MakeChartWindow(QString& error) {
  return MakeChartWindow(
      ChartModuleCandidates(QCoreApplication::applicationDirPath(), TAVRIK_CHART_MODULE_FROM_PROGRAM), error);
}

}  // namespace tavrik
