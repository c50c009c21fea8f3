#pragma once
// File > Export's optimiser window over a document, starting from the settings given.
#include "platform/win/WinTypes.h"

#include <vector>

class CTavrinDoc;
class ExportOptions;
class QWidget;

// Answers 100 (Export) with the chosen settings in options and the encoded picture in data,
// 2 when cancelled (nothing changed, nothing stored), -1 when the document could not be
// flattened.
int RunExportOptimizer(QWidget* parent, CTavrinDoc& document, ExportOptions& options, std::vector<BYTE>& data);
