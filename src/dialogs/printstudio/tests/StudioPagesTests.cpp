/*
 * Drives the print studio's dialog through its own controls and checks what each page writes to
 * the layout, the print settings and the shared preferences. Every test gets a fresh layout,
 * settings and studio from the fixture, picks a mode where it needs one, then fetches the page and
 * works its buttons and fields. Layout lengths are whole units of 1/1440 inch while the fields
 * speak inches or centimetres, so the expected numbers are conversions between the two. Direct
 * changes to the layout reach the pages through NotifyViews. Images added to a layout must be
 * removed before the test's own documents go out of scope.
 */
#include "src/dialogs/printstudio/ContactSheetLayoutPage.h"
#include "src/dialogs/printstudio/DocumentGalleryWnd.h"
#include "src/dialogs/printstudio/FreeLayoutPage.h"
#include "src/dialogs/printstudio/GeneralPage.h"
#include "src/dialogs/printstudio/ImageOptionsPage.h"
#include "src/dialogs/printstudio/MarginEdits.h"
#include "src/dialogs/printstudio/PrintMarginsPage.h"
#include "src/dialogs/printstudio/PrintStudioDlg.h"
#include "src/dialogs/printstudio/SingleImageLayoutPage.h"
#include "src/dialogs/printstudio/StudioLengthEdit.h"
#include "src/dialogs/printstudio/ViewOptionsPage.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/print/KPrintInfo.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/settings/Preferences.h"
#include "src/view/printlayout/PrintLayoutView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kPageInch = 1440;

// A studio on letter paper in inches, not shown.
struct Studio : ::testing::Test {
    // The members, studio included, are already built when this body runs, so the studio first
    // sees whatever unit the preferences held before. The preferences outlive the fixture, which
    // is why a test that changes the unit puts it back to 1.
    Studio()
    {
        GetPreferences().SetMIPUnits(1);
        studio.resize(1000, 900);
    }
    CPrintOptionsListCtrl& List() { return studio.GetOptions(); }
    // Matches the caption exactly and gives nullptr when there is no such item. Callers
    // dereference the result directly, so a renamed header crashes the test rather than failing an
    // expectation.
    CPrintOptionsListCtrlItem* Item(const std::string& caption)
    {
        for (int i = 0; i < List().GetCount(); ++i)
            if (List().GetItem(i).GetCaption() == caption) return &List().GetItem(i);
        return nullptr;
    }
    std::vector<bool> Expanded()
    {
        std::vector<bool> states;
        for (int i = 0; i < List().GetCount(); ++i) states.push_back(List().GetItem(i).IsExpanded());
        return states;
    }
    // Setting the text only moves the combo box's selection; Qt emits activated for a user's
    // choice alone. It is therefore emitted by hand, as it is for the other combo boxes in these
    // tests.
    void ChooseMode(const char* name)
    {
        QComboBox& mode = List().FindPage<CPrintStudioGeneralDlg>()->GetMode();
        mode.setCurrentText(name);
        mode.activated(mode.currentIndex());
    }
    // Needs a page that exists in the current mode, since the pointer is not checked. Call it
    // after ChooseMode: changing the mode builds the layout pages again, and a reference taken
    // earlier would not be the page now in the list.
    template <class Page>
    Page& PageOf() { return *List().FindPage<Page>(); }

    // The order of these three members matters: the settings point to the layout, and the studio
    // is built from both. Destruction runs backwards, so the studio goes first. 12240 x 15840
    // units are 8.5 x 11 inches.
    std::unique_ptr<CPrintLayoutDoc> layout = CPrintLayoutDoc::CreateForPrinter(CSize(12240, 15840), CRect(), nullptr, false);
    CKPrintInfo settings{layout.get(), PrintPreferenceDefaults{}};
    CPrintStudioDlg studio{*layout, settings};
};

