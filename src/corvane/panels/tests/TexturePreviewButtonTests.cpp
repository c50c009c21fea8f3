// The fill swatch button: the library's first fill shown fitted, and a click reported to the
// parent as a push button's.
#include "src/corvane/panels/TexturePreviewButton.h"

#include "platform/ui/dialog/Dialog.h"
#include "src/corvane/engine/Fills.h"
#include "src/util/bitmap/LockedLTB.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace OndixCorvane;

namespace {

// Records the commands posted to it.
struct CommandRecorder : QWidget, CWnd {
    // QWidget is the first base and so is already constructed when its address goes to CWnd.
    CommandRecorder() : CWnd(this) {}
    std::vector<WPARAM> commands;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Notes the command and still passes it on. The wParam holds the control id in its low
        // word and the notification in its high word.
        if (message == WM_COMMAND) commands.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Makes a 32-bit bitmap filled with one colour, alpha in the top byte: 0xFF00C000 is an opaque
// green of 0,192,0.
Kernel::CPtr<LockedBitmap> Solid(int width, int height, DWORD colour)
{
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    bitmap->CreateBitmap(width, height, 32, 1, 0, true, colour);
    return bitmap;
}

} // namespace

TEST(TexturePreviewButton, ShowsTheLibrarysFirstFillFittedOrAnEmptyFrameWithoutOne)
{
    Fills empty, library;
    auto category = std::make_unique<FillCategory>("Paper");
    category->Add(std::make_unique<Fill>(Solid(40, 20, 0xFF00C000))); // wide, green
    library.Add(std::move(category));
    for (Fills* fills : {&empty, &library}) {
        CommandRecorder parent;
        TexturePreviewButton button(&parent);
        button.setGeometry(0, 0, 50, 50);
        parent.show();
        button.ShowFirstFill(*fills);
        const QImage shown = button.grab().toImage();
        // Even at the button's full width a 40 by 20 fill is only 25 high, from about 12 to 37
        // when centred. So 25,25 lies on the fill and 25,5 on the ground above it.
        const QColor centre = shown.pixelColor(25, 25), top = shown.pixelColor(25, 5);
        if (fills == &library) {
            EXPECT_EQ(centre, QColor(0, 192, 0));
            EXPECT_NE(top, QColor(0, 192, 0)) << "a wide fill leaves the ground above it";
        } else {
            EXPECT_EQ(centre, top) << "no picture";
        }
    }
}

TEST(TexturePreviewButton, AReleaseOverItPostsAClickWithItsIdToTheParentAndOneElsewhereNothing)
{
    CommandRecorder parent;
    TexturePreviewButton button(&parent);
    button.SetDlgCtrlID(1226);
    button.setGeometry(0, 0, 40, 40);
    parent.resize(100, 100);
    parent.show();
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(20, 20));
    // 60,60 lies outside the 40 by 40 button, so this press is given up.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 60));
    QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(20, 20));
    // A click is posted, so the queue has to be emptied before the list can prove that nothing was
    // sent.
    QApplication::processEvents();
    EXPECT_TRUE(parent.commands.empty());
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(parent.commands.empty()) << "posted, not sent";
    // Runs the event loop until the posted command arrives, for two seconds at most. The assertion
    // guards the call to front() on an empty list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !parent.commands.empty(); }, 2000));
    EXPECT_EQ(parent.commands.front(), MAKEWPARAM(1226, BN_CLICKED));
}
