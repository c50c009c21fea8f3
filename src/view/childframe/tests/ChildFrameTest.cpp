/*
 * Checks the text of a document window's caption and how such windows open, zoom and close inside
 * an MDI area. The caption cases need only a record of parts. The window test is one long sequence
 * on two windows of a single document, so its steps depend on the state left by those before them.
 */
#include "src/view/childframe/ChildFrame.h"

#include "platform/ui/tests/QtTestApp.h"
#include "src/view/childframe/FrameCaption.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/docview/tests/ViewTestSupport.h"

#include <QImage>
#include <QMdiArea>

#include <gtest/gtest.h>

TEST(FrameCaption, ShowsNameWindowZoomSizeModeDepthAndWhatIsEdited)
{
    struct Case {
        FrameCaptionParts parts;
        const char* caption;
    };
    // Window number 0 leaves out the ":n" part. Mode 2 has no name here, which leaves two spaces
    // before the depth. The last number picks the ending: -1 and -5 add none, and -2 gives Mask,
    // or Paint to Select when the flag before it is true.
    const Case cases[] = {
        {{"photo", 2, 50, {1600, 1200}, 0, 8, false, -2}, "photo:2 @ 50%, 1600 x 1200, RGB 8 Bits/Channel, Mask"},
        {{"photo", 0, 100, {10, 20}, 2, 8, false, -1}, "photo @ 100%, 10 x 20,  8 Bits/Channel"},
        {{"scan.tif", 0, 25, {8000, 6000}, 3, 16, false, -3}, "scan.tif @ 25%, 8000 x 6000, Greyscale 16 Bits/Channel, Depth Map"},
        {{"a", 0, 3200, {5, 5}, 1, 8, true, -2}, "a @ 3200%, 5 x 5, CMYK 8 Bits/Channel, Paint to Select"},
        {{"a", 0, 100, {5, 5}, 0, 8, false, -4}, "a @ 100%, 5 x 5, RGB 8 Bits/Channel, Filter Mask"},
        {{"a", 0, 100, {5, 5}, 0, 8, false, -5}, "a @ 100%, 5 x 5, RGB 8 Bits/Channel"},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildFrameCaption(c.parts), c.caption);
}

TEST(ChildFrame, TheFirstWindowOpensMaximisedAndLaterOnesAsAsked)
{
    // The document outlives the windows that show it.
    auto document = MakeViewDocument({1600, 1200});
    document->SetTitle("photo");
    TestMainWindow main;
    QMdiArea area(&main);
    main.resize(1000, 800);
    area.resize(1000, 800);
    main.show();

    auto* first = new CChildFrame(document.get());
    area.addSubWindow(first);
    first->InitialUpdateFrame(SW_SHOWNORMAL);
    EXPECT_TRUE(first->isMaximized());
    // By default QMdiArea maximises the next window activated while the active one is maximised,
    // which would spoil the check on the second window.
    first->showNormal();

    auto* second = new CChildFrame(document.get());
    area.addSubWindow(second);
    second->InitialUpdateFrame(SW_SHOWNORMAL);
    EXPECT_FALSE(second->isMaximized());

    // Two windows of one document are numbered in their captions.
    document->UpdateFrameCounts();
    const std::string zoom = std::to_string(second->GetView()->ScaleByZoom(100));
    EXPECT_EQ(first->windowTitle().toStdString(), "photo:1 @ " + zoom + "%, 1600 x 1200, RGB 8 Bits/Channel");
    EXPECT_EQ(second->windowTitle().toStdString(), "photo:2 @ " + zoom + "%, 1600 x 1200, RGB 8 Bits/Channel");
    second->GetView()->SetZoom(1, 2);
    EXPECT_EQ(second->windowTitle().toStdString(), "photo:2 @ 50%, 1600 x 1200, RGB 8 Bits/Channel")
        << "the zoom is kept up to date";

    // With resizing on zoom (the zoom tool's option) the frame follows the zoomed document,
    // but stays inside the document area.
    CTavrinView& view = *second->GetView();
    view.m_resizeFrameOnZoom = true;
    view.SetZoom(1, 8);
    // At 1:8 the document measures 1600 / 8 = 200 by 1200 / 8 = 150.
    EXPECT_EQ(view.size(), QSize(200, 150));
    view.SetZoom(2, 1);
    // At 2:1 the document would need 3200 x 2400, more than the 1000 x 800 area, so the frame
    // fills the viewport.
    EXPECT_EQ(second->geometry(), QRect(QPoint(0, 0), area.viewport()->size()));
    view.m_resizeFrameOnZoom = false;

    // Closing a window has the main window refresh the Documents tab.
    main.commands.clear();
    second->close();
    EXPECT_EQ(main.commands, std::vector<UINT>{CChildFrame::kRefreshDocumentsCommand});
    // No event loop runs here, so deferred deletions are delivered by hand before the windows are
    // counted again. With one window left, its caption has no number.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    document->UpdateFrameCounts();
    EXPECT_EQ(first->windowTitle().toStdString().substr(0, 8), "photo @ ");
}
