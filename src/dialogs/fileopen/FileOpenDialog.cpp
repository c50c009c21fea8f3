/*
 * Runs the preview dialog, or the hook in place of its modal loop, and hands the chosen files back
 * as paths.
 */
#include "src/dialogs/fileopen/FileOpenDialog.h"

#include "src/dialogs/fileopen/FilePreviewDialog.h"

std::function<int(CFilePreviewDialog& dialog)>& FileOpenDialogRunHook()
{
    static std::function<int(CFilePreviewDialog&)> hook;
    return hook;
}

bool DoFileOpenDialog(QWidget* parent, std::vector<std::filesystem::path>& paths, const FileOpenRequest& request)
{
    paths.clear();
    CFilePreviewDialog dialog(parent, request);
    const auto& hook = FileOpenDialogRunHook();
    if ((hook ? hook(dialog) : dialog.exec()) != QDialog::Accepted) return false;
    for (const QString& path : dialog.selectedFiles()) paths.emplace_back(path.toStdString());
    // An accepted dialog without files counts as nothing chosen.
    return !paths.empty();
}
