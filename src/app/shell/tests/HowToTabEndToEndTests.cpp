// The How To tab in the running program, offscreen: Window > How To Tab shows the guide page
// the machine settings name, and a click on its "Do It For Me" link adds an HSL adjustment
// layer as one step that Edit > Undo removes.
#include "platform/common/OCRegistry.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/app/shell/WindowCommandIds.h"
#include "src/app/shell/tests/StudioTabProgram.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/panels/howto/GuideTabDlg.h"
#include "src/undo/core/LumivexCmdStack.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <filesystem>
#include <fstream>

namespace {

// Builds a machine settings file that names a guide page, both in the test's own folder, before
// the program starts.
struct HowToTabEndToEnd : StudioTabProgram {
    std::filesystem::path guide;

    void SetUp() override
    {
        const std::filesystem::path root = files.path().toStdString();
        guide = root / "guide" / "index.html";
        std::filesystem::create_directories(guide.parent_path());
        // The link carries a command with its spaces written as %20. Decoded, it asks for an HSL
        // layer with the values 10, 20 and 30, which the test looks for in the new layer. The
        // unnamed stream closes at the end of the statement, so the page is complete on disk
        // before it is read.
        std::ofstream(guide) << "<html><body><p>Make the colours livelier.</p>"
                                "<p><a href=\"doit:ADDANDSELECTLAYER%20HSL%2010%2020%2030\">Do It For Me</a></p>"
                                "</body></html>";
        const std::filesystem::path settings = root / "machine" / "Ondix/Lumivex/16.0" / "settings.xml";
        std::filesystem::create_directories(settings.parent_path());
        std::ofstream(settings) << "<registry><key name=\"Misc\"><value name=\"GuidePath\" type=\"string\">"
                                << guide.string() << "</value></key></registry>";
        // Set before Start, so that the running program finds the guide's path in these settings.
        OCRegistry::SetMachineFolder(root / "machine");
        Start(QSize(4, 4), qRgb(200, 40, 40));
    }
    void TearDown() override
    {
        StudioTabProgram::TearDown();
        // The machine folder is shared by the whole process, so it is reset once the program is
        // down, and later tests do not read this one's settings.
        OCRegistry::SetMachineFolder({});
    }
};

} // namespace

TEST_F(HowToTabEndToEnd, TheGuidePagesLinkAddsAnHslLayerAsOneStepThatUndoes)
{
    Command(ID_WINDOW_TOOLPALETTES_GUIDE);
    // The tab gets a fixed size so that the page is laid out and the link has a place to click.
    auto& tab = StudioTab<CGuideTabDlg>(CGuideTabDlg::kPaneId, QSize(300, 300));
    CHelpBrowser& browser = tab.GetBrowser();
    ASSERT_EQ(browser.source(), QUrl::fromLocalFile(QString::fromStdString(guide.string())));
    const QTextCursor link = browser.document()->find("Do It For Me");
    ASSERT_FALSE(link.isNull());

    LumivexCmdStack& stack = *GetCommandStack(&Document());
    const int steps = stack.UndoSize();
    const int layers = Document().GetLayerCount();
    const QRgb before = Shown(CPoint(1, 1));
    QTextCursor inside = link;
    // Two characters into the link, so that the click lands within its text and not on its edge.
    // cursorRect answers in viewport coordinates, which is why the viewport gets the click.
    inside.setPosition(link.selectionStart() + 2);
    const QPoint at = browser.cursorRect(inside).center();
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);

    // The new layer is looked up as the active one, so this also checks that the link selects what
    // it adds.
    const auto* added = dynamic_cast<const CAdjustmentLayer*>(Document().GetActiveLayer());
    ASSERT_NE(added, nullptr);
    const auto* params = dynamic_cast<const CHSLParams*>(added->GetParams());
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->m_hue[0], 10);
    EXPECT_EQ(params->m_saturation[0], 20);
    EXPECT_EQ(params->m_lightness[0], 30);
    EXPECT_EQ(Document().GetLayerCount(), layers + 1);
    // Adding and selecting the layer must count as one step, or the single undo below would not
    // restore the former state.
    EXPECT_EQ(stack.UndoSize(), steps + 1);
    EXPECT_NE(Shown(CPoint(1, 1)), before) << "the view shows the adjusted colours";

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Document().GetLayerCount(), layers);
    EXPECT_EQ(dynamic_cast<const CAdjustmentLayer*>(Document().GetActiveLayer()), nullptr);
    EXPECT_EQ(Shown(CPoint(1, 1)), before);
}
