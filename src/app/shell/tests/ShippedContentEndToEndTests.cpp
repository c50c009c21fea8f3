// The content the program ships with, seen by a new user: the program started with the
// installation's settings the build puts beside it and empty user folders lists the shipped
// workspace profiles, macros, print templates and halftone screen sets in the windows that
// show them, and they work.
#include "platform/common/OCRegistry.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPControls.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/tests/StudioTabProgram.h"
#include "src/dialogs/galleries/PrintTemplateGalleryWnd.h"
#include "src/dialogs/printstudio/PrintStudioDlg.h"
#include "src/dialogs/printstudio/PrintTemplatePanel.h"
#include "src/dialogs/printstudio/SeparationsPage.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/galleries/macros/MacroItem.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/panels/macros/MacroTreeItems.h"
#include "src/panels/macros/MacrosCt.h"
#include "src/panels/macros/MacrosTabDlg.h"
#include "src/panels/macros/MacrosTreeCtrl.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/view/printlayout/PrintLayoutView.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct ShippedContent : StudioTabProgram {
    // Sets the folder and starts nothing, because the machine folder has to be known before
    // InitInstance; the tests start the program themselves through StartOnTwoColours.
    void SetUp() override { OCRegistry::SetMachineFolder(LUMVEX_PROGRAM_FOLDER); }
    void TearDown() override
    {
        StudioTabProgram::TearDown();
        // The machine folder is set through a static call and outlives the fixture, so it goes
        // back to the executable's folder for the tests that follow, after the program has ended.
        OCRegistry::SetMachineFolder(QCoreApplication::applicationDirPath().toStdString());
    }
    // A picture whose left column is red and the rest blue.
    void StartOnTwoColours()
    {
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 255));
        for (int y = 0; y < 2; ++y) picture.setPixel(0, y, qRgb(255, 0, 0));
        const std::string path = files.path().toStdString() + "/two.png";
        ASSERT_TRUE(picture.save(QString::fromStdString(path)));
        // The picture is passed as a program argument, so the document is already open when the
        // test body goes on.
        app.m_arguments = {"Lumvex", "-Regression", path};
        ASSERT_TRUE(app.InitInstance());
    }
    // Keeps the order of the list, so comparing the result checks the order of the entries as well
    // as their names.
    static std::vector<std::string> Texts(const QComboBox& combo)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < combo.count(); ++i) texts.push_back(combo.itemText(i).toStdString());
        return texts;
    }
};

} // namespace

TEST_F(ShippedContent, TheWorkspaceComboListsTheShippedProfileAndTheFirstStartTakesIt)
{
    StartOnTwoColours();
    // The cast gives null both for a missing control and for one of another kind, and the check
    // below catches either.
    auto* combo = dynamic_cast<CXTPControlComboBox*>(
        Frame().GetCommandBars()->GetToolBar(kWorkspaceBarId)->GetControls()->FindControl(12018));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 1);
    EXPECT_EQ(combo->GetLBText(0), "Standard");
    EXPECT_EQ(Frame().GetWorkspaceIndex(), 0) << "the default profile's entry is the workspace";
    // The user's folder of profiles starts as a copy of the installation's.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data.path().toStdString()) / "Ondix/Lumivex/16/Workspaces/Standard.wtb"));
    EXPECT_TRUE(Frame().IsStudioTabVisible(CMacrosCt::kPaneId));
}