TEST_F(Studio, TheListStartsWithGeneralAndTheModesLayoutExpandedAndKeepsItsStatesUntilTheModeChanges)
{
    ASSERT_EQ(layout->m_mode, CPrintLayoutDoc::SingleImage);
    ASSERT_EQ(List().GetCount(), 6);
    EXPECT_EQ(List().GetItem(0).GetCaption(), "General");
    EXPECT_EQ(Expanded(), (std::vector<bool>{true, true, false, false, false, false}));

    // A click on a collapsed header opens its page; updates without a mode change keep it.
    const CRect header = Item("View Options")->GetRect();
    QTest::mouseClick(&List(), Qt::LeftButton, {}, QPoint(header.CenterPoint().x, header.CenterPoint().y));
    EXPECT_EQ(Expanded(), (std::vector<bool>{true, true, false, true, false, false}));
    layout->NotifyViews(CPrintLayoutDoc::HintSettings);
    EXPECT_EQ(Expanded(), (std::vector<bool>{true, true, false, true, false, false}));

    // What the list draws: the expanded page below its header, the collapsed headers one after another.
    List().resize(320, 900);
    // The studio is not on screen, so no show event brings the item positions up to date after the
    // resize. Laying out explicitly does that before the picture is taken.
    List().Relayout();
    const QImage drawn = List().grab().toImage();
    const CPrintOptionsListCtrlItem& view = *Item("View Options");
    QWidget* page = view.GetPage();
    // isVisible would be false here because the window is never shown; isVisibleTo asks only
    // whether the page is hidden within the list.
    ASSERT_TRUE(page->isVisibleTo(&List()));
    EXPECT_EQ(page->geometry().top(), view.GetRect().top + CPrintOptionsListCtrlItem::kRowHeight);
    // QImage comparison also takes the pixel format into account, so the page's own picture is
    // converted to the format of the list's before the two are compared.
    EXPECT_EQ(drawn.copy(page->geometry()), page->grab().toImage().convertToFormat(drawn.format()));
    EXPECT_FALSE(Item("Separations")->GetPage()->isVisibleTo(&List()));
    EXPECT_EQ(Item("Prepress")->GetRect().top, Item("Separations")->GetRect().top + CPrintOptionsListCtrlItem::kRowHeight);
    // Cuts a 20 x 20 square out of the header row, 5 from the left edge and 4 below the row's top,
    // where the expand button is drawn.
    const auto button = [&drawn](const CPrintOptionsListCtrlItem& item) { return drawn.copy(5, item.GetRect().top + 4, 20, 20); };
    EXPECT_NE(button(view), button(*Item("Separations"))) << "the expand button shows each state";
    EXPECT_EQ(button(*Item("Prepress")), button(*Item("Separations")));

    ChooseMode("Contact Sheet");
    EXPECT_EQ(layout->m_mode, CPrintLayoutDoc::ContactSheet);
    EXPECT_NE(List().FindPage<CContactSheetLayoutDlg>(), nullptr);
    EXPECT_EQ(Expanded(), (std::vector<bool>{true, true, false, false, false, false})) << "the mode's pages are built again";
}

TEST_F(Studio, TheFreeLayoutPageAddsSizesMovesClearsAndDeletesCells)
{
    ChooseMode("Print Layout");
    CPrintLayoutOptionsDlg& page = PageOf<CPrintLayoutOptionsDlg>();
    page.GetAdd().click();
    ASSERT_EQ(layout->GetSpread(0)->GetCount(), 1);
    CLayoutPicture& cell = *layout->GetSpread(0)->GetAt(0);
    // 3 x 2 inches are 4320 x 2880 units and the page centre is (6120, 7920). Half the size to
    // each side gives left 6120 - 2160 = 3960 and top 7920 - 1440 = 6480.
    EXPECT_EQ(cell.GetPageFrame(), CRect(3960, 6480, 8280, 9360)) << "the default 3 x 2 inches in the middle of the page";
    EXPECT_TRUE(cell.GetShowOutline());
    EXPECT_EQ(studio.GetView().GetSelectedPicture(), &cell);
    EXPECT_EQ(page.GetSize().currentText(), "3 x 2 in");

    page.GetSize().setCurrentText("4 x 6 in");
    // A combo box that is not editable ignores a text it doesn't hold. This stops the test here if
    // the preset is missing, instead of activating the old entry again.
    ASSERT_EQ(page.GetSize().currentText(), "4 x 6 in");
    page.GetSize().activated(page.GetSize().currentIndex());
    // 5760 x 8640 units around the same centre: 6120 - 2880 = 3240 and 7920 - 4320 = 3600.
    EXPECT_EQ(cell.GetPageFrame(), CRect(3240, 3600, 9000, 12240)) << "the preset centred on the cell";
    EXPECT_EQ(GetPreferences().GetMIPUnits(), 1);

    page.GetSize().setCurrentText("15 x 10 cm");
    page.GetSize().activated(page.GetSize().currentIndex());
    EXPECT_EQ(GetPreferences().GetMIPUnits(), 0) << "the preset's unit becomes the studio's";
    EXPECT_EQ(page.GetWidth().suffix(), " cm");
    // 15 / 2.54 * 1440 is 8503.9, and the fraction is dropped rather than rounded.
    EXPECT_EQ(cell.GetPageFrame().Width(), 8503) << "15 cm, truncated";
    // Choosing an inch preset switches the unit back, so the values typed below are read as inches
    // again.
    page.GetSize().setCurrentText("4 x 6 in");
    page.GetSize().activated(page.GetSize().currentIndex());
    ASSERT_EQ(GetPreferences().GetMIPUnits(), 1);

    // 4 inches and one unit make 5761 units, just enough to match no preset.
    page.GetWidth().setValue(4 + 1.0 / kPageInch); // one unit wider
    EXPECT_EQ(page.GetSize().currentText(), "Custom");
    page.GetMaintainAspectRatio().setChecked(true);
    // A copy, because cell refers to the live picture and changes with the next edit. Comparing
    // with the copy tests the doubling and the fixed centre without depending on the odd starting
    // width.
    const CRect before = cell.GetPageFrame();
    page.GetWidth().setValue(2 * before.Width() / double(kPageInch));
    EXPECT_EQ(cell.GetPageFrame().Width(), 2 * before.Width());
    EXPECT_EQ(cell.GetPageFrame().Height(), 2 * before.Height());
    EXPECT_EQ(cell.GetPageFrame().CenterPoint(), before.CenterPoint());

    page.GetLeft().setValue(1);
    page.GetTop().setValue(2);
    EXPECT_EQ(cell.GetPageFrame().TopLeft(), CPoint(kPageInch, 2 * kPageInch));

    page.GetClear().click();
    EXPECT_EQ(cell.GetSource(), nullptr);
    EXPECT_EQ(layout->GetSpread(0)->GetCount(), 1) << "an empty outlined cell stays";
    // The picture leaves the layout here, so the checks that follow ask the spread and the view
    // and no longer use cell.
    page.GetDelete().click();
    EXPECT_EQ(layout->GetSpread(0)->GetCount(), 0);
    EXPECT_EQ(studio.GetView().GetSelectedPicture(), nullptr);
}

