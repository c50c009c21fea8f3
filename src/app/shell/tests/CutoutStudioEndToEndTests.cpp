// Edit > Cutout Studio in the running program, offscreen: a keep stroke on a disc cuts it out
// of its ground, shown on the studio's checkerboard; OK turns the background into a layer with
// the ground transparent as one "Extraction" step that Undo takes back; Cancel changes nothing.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/dialogs/cutout/CutoutCanvas.h"
#include "src/dialogs/cutout/CutoutStudioDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// Draws a disc on a plain ground, opens it as a document and works the modal studio from a zero
// timer that fires once the command has entered the dialog's event loop. Strokes are sent to the
// canvas as mouse events, and each starts a cut on another thread, so the tests wait for the OK
// button or a cut counter before going on. After the command returns, the alpha of the active
// layer tells what was kept.
constexpr QRgb kDisc = qRgb(230, 120, 40), kGround = qRgb(40, 140, 170);
const CPoint kCentre(70, 75);
constexpr int kRadius = 40;

struct CutoutStudioEndToEnd : RunningProgram {
    // Goes through a PNG file, which is lossless, so the two colours arrive exactly as drawn.
    // Returns null if saving or opening fails.
    CTavrinDoc* OpenDisc()
    {
        QImage picture(200, 150, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                // The rim belongs to the disc: 40 px right of the centre gives 1600 <= 1600, and
                // one pixel further is ground.
                const int dx = x - kCentre.x, dy = y - kCentre.y;
                picture.setPixel(x, y, dx * dx + dy * dy <= kRadius * kRadius ? kDisc : kGround);
            }
        const QString path = files.path() + "/disc.png";
        if (!picture.save(path) || !app.GetDocumentWindows()->OpenDocumentFile(path.toStdString())) return nullptr;
        return Active();
    }
    // Gives null unless a studio is the active modal window, so it is of use only while the
    // command is running.
    static CCutoutStudioDlg* Studio() { return dynamic_cast<CCutoutStudioDlg*>(QApplication::activeModalWidget()); }
    static QPointF ToView(const CutoutCanvas& canvas, CPoint at)
    {
        // Aims at the middle of a picture pixel. The 200 and 150 are the size of OpenDisc's
        // picture; drawn 400 wide from 0, pixel 70 lands at 70.5 * 400 / 200 = 141.
        const QRectF area = canvas.PictureRect();
        return {area.left() + (at.x + 0.5) * area.width() / 200, area.top() + (at.y + 0.5) * area.height() / 150};
    }
    static void Send(CutoutCanvas& canvas, QEvent::Type type, CPoint at)
    {
        const QPointF p = ToView(canvas, at);
        // On release the button is named as the cause but no longer counts as held, which is how
        // Qt reports a real release.
        QMouseEvent event(type, p, canvas.mapToGlobal(p), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&canvas, &event);
    }
    // A keep stroke across the disc's middle.
    static void Stroke(CutoutCanvas& canvas)
    {
        Send(canvas, QEvent::MouseButtonPress, CPoint(55, 75));
        Send(canvas, QEvent::MouseMove, CPoint(70, 75));
        Send(canvas, QEvent::MouseMove, CPoint(85, 75));
        Send(canvas, QEvent::MouseButtonRelease, CPoint(85, 75));
    }
    // The alpha of the active layer at a document point, 0 outside it (a cut-out is trimmed to
    // what it keeps).
    int Alpha(CPoint at) const
    {
        CLayer* layer = Active()->GetActiveLayer();
        const CRect bounds = layer->GetBounds();
        // Must come before the read, since a point outside the layer's bounds has no pixel in its
        // bitmap.
        if (!bounds.PtInRect(at)) return 0;
        return layer->GetBitmap()->GetBits(CPoint(at.x - bounds.left, at.y - bounds.top))[3];
    }
};

} // namespace

TEST_F(CutoutStudioEndToEnd, AKeepStrokeCutsTheDiscOutAsOneStepThatUndoTakesBack)
{
    // This document only brings the program up; the disc opened next becomes the active one.
    Start(QSize(40, 40), qRgb(255, 255, 255));
    CTavrinDoc* doc = OpenDisc();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->IsBackgroundLayer(doc->GetActiveLayer()));
    ASSERT_TRUE(Enabled(ID_EDIT_EXTRACT));
    LumivexCmdStack& stack = *GetCommandStack(doc);
    const int steps = stack.UndoSize();

    QRgb disc = 0, ground = 0;
    bool okBeforeStroke = true;
    // Queued before the command because the command does not return until the studio closes.
    QTimer::singleShot(0, [&] {
        CCutoutStudioDlg* studio = Studio();
        ASSERT_NE(studio, nullptr);
        QPushButton* ok = studio->Buttons()->button(QDialogButtonBox::Ok);
        okBeforeStroke = ok->isEnabled();
        Stroke(*studio->Canvas());
        QTest::qWaitFor([&] { return ok->isEnabled(); }, 20000); // the cut runs on its own thread
        CutoutCanvas& canvas = *studio->Canvas();
        // The marks are hidden so that the sampled pixels show the cut and not the stroke's paint.
        canvas.SetMarksShown(false);
        const QImage shown = canvas.grab().toImage();
        // (70, 50) is 25 px above the disc's centre and so inside it, while (180, 20) is far out
        // in the ground. The mask drops the alpha byte.
        disc = shown.pixel(ToView(canvas, CPoint(70, 50)).toPoint()) & 0xFFFFFF;
        ground = shown.pixel(ToView(canvas, CPoint(180, 20)).toPoint()) & 0xFFFFFF;
        ok->click();
    });
    Command(ID_EDIT_EXTRACT);

    EXPECT_FALSE(okBeforeStroke) << "nothing to apply before a stroke";
    EXPECT_EQ(disc, kDisc & 0xFFFFFF) << "the disc is kept";
    EXPECT_TRUE(ground == 0xFFFFFF || ground == 0xCCCCCC) << "the checkerboard shows through the ground: " << std::hex << ground;

    EXPECT_FALSE(doc->IsBackgroundLayer(doc->GetActiveLayer()));
    EXPECT_EQ(Alpha(CPoint(70, 45)), 255);
    EXPECT_EQ(Alpha(CPoint(180, 20)), 0);
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Extraction");

    stack.Undo();
    EXPECT_TRUE(doc->IsBackgroundLayer(doc->GetActiveLayer()));
    EXPECT_EQ(Alpha(CPoint(180, 20)), 255);
    // The last pixel of the picture: it reads 255 only if the layer has its full size back after
    // being trimmed.
    EXPECT_EQ(Alpha(CPoint(199, 149)), 255);
}

