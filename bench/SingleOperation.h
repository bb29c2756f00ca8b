#pragma once

#include "Report.h"

#include <QStringList>

// Runs one named operation on a given input file, so real files can be measured.
QStringList singleOperationNames();
bool runSingleOperation(const QString &name, const QString &inputPath, int runs, Report &report, QString *error);