TEST_F(Studio, MarginPagesBalanceTheirWayAndHoldTheGrid)
{
    ChooseMode("Print Layout");
    CMarginEdits& print = PageOf<CPrintMarginsDlg>().GetMargins();
    // setChecked gives a known state whatever the page started with, so the click further down is
    // certain to tick the box.
    print.GetBalanced().setChecked(false);
    print.Get(MarginSide::Right).setValue(0.5);
    print.GetBalanced().click(); // ticked: the larger of each pair
    print.Get(MarginSide::Left).setValue(1);
    EXPECT_EQ(layout->m_margins.left, kPageInch);
    EXPECT_EQ(layout->m_margins.right, kPageInch) << "balanced: the right side follows";
    print.GetBalanced().click();
    print.Get(MarginSide::Right).setValue(0.5);
    print.GetBalanced().click();
    // The pair was 1 and 0.5 inch when the box was ticked, and the larger, 1440 units, wins.
    EXPECT_EQ(layout->m_margins.right, kPageInch) << "ticking balances to the larger";

    ChooseMode("Contact Sheet");
    CContactSheetLayoutDlg& sheet = PageOf<CContactSheetLayoutDlg>();
    CMarginEdits& margins = sheet.GetMargins();
    margins.GetBalanced().click(); // cleared
    margins.Get(MarginSide::Left).setValue(1);
    margins.Get(MarginSide::Right).setValue(0.5);
    margins.GetBalanced().click();
    // The same 1 and 0.5 inch as on the other margins page, but here the smaller is kept: 720
    // units on both sides.
    EXPECT_EQ(layout->m_margins.left, kPageInch / 2) << "the contact sheet balances to the smaller";
    EXPECT_EQ(layout->m_margins.right, kPageInch / 2);
    // Of the 8.5 inches of page width the columns need 3 * 0.5 = 1.5. The other 7 are shared by
    // two equal margins, so the 6 asked for is cut to 3.5.
    margins.Get(MarginSide::Left).setValue(6);
    EXPECT_EQ(layout->m_margins.left, 3.5 * kPageInch) << "three half-inch columns stay between balanced margins";

    // 0.05 inch would be 72 units; the floor is 1440 / 8 = 180.
    sheet.GetCellWidth().setValue(0.05);
    EXPECT_GE(layout->m_cellWidth, 180) << "no cell under an eighth of an inch";
    // With a single column there is nothing for a horizontal gap to separate.
    sheet.GetColumns().setValue(1);
    EXPECT_FALSE(sheet.GetGapX().isEnabled());
    EXPECT_EQ(layout->m_columns, 1);
}

