#pragma once
// Finds and loads the chart module: beside the program (a build folder), else in the program's
// own library folder (an installation). Only those two places are searched, whatever the
// working folder or the environment says.

#include <QString>
#include <QStringList>
#include <memory>

#include "tools/chart_window.h"

namespace tavrik {

inline constexpr char kChartModuleFile[] = "tavrik-chart.so";

// The module files to try, in order, for a program in `programFolder`; `installedFromProgram` is
// the installed module folder relative to the installed program's folder.
QStringList ChartModuleCandidates(const QString& programFolder, const QString& installedFromProgram);

// A new chart window from the first of `candidates` that exists, or null with the reason in
// `error`.
std::unique_ptr<ChartWindow> MakeChartWindow(const QStringList& candidates, QString& error);
// The same from this program's module.
std::unique_ptr<ChartWindow> MakeChartWindow(QString& error);

}  // namespace tavrik
