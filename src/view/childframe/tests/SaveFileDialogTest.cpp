#include "src/view/childframe/SaveFileDialog.h"

#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

TEST(SaveFileDialog, ShowsTheModelAndHandsTheChoiceBack)
{
    ScratchFolder folder("save-dialog");
    SaveDialogRequest request;
    request.proposedName = "photo.lmv";
    request.initialFolder = folder.Path();
    request.nativeDescription = "Lumivex Image";
    request.nativeWildcards = "*.lmv";
    request.secondDescription = "PNG";
    request.secondWildcards = "*.png";
    request.preselectSecond = true;
    const CSaveDialogModel model(request);

    CSaveFileDialog dialog(nullptr, model);
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Lumivex Image (*.lmv)", "PNG (*.png)"}));
    EXPECT_EQ(dialog.selectedNameFilter(), "PNG (*.png)");
    EXPECT_EQ(dialog.selectedFiles().value(0).toStdString(), (folder / "photo.lmv").string());

    dialog.selectNameFilter("Lumivex Image (*.lmv)");
    dialog.selectFile(QString::fromStdString((folder / "copy.lmv").string()));
    QMetaObject::invokeMethod(&dialog, "accept"); // as the Save button does
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const std::optional<SaveDialogResult> result = dialog.GetResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->path, folder / "copy.lmv");
    EXPECT_TRUE(result->nativeChosen);
}
