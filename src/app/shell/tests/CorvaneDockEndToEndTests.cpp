// The photo workspace's dock farm in the running program, offscreen: Effects > Quenvel... docks
// its Favourites palette right of the image view (Quenvel's settings hide the media list, and
// the program hands a session one image); the palette's field folds away with the button on its
// bar and comes back, the view widening and narrowing while it keeps showing the picture; OK is
// one step that Edit > Undo takes back.
#include "src/app/shell/tests/PicturePixels.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/ui/dock/DockFarm.h"
#include "platform/ui/dock/DockPane.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CorvaneFrame.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CvnFarm.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

using CorvaneDockEndToEnd = RunningProgram;

constexpr QRgb kPicture = 0xC83020;

// The colour the view shows at its centre.
QRgb ViewCentre(CCorvaneScrollView& view) { return view.grab().toImage().pixel(view.width() / 2, view.height() / 2) & 0xFFFFFF; }

void Settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

} // namespace

TEST_F(CorvaneDockEndToEnd, QuenvelDocksItsPaletteBesideTheViewAndItsFieldFoldsAwayAndBack)
{
    Start(QSize(200, 150), qRgb(0xC8, 0x30, 0x20));
    CTavrinDoc* doc = Active();
    const Kernel::CPtr<LockedBitmap> before = doc->GetActiveLayer()->GetBitmap()->Clone();
    bool ran = false;
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CCorvaneDlg*>(&dialog);
        ASSERT_NE(window, nullptr);
        ran = true;
        window->resize(1000, 700);
        Settle();
        EXPECT_EQ(window->GetMediaList(), nullptr) << "Quenvel's settings hide the media list";
        CCorvaneFrame& frame = *window->GetFrame();
        ASSERT_NE(frame.GetFarm(), nullptr);
        ASSERT_FALSE(frame.GetPalettePanes().empty());
        OUI::Dock::Pane& palette = *frame.GetPalettePanes().front();
        EXPECT_EQ(palette.GetTitle(), "Favourites");
        CCorvaneScrollView& view = *frame.GetView();
        const int viewRight = view.mapTo(&frame, QPoint(view.width(), 0)).x();
        EXPECT_LE(viewRight, palette.mapTo(&frame, QPoint(0, 0)).x()) << "the palette lies right of the view";
        EXPECT_TRUE(palette.widget()->isVisible());
        const int openWidth = view.width();
        EXPECT_EQ(ViewCentre(view), kPicture);

        // The button on the palette field's bar folds it away: the view takes the room.
        QWidget* button = frame.GetFarm()->GetFieldButton(OUI::Dock::kFieldRight);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
        EXPECT_FALSE(palette.widget()->isVisible());
        EXPECT_GT(view.width(), openWidth + 50);
        EXPECT_EQ(ViewCentre(view), kPicture) << "the view keeps the picture";
        QTest::mouseClick(frame.GetFarm()->GetFieldButton(OUI::Dock::kFieldRight), Qt::LeftButton);
        Settle();
        EXPECT_TRUE(palette.widget()->isVisible());
        EXPECT_NEAR(view.width(), openWidth, 10);
        QTest::mouseClick(window->GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
    });
    Command(ID_FIX_PHOTO);
    CDialog::SetRunHook({});
    ASSERT_TRUE(ran);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    EXPECT_TRUE(doc->GetActiveLayer()->IsFilterLayer());
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before)) << "every correction is off";
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 0);
    EXPECT_FALSE(doc->GetActiveLayer()->IsFilterLayer());
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
}
