#pragma once
// File > HDR Photo Merge's dialogs in the order the command runs them: the source list, then,
// unless the user chose an HDR file to open instead, the merge worker in the HDR Merge dialog.
#include "src/commands/file/commands/FileCommandHooks.h"

class QWidget;

HdrMergeOutcome RunHdrMerge(QWidget* parent);
