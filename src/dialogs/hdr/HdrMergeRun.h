#pragma once
// File > HDR Photo Merge's dialogs in the order the command runs them: the source list, then,
// unless the user chose an HDR file to open instead, the merge worker in the HDR Merge dialog;
// and HDR Merge alone for an opened HDR file.
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/lifecycle/HdrFileToneMapping.h"

class QWidget;

HdrMergeOutcome RunHdrMerge(QWidget* parent);

// An opened HDR file's planes (blue, green, red) in HDR Merge: the picture on OK, none on
// Cancel. What GetHdrFileToneMapping holds in the program.
HdrFileToneMapping HdrFileToneMappingIn(QWidget* parent);
