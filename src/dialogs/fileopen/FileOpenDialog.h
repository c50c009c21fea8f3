#pragma once
// DoFileOpenDialog: the one way the program asks for image files to open.
#include "src/dialogs/fileopen/FileOpenModel.h"

#include <filesystem>
#include <functional>
#include <vector>

class CFilePreviewDialog;
class QWidget;

// Empties paths, runs the dialog and fills paths with the chosen files in the dialog's order;
// true when at least one was chosen.
bool DoFileOpenDialog(QWidget* parent, std::vector<std::filesystem::path>& paths, const FileOpenRequest& request);

// Tests run the dialog through this instead of its modal loop: it answers the dialog's result.
std::function<int(CFilePreviewDialog& dialog)>& FileOpenDialogRunHook();