TEST_F(ShippedContent, TheMacrosTabShowsTheShippedCategoryWhoseMacrosPlay)
{
    StartOnTwoColours();
    auto& tab = StudioTab<CMacrosTabDlg>(CMacrosCt::kPaneId);
    ASSERT_GE(tab.GetTree().GetCategory(), 0);
    EXPECT_EQ(tab.GetCategoryCombo().GetWindowText(), "Photo");
    std::vector<std::string> names;
    // The rows are read in tree order, so the comparison below also fixes the order in which the
    // macros are listed.
    for (const auto& row : tab.GetTree().GetModel().GetRoot().GetChildren())
        names.push_back(static_cast<CMacroTreeItem&>(*row).GetMacro()->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Rotate 90 Clockwise", "Rotate 90 Anticlockwise", "Flip Horizontally",
                                               "Flip Vertically", "Auto Levels", "Auto Contrast"}));

    // Flip Horizontally mirrors the picture without asking.
    const auto& flip = *tab.GetTree().GetModel().GetRoot().GetChildren()[2];
    // Index 2 is the third name checked above. The click position comes from the row's own
    // rectangle, so it doesn't depend on row heights.
    const CPoint centre = flip.GetRect().CenterPoint();
    QTest::mouseClick(&tab.GetTree(), Qt::LeftButton, {}, QPoint(centre.x, centre.y));
    ASSERT_EQ(tab.GetSelectedMacro()->GetName(), "Flip Horizontally");
    // Counted just before playing, so that the check below asks for exactly one more undo step
    // whatever the stack held before.
    const int steps = GetCommandStack(&Document())->UndoSize();
    Command(CMacrosCt::ID_PLAY);
    EXPECT_EQ(GetCommandStack(&Document())->UndoSize(), steps + 1);
    // Mirroring a picture 4 wide moves column x to 3 - x: the red column 0 lands at 3, and the
    // blue column 3 lands at 0.
    EXPECT_EQ(Shown(CPoint(3, 1)), 0xFF0000u);
    EXPECT_EQ(Shown(CPoint(0, 1)), 0x0000FFu);
}

TEST_F(ShippedContent, ThePrintStudioListsTheShippedTemplatesAndScreenSets)
{
    StartOnTwoColours();
    // The checks sit in the timer's callback, so without this flag the test would pass even if the
    // dialog did not open.
    bool shown = false;
    // The print command doesn't return while its dialog is open, so the checks run from a timer
    // that ticks inside the dialog's event loop.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [&] {
        auto* studio = dynamic_cast<CPrintStudioDlg*>(QApplication::activeModalWidget());
        // A tick that finds no print studio as the active modal window does nothing, and the next
        // one, 5 ms later, looks again.
        if (!studio) return;
        // Stopped before the checks, since the clicks below may process events and a further tick
        // would run the checks twice. The timer is deleted later because its own signal is still
        // being delivered.
        timer->stop();
        timer->deleteLater();
        shown = true;
        CPrintTemplatePanel& templates = studio->GetTemplates();
        EXPECT_EQ(Texts(templates.GetCategories()), std::vector<std::string>{"Photo Prints"});
        CPrintTemplateGalleryWnd& gallery = templates.GetGallery();
        ASSERT_EQ(gallery.GetItemCount(), 4);
        std::string name;
        gallery.GetItemToolTip(1, name);
        EXPECT_EQ(name, "Two 5 x 7");
        const QImage cells = gallery.grab().toImage();
        const CRect cell = gallery.GetItemRect(0);
        EXPECT_EQ(cells.pixelColor(cell.left + cell.Width() / 2, cell.top + 8), QColor(Qt::white)) << "a page is drawn";

        // Choosing "Four 4 x 5" lays out its four pictures.
        const CRect four = gallery.GetItemRect(2);
        // Index 2 is the third template. A real click takes the path a user's choice takes, from
        // the gallery to the layout shown in the studio's view.
        QTest::mouseClick(&gallery, Qt::LeftButton, {}, QPoint(four.left + 10, four.top + 10));
        const CPrintLayoutDoc& layout = *studio->GetView().GetLayout();
        EXPECT_EQ(layout.m_mode, CPrintLayoutDoc::PrintLayout);
        // Spread 0 is read next, so there has to be at least one.
        ASSERT_GT(layout.GetSpreadCount(), 0);
        EXPECT_EQ(layout.GetSpread(0)->GetCount(), 4);

        EXPECT_EQ(Texts(studio->GetSeparationsPage().GetScreens()),
                  (std::vector<std::string>{"Custom", "Fine Art 175 lpi", "Magazine 133 lpi", "Newsprint 85 lpi"}));
        // Closing the dialog ends its event loop and lets the print command below return.
        for (QPushButton* button : studio->findChildren<QPushButton*>())
            if (button->text() == "Close") button->click();
    });
    timer->start(5);
    Command(ID_FILE_PRINT);
    EXPECT_TRUE(shown);
}
