// The program, offscreen: with the pointer over a document's view, the status bar reads the
// pointer's position and the colour under it, or the mask value while a mask is edited.
#include "platform/ui/tests/QtTestApp.h"

#include "platform/geom2d/O2DTypes.h"
#include "platform/ui/core/WinMessages.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/TavrinApp.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/util/region/Region.h"
#include "src/util/units/UnitTable.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QCursor>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

struct StatusReadouts : ::testing::Test, ScratchUserFolders {
    QTemporaryDir files;
    CTavrinApp app;
    CMainFrame* frame = nullptr;
    CTavrinView* view = nullptr;
    const int savedUnits[2] = {GetCurrentUnit(), GetSecondaryUnit()};
    const double savedUnitsPerInch = GetUnitsPerInch();

    void SetUp() override
    {
        // Positions in pixels, one internal unit a pixel, as the view sets them for a pixel ruler.
        constexpr int kPixels = 7;
        SetCurrentUnit(kPixels);
        SetSecondaryUnit(kPixels);
        SetUnitsPerInch(GetUnitFactor(kPixels));
        app.m_arguments = {"Lumvex", "-Regression"};
        ASSERT_TRUE(app.InitInstance());
        frame = static_cast<CMainFrame*>(app.m_pMainWnd);

        // A transparent picture with one opaque dark-red pixel at (1, 1).
        QImage picture(4, 3, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        picture.setPixel(1, 1, qRgba(200, 10, 10, 255));
        const QString path = files.filePath("small.png");
        ASSERT_TRUE(picture.save(path));
        CChildFrame* child = app.GetDocumentWindows()->OpenDocumentFile(path.toStdString());
        ASSERT_NE(child, nullptr);
        view = child->GetView();
    }
    void TearDown() override
    {
        delete app.m_pMainWnd;
        app.ExitInstance();
        SetCurrentUnit(savedUnits[0]);
        SetSecondaryUnit(savedUnits[1]);
        SetUnitsPerInch(savedUnitsPerInch);
    }
    CTavrinDoc& Document() const { return *view->GetDocument(); }

    // Puts the pointer over the middle of a document pixel and lets the frame go idle.
    void PointAt(double x, double y)
    {
        O2DDblPoint point(x + 0.5, y + 0.5);
        view->GetDocToViewTransform().ApplyTo(point);
        QCursor::setPos(view->mapToGlobal(QPoint(int(point.x), int(point.y))));
        frame->SendMessage(WM_IDLEUPDATECMDUI, 1, 0);
    }
    std::string Pane(UINT id) const
    {
        CStatusBar* bar = frame->GetStatusBar();
        return bar->GetPaneText(bar->CommandToIndex(id));
    }
};

} // namespace

TEST_F(StatusReadouts, ThePanesReadThePointersPositionAndColour)
{
    PointAt(1, 1);
    EXPECT_EQ(Pane(ID_STATUS_POSITION), "1 pix, 1 pix");
    EXPECT_EQ(Pane(ID_STATUS_COLOUR), "RGB: 200 10 10 O:100%");

    Document().SelectChannel(0, true, true); // only red
    PointAt(1, 1);
    EXPECT_EQ(Pane(ID_STATUS_COLOUR), "RGB: 200 200 200 O:100%");

    PointAt(0, 0);
    EXPECT_EQ(Pane(ID_STATUS_COLOUR), "RGB: --- --- ---  O:0%");

    PointAt(-3, 2);
    EXPECT_EQ(Pane(ID_STATUS_POSITION), "-3 pix, 2 pix") << "the position still reads outside the picture";
    EXPECT_EQ(Pane(ID_STATUS_COLOUR), "");
}

TEST_F(StatusReadouts, WhileAMaskIsEditedTheColourPaneShowsItsValue)
{
    CLayer* layer = Document().GetActiveLayer();
    ASSERT_NE(layer, nullptr);
    auto mask = std::make_unique<CRegion>();
    ASSERT_TRUE(mask->Create(CRect(1, 0, 4, 3), 77, 8));
    ASSERT_TRUE(layer->SetMask(std::move(mask)));
    Document().SetEditTarget(EditTarget::LayerMask);

    PointAt(2, 1);
    EXPECT_EQ(Pane(ID_STATUS_COLOUR), "RGB: 77 77 77 O:100%");
}
