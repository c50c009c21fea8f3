// File > Open in the running program goes through the file-open dialog: the picture chosen
// there shows in its preview pane with its size and opens as a document.
#include "platform/win/Debug.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/dialogs/fileopen/FileOpenDialog.h"
#include "src/dialogs/fileopen/FilePreviewDialog.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

struct FileOpenDialogEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(8, 8), qRgb(255, 0, 0)); }
    void TearDown() override
    {
        // The hook outlives the test, and the lambda stored in it refers to locals of the test
        // body, so it is emptied here, which is reached even when an assertion ends the body
        // early.
        FileOpenDialogRunHook() = {};
        RunningProgram::TearDown();
    }
};

} // namespace

TEST_F(FileOpenDialogEndToEnd, TheChosenPictureIsPreviewedAndOpens)
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    const QString path = files.path() + "/blue.png";
    ASSERT_TRUE(picture.save(path));
    QString shownWidth, firstRow, selectedRow;
    bool pictureShown = false;
    FileOpenDialogRunHook() = [&](CFilePreviewDialog& dialog) {
        firstRow = dialog.nameFilters().value(0);
        selectedRow = dialog.selectedNameFilter();
        dialog.setDirectory(files.path());
        dialog.selectFile(path);
        // Emitted by hand, so that the label and picture read next do not depend on the file
        // dialog announcing the selection itself.
        emit dialog.currentChanged(path);
        shownWidth = dialog.GetLabels()[0]->text();
        pictureShown = !dialog.GetPicture()->pixmap().isNull();
        return int(QDialog::Accepted);
    };
    CTavrinDoc* before = Active();
    std::string diagnostics;
    // The sink also refers to a local; it is taken out right after the command, before an
    // assertion can leave the test.
    SetDebugOutputSink([&](std::string_view text) { diagnostics += text; });

    Command(ID_FILE_OPEN);

    SetDebugOutputSink(nullptr);
    EXPECT_EQ(diagnostics.find("Archive"), std::string::npos) << "a picture is no damaged archive: " << diagnostics;
    EXPECT_TRUE(firstRow.startsWith("All Pictures (*.")) << firstRow.toStdString();
    EXPECT_EQ(selectedRow, firstRow) << "the dialog starts with every picture it can open";
    EXPECT_EQ(shownWidth, "Width 30");
    EXPECT_TRUE(pictureShown);
    CTavrinDoc* opened = Active();
    ASSERT_NE(opened, before);
    EXPECT_EQ(opened->GetSize(), CSize(30, 20));
    // The pixel comes back with blue above green and red, so the qRgb(0, 0, 255) of the file reads
    // 0xFF0000; the mask drops the top byte. {29, 19} is the last pixel of 30 by 20.
    EXPECT_EQ(opened->GetLayer(0)->GetPixelAt({29, 19}) & 0xFFFFFF, 0xFF0000u);
}
