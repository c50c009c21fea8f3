// The Edit menu and the main window's drop in the running program, offscreen: pictures from
// other programs open as new documents, and the program's own copy pastes as a transparent one.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/fill/FillDlg.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/clipboard/ClipboardFormats.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/view/childframe/DocumentWindows.h"

#include <QBuffer>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Feeds pictures to the program as PNG data, through drag events sent to the main window or
// through the clipboard, and runs Edit commands on the document that is then active. Opening or
// pasting a picture makes a new active document, so the tests fetch it again after each such step
// and compare it with the earlier one. The fill test works on the starting red 12 by 8 picture and
// answers the dialog from a hook that runs inside the command.
QByteArray Png(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

struct EditMenuEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(12, 8), qRgb(255, 0, 0)); }
    CTavrinDoc* Active() { return app.GetDocumentWindows()->GetActiveDocument(); }
};

} // namespace

TEST_F(EditMenuEndToEnd, APictureDroppedOnTheMainWindowOpensAsAModifiedDocument)
{
    CTavrinDoc* before = Active();
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    QMimeData data;
    data.setData(ClipboardFormats::kPng, Png(picture));
    QWidget* main = app.m_pMainWnd->GetWidget();
    // A drop is preceded by a drag entering the window, so both events are sent in that order.
    // They hold only a pointer to the data, which must outlive them.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main, &drop);
    ASSERT_TRUE(drop.isAccepted());
    CTavrinDoc* opened = Active();
    ASSERT_NE(opened, before) << app.GetDocTemplate()->GetDocumentCount();
    EXPECT_EQ(opened->GetSize(), CSize(640, 480));
    EXPECT_EQ(opened->GetResolution(), 96.0);
    EXPECT_TRUE(opened->IsModified());
    // The pixel value has alpha in its top byte, then blue, green and red: the blue picture reads
    // as 0xFFFF0000, while a red one would read as 0xFF0000FF.
    EXPECT_EQ(opened->GetLayer(0)->GetPixelAt(CPoint(300, 200)), 0xFFFF0000u);
}

TEST_F(EditMenuEndToEnd, APlainPicturePastesAsAnOpaqueBackgroundAndTheOwnCopyAsTransparentLayerOne)
{
    auto* data = new QMimeData;
    data->setData(ClipboardFormats::kPng, Png(QImage(5, 4, QImage::Format_RGB32)));
    // The clipboard takes ownership of the data, so the test does not delete it.
    QGuiApplication::clipboard()->setMimeData(data);
    Command(ID_EDIT_PASTE_ASNEWIMAGE);
    CTavrinDoc* plain = Active();
    ASSERT_EQ(plain->GetSize(), CSize(5, 4));
    EXPECT_EQ(plain->GetLayer(0)->GetName(), "Background");
    EXPECT_FALSE(plain->GetLayer(0)->IsTransparent());

    // Copies from the document just pasted, which is the active one, and so replaces the foreign
    // PNG with the program's own formats. The same paste command now gives a transparent layer.
    Command(ID_EDIT_COPY);
    Command(ID_EDIT_PASTE_ASNEWIMAGE);
    CTavrinDoc* own = Active();
    ASSERT_NE(own, plain);
    EXPECT_EQ(own->GetLayer(0)->GetName(), "Layer 1");
    EXPECT_TRUE(own->GetLayer(0)->IsTransparent());
    EXPECT_TRUE(own->IsModified());
}

TEST_F(EditMenuEndToEnd, FillThroughItsDialogPaintsTheChosenColourAsOneUndoStep)
{
    CTavrinDoc* doc = Active();
    CLayer* layer = doc->GetActiveLayer();
    ASSERT_TRUE(layer);
    bool shown = false;
    // The hook is called for a dialog that runs and leaves alone any that is not the fill dialog.
    // It holds a reference to a local variable, so it is removed as soon as the command is done.
    CDialog::SetRunHook([&shown](CDialog& d) {
        auto* fill = dynamic_cast<CFillDlg*>(&d);
        if (!fill) return;
        shown = true;
        dynamic_cast<CButton&>(*fill->GetColourPage()->GetDlgItem(CClrFillDlg::IDC_CUSTOM)).SetCheck(BST_CHECKED);
        fill->GetColourPage()->GetWell()->SetColour(0x00FF00); // green, as the colour selector would
        // Answers OK from inside the dialog's run; without it the fill command would not return to
        // the test.
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_EDIT_FILL);
    CDialog::SetRunHook({});
    ASSERT_TRUE(shown);
    EXPECT_EQ(layer->GetPixelAt(CPoint(3, 3)), 0xFF00FF00u);
    Command(ID_EDIT_UNDO);
    // One undo brings back the starting red, so the fill left no second step behind.
    EXPECT_EQ(layer->GetPixelAt(CPoint(3, 3)), 0xFF0000FFu);
}
