/*
 * Takes a real save dialog from its model through to the result, with a direct call of accept in
 * place of the Save button.
 */
#include "src/view/childframe/SaveFileDialog.h"

#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

TEST(SaveFileDialog, ShowsTheModelAndHandsTheChoiceBack)
{
    const GUID png{0x1111, 1, 1, {}};
    ScratchFolder folder("save-dialog");
    SaveDialogRequest request;
    request.proposedName = "photo.lmv";
    request.initialFolder = folder.Path();
    request.types = {{"Lumivex Image", "*.lmv", GUID{}}, {"PNG", "*.png", png}};
    request.initialType = 1;
    const CSaveDialogModel model(request);

    CSaveFileDialog dialog(nullptr, model);
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Lumivex Image (*.lmv)", "PNG (*.png)"}));
    EXPECT_EQ(dialog.selectedNameFilter(), "PNG (*.png)");
    EXPECT_EQ(dialog.selectedFiles().value(0).toStdString(), (folder / "photo.lmv").string());

    dialog.selectNameFilter("Lumivex Image (*.lmv)");
    // The name has no extension, so the .lmv in the result comes from the row selected just
    // before; the dialog started on PNG.
    dialog.selectFile(QString::fromStdString((folder / "copy").string()));
    // CSaveFileDialog declares no meta-object of its own, so the name finds the Qt base class's
    // slot, whose virtual call reaches the override.
    QMetaObject::invokeMethod(&dialog, "accept"); // as the Save button does
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const std::optional<SaveDialogResult> result = dialog.GetResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->path, folder / "copy.lmv") << "the selected type's extension";
    EXPECT_TRUE(result->IsNative());
}