// The cut runs beside the studio: while one is held, the studio takes more strokes and a new
// edge width, and only the latest of them is cut next. OK meanwhile waits for that cut, so the
// layer gets what the user last marked.
TEST_F(CutoutStudioEndToEnd, StrokesDuringACutAreMergedIntoOneCutThatOkWaitsFor)
{
    Start(QSize(40, 40), qRgb(255, 255, 255));
    CTavrinDoc* doc = OpenDisc();
    ASSERT_NE(doc, nullptr);
    std::mutex mutex;
    std::condition_variable released;
    bool hold = false;
    std::atomic<int> cuts{0};
    // Called on the cutting thread, hence the atomic counter and the lock. Counting comes before
    // the wait, so a held cut is already included.
    CutoutCutter::SetCutHook([&] {
        ++cuts;
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return !hold; });
    });
    const auto setHold = [&](bool held) {
        {
            std::lock_guard lock(mutex);
            hold = held;
        }
        released.notify_all();
    };
    const auto dropStroke = [](CutoutCanvas& canvas, int y) {
        Send(canvas, QEvent::MouseButtonPress, CPoint(55, y));
        Send(canvas, QEvent::MouseMove, CPoint(85, y));
        Send(canvas, QEvent::MouseButtonRelease, CPoint(85, y));
    };
    bool okWhileHeld = false;
    QTimer::singleShot(0, [&] {
        CCutoutStudioDlg* studio = Studio();
        ASSERT_NE(studio, nullptr);
        CutoutCanvas& canvas = *studio->Canvas();
        QPushButton* ok = studio->Buttons()->button(QDialogButtonBox::Ok);
        Stroke(canvas);
        // Lets the first cut finish, so that the counter stands at 1 before anything is held.
        QTest::qWaitFor([&] { return ok->isEnabled(); }, 20000);
        setHold(true);
        studio->DropButton()->click();
        dropStroke(canvas, 40); // its cut is held
        // Waits until the second cut has begun. Otherwise the next stroke could be taken into it
        // and there would be no third.
        QTest::qWaitFor([&] { return cuts == 2; }, 20000);
        dropStroke(canvas, 110);
        studio->EdgeWidth()->setValue(0);
        okWhileHeld = ok->isEnabled();
        // Released before OK is clicked, because OK waits for the cut and the release could then
        // never be reached.
        setHold(false);
        ok->click();
    });
    Command(ID_EDIT_EXTRACT);
    // The hook refers to locals of this test, so it is removed before they go.
    CutoutCutter::SetCutHook(nullptr);

    EXPECT_TRUE(okWhileHeld) << "the studio answers while a cut runs";
    EXPECT_EQ(cuts, 3) << "the held cut, then one cut of everything asked for meanwhile";
    EXPECT_EQ(Alpha(kCentre), 255);
    // Both points are 35 px from the centre, inside the radius of 40, so only the drop strokes can
    // have cleared them.
    EXPECT_EQ(Alpha(CPoint(70, 40)), 0);
    EXPECT_EQ(Alpha(CPoint(70, 110)), 0) << "the stroke made during the held cut counts";
}

// Cancel is clicked straight after the stroke, without waiting for its cut, and the layer and its
// history must still be as they were.
TEST_F(CutoutStudioEndToEnd, CancelLeavesTheLayerAndSixteenBitDocumentsCannotOpenIt)
{
    Start(QSize(40, 40), qRgb(255, 255, 255));
    CTavrinDoc* doc = OpenDisc();
    ASSERT_NE(doc, nullptr);
    const int steps = GetCommandStack(doc)->UndoSize();
    QTimer::singleShot(0, [&] {
        CCutoutStudioDlg* studio = Studio();
        ASSERT_NE(studio, nullptr);
        Stroke(*studio->Canvas());
        studio->Buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    Command(ID_EDIT_EXTRACT);
    EXPECT_EQ(Alpha(CPoint(180, 20)), 255);
    EXPECT_TRUE(doc->IsBackgroundLayer(doc->GetActiveLayer()));
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), steps);

    // The same document is switched to 16 bits a channel, so its depth alone turns the command
    // off.
    doc->SetBitsPerChannel(16);
    EXPECT_FALSE(Enabled(ID_EDIT_EXTRACT));
}