TEST_F(Studio, ImageAndViewPagesWriteTheLayoutAndThePreferences)
{
    CPrintStudioImageOptionsDlg& image = PageOf<CPrintStudioImageOptionsDlg>();
    layout->m_placement = PrintLayoutSettings::ImagePrintSize;
    layout->NotifyViews(CPrintLayoutDoc::HintSettings);
    EXPECT_FALSE(image.GetFit().isEnabled()) << "an image at its print size is neither fitted nor filled";
    EXPECT_FALSE(image.GetFill().isEnabled());
    // Fitting has to be possible again before the click, because Qt ignores click() on a disabled
    // button.
    layout->m_placement = PrintLayoutSettings::FitPage;
    layout->NotifyViews(CPrintLayoutDoc::HintSettings);
    image.GetFill().click();
    EXPECT_TRUE(layout->m_fillCells);
    // Date leaves a single date token. Custom then starts from that format instead of an empty
    // one, and as the format still equals the Date entry, the box goes back to showing it.
    image.GetLabelFormat().setCurrentText("Date");
    image.GetLabelFormat().activated(image.GetLabelFormat().currentIndex());
    image.GetLabelFormat().setCurrentText("Custom");
    image.GetLabelFormat().activated(image.GetLabelFormat().currentIndex());
    ASSERT_EQ(layout->m_labelFormat.GetCount(), 1);
    EXPECT_EQ(layout->m_labelFormat.GetAt(0).GetKind(), CToken::Date) << "Custom keeps the date token";
    EXPECT_EQ(image.GetLabelFormat().currentText(), "Date");

    CPrintViewOptionsDlg& view = PageOf<CPrintViewOptionsDlg>();
    // 5 units are raised to the lower limit of 14.4, a hundredth of an inch. Further down, 20000
    // units are cut to the upper limit of 14400, ten inches.
    view.GetSpacing().setValue(5.0 / kPageInch);
    EXPECT_FLOAT_EQ(GetPreferences().GetMIPSnapGridSpacingX(), 14.4f);
    view.GetSpacing().setValue(20000.0 / kPageInch);
    EXPECT_FLOAT_EQ(GetPreferences().GetMIPSnapGridSpacingY(), 14400.0f);
    view.GetShowMargins().click();
    EXPECT_TRUE(layout->m_showMargins);
    // The entry is looked up by the unit stored as its data, so its position in the box doesn't
    // matter.
    view.GetUnits().setCurrentIndex(view.GetUnits().findData(0));
    view.GetUnits().activated(view.GetUnits().currentIndex());
    EXPECT_EQ(GetPreferences().GetMIPUnits(), 0);
    EXPECT_EQ(view.GetSpacing().suffix(), " cm");
    GetPreferences().SetMIPUnits(1);
}

TEST_F(Studio, ModifyEditsTheLabelFormatOfTheLayoutAndOfItsFreePictures)
{
    ChooseMode("Print Layout");
    PageOf<CPrintLayoutOptionsDlg>().GetAdd().click();
    layout->m_labelFormat = CBatchConvertFileNameFormat();
    layout->m_labelFormat.InsertAt(0, std::make_unique<CDateToken>());
    layout->m_labelFormat.InsertAt(1, std::make_unique<CSequenceToken>());
    std::string title;
    // The hook plays the user: it notes the title and presses OK. It holds a reference to the
    // local title, so it must be cleared before the test ends, or a later dialog would write to a
    // string that is gone.
    CDialog::SetRunHook([&title](CDialog& dialog) {
        title = dialog.windowTitle().toStdString();
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    CPrintStudioImageOptionsDlg& page = PageOf<CPrintStudioImageOptionsDlg>();
    page.GetModify().click();
    CDialog::SetRunHook({});
    EXPECT_EQ(title, "Label Format");
    EXPECT_EQ(page.GetLabelFormat().currentText(), "Custom");
    EXPECT_EQ(page.GetWorkingFormat().GetCount(), 2);
    EXPECT_EQ(layout->GetSpread(0)->GetAt(0)->GetLabelFormat().GetCount(), 2) << "the free pictures take the format";
}

TEST_F(Studio, TheSingleImagePageSizesAndPlacesTheImage)
{
    CTavrinDoc picture;
    picture.SetSize(CSize(300, 200));
    picture.SetResolution(100);
    layout->AddImage(&picture, false);
    layout->NotifyViews(CPrintLayoutDoc::HintImagesAdded);
    CSingleImagePrintLayoutDlg& page = PageOf<CSingleImagePrintLayoutDlg>();
    EXPECT_EQ(page.GetSize().currentText(), "Fit Page");
    EXPECT_FALSE(page.GetWidth().isEnabled());

    page.GetSize().setCurrentText("5 x 7 in");
    page.GetSize().activated(page.GetSize().currentIndex());
    EXPECT_EQ(layout->m_placement, PrintLayoutSettings::CustomSize);
    EXPECT_EQ(layout->m_singleImageSize, CSize(5 * kPageInch, 7 * kPageInch));
    EXPECT_TRUE(page.GetWidth().isEnabled());
    EXPECT_FALSE(page.GetLeft().isEnabled()) << "a centred image has no position of its own";

    page.GetMaintainAspectRatio().setChecked(true);
    page.GetWidth().setValue(10);
    // 7 * 10 / 5 = 14 inches. The height is not held to the 11 inches of the page.
    EXPECT_EQ(layout->m_singleImageSize, CSize(10 * kPageInch, 14 * kPageInch));
    EXPECT_EQ(page.GetSize().currentText(), "Custom");

    page.GetCentre().click();
    EXPECT_FALSE(layout->m_centreImage);
    EXPECT_TRUE(page.GetLeft().isEnabled());
    page.GetLeft().setValue(1);
    EXPECT_EQ(layout->m_singleImagePosition.x, kPageInch);

    page.GetTiled().click();
    EXPECT_TRUE(settings.m_tiling);
    EXPECT_TRUE(page.GetOverlap().isEnabled());
    EXPECT_FALSE(page.GetCentre().isEnabled());
    page.GetSize().setCurrentText("Image Print Size");
    page.GetSize().activated(page.GetSize().currentIndex());
    EXPECT_FALSE(settings.m_tiling) << "the image's own size prints on one page";
    EXPECT_FALSE(page.GetWidth().isEnabled());
    // picture is a local and dies before the fixture's layout, which must not keep pointing to it.
    layout->RemoveImage(layout->GetImage(0));
}

TEST_F(Studio, RemovingTheLastImageLeavesOneEmptyFirstPage)
{
    CTavrinDoc first, second;
    for (CTavrinDoc* picture : {&first, &second}) {
        picture->SetSize(CSize(300, 200));
        layout->AddImage(picture, false);
    }
    layout->NotifyViews(CPrintLayoutDoc::HintImagesAdded);
    layout->m_currentPage = 1;
    // The button is found by its caption, so the test depends on that exact text.
    QPushButton* remove = nullptr;
    for (QPushButton* button : studio.findChildren<QPushButton*>())
        if (button->text() == "Remove Image") remove = button;
    ASSERT_NE(remove, nullptr);
    const int cell = CDocumentGalleryWnd::kItemSize;
    for (int removed = 0; removed < 2; ++removed) {
        // Half an item in from the corner is the first thumbnail. Once it is removed the next
        // image moves into its place, so the same point serves both rounds.
        QTest::mouseClick(&studio.GetStrip(), Qt::LeftButton, {}, QPoint(cell / 2, cell / 2));
        remove->click();
    }
    EXPECT_EQ(layout->GetImageCount(), 0);
    EXPECT_EQ(layout->GetPageCount(), 1);
    EXPECT_EQ(layout->m_currentPage, 0);
}

TEST_F(Studio, LoweringNTimesMovesTheCurrentPageToTheLastPage)
{
    std::vector<std::unique_ptr<CTavrinDoc>> documents;
    for (int i = 0; i < 3; ++i) layout->AddImage(documents.emplace_back(std::make_unique<CTavrinDoc>()).get(), false);
    ChooseMode("Contact Sheet");
    CContactSheetImageOptionsDlg& page = PageOf<CContactSheetImageOptionsDlg>();
    EXPECT_FALSE(page.GetRepeatCount().isEnabled());
    page.GetDistribution().setCurrentText("Repeat each image N times");
    page.GetDistribution().activated(page.GetDistribution().currentIndex());
    EXPECT_TRUE(page.GetRepeatCount().isEnabled());
    // Three images twelve times fill 36 cells, enough for a page with index 2. Five times fill
    // only 15, which end on page 1, so the current page has to move back.
    page.GetRepeatCount().setValue(12);
    layout->m_currentPage = 2;
    page.GetRepeatCount().setValue(5);
    EXPECT_EQ(layout->m_currentPage, 1);
    // The documents vector is destroyed before the fixture's layout, so all images are taken out
    // while they still exist.
    studio.SetLayoutMode(CPrintLayoutDoc::SingleImage);
    while (layout->GetImageCount() > 0) layout->RemoveImage(layout->GetImage(0));
}

} // namespace
