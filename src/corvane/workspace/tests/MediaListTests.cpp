// The media list in a session dialog that shows it: each image's cell shows its thumbnail once
// the worker hands it over, the current image's cell is outlined, a press on a cell makes its
// image current, and a filter narrows the cells and the count.
#include "platform/ui/BitmapImage.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/workspace/tests/BuiltDialog.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/tests/Pictures.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/MediaFilterDlg.h"
#include "src/corvane/workspace/MediaGrid.h"
#include "src/corvane/workspace/MediaListDialog.h"
#include "src/corvane/workspace/MediaListPane.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace OndixCorvane {
namespace {

// Both are opaque 0xAARRGGBB values. The tests compare grabbed pixels with Shown() of a colour,
// not with the raw value, so the conversion to a drawn image affects both sides alike.
constexpr QRgb kBlue = 0xFF2060C0;
constexpr QRgb kRed = 0xFFC02020;

// A session of the images given (size and colour) whose dialog shows the media list.
struct MediaSession {
    // Declared before the dialog, which is built on a reference to it: members are destroyed in
    // reverse order, so the dialog goes first.
    Corvane session{nullptr};
    std::unique_ptr<CCorvaneDlg> dialog;

    explicit MediaSession(const std::vector<std::pair<QSize, QRgb>>& images)
    {
        session.GetUISettings().m_bMediaList = true;
        // The images go in by the order given, so Image(i) is the i-th pair of the list passed in.
        for (const auto& [size, colour] : images) session.AddImage(::Picture(size.width(), size.height(), colour), nullptr);
        session.PostInit(false);
        RegisterCorvanePanels();
        CCorvaneDlg::InstallTemplates();
        // The panels are registered and the templates installed by now, because the dialog is
        // built from the template that IDD_CORVANE_DIALOG names.
        dialog = std::make_unique<CCorvaneDlg>(session, IDD_CORVANE_DIALOG, nullptr);
        BuildShown(*dialog, QSize(1000, 700));
    }
    MediaListDialog& List() const { return dialog->GetMediaList()->GetList(); }
    MediaGrid& Grid() const { return List().GetGrid(); }
    PhotoResource* Image(size_t i) const { return session.GetResources()[i].get(); }
    // The colour at the middle of a cell and on its outline, as the grid draws them.
    QRgb Centre(int cell) const { return Grid().grab().toImage().pixel(Grid().CellRect(cell).center()); }
    // Samples two pixels inside the left edge at half height, where an outline passes but the
    // thumbnail's middle does not. A cell at (10, 20) that is 80 high is read at (12, 59). A new
    // grab on each call shows the state of that moment.
    QRgb Outline(int cell) const
    {
        const QRect r = Grid().CellRect(cell);
        return Grid().grab().toImage().pixel(r.left() + 2, r.center().y());
    }
};

QRgb Highlight() { return QColorFromRef(GetSysColor(COLOR_HIGHLIGHT)).rgb(); }

// How the list shows a picture of the colour the session's pictures are made with.
QRgb Shown(QRgb colour) { return BitmapToImage(*::Picture(1, 1, colour)).pixel(0, 0); }

} // namespace

// Follows two thumbnails from the worker to their cells, then moves the outline with a press. Both
// cells' outlines are checked before and after, so a mark left behind on the old cell would fail
// too.
TEST(MediaList, CellsShowTheThumbnailsTheWorkerHandsOverAndMarkTheCurrentImage)
{
    MediaSession s({{QSize(300, 200), kBlue}, {QSize(120, 160), kRed}});
    ASSERT_NE(s.dialog->GetMediaList(), nullptr);
    ASSERT_GT(s.Grid().height(), 80) << "open: the session holds two images";
    ASSERT_EQ(s.Grid().GetCells().size(), 2u);
    EXPECT_EQ(s.List().GetCountText(), "2 images");
    s.session.WaitThumbnails();
    // The worker being done does not mean that the grid has repainted, so this runs the event loop
    // until both middles match or five seconds pass.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Centre(0) == Shown(kBlue) && s.Centre(1) == Shown(kRed); }, 5000)) << "the thumbnails arrived";
    EXPECT_EQ(s.Outline(0), Highlight()) << "the current image";
    EXPECT_NE(s.Outline(1), Highlight());

    // A press on the second cell makes its image current.
    QTest::mouseClick(&s.Grid(), Qt::LeftButton, {}, s.Grid().CellRect(1).center());
    EXPECT_EQ(s.session.GetCurrentResource(), s.Image(1));
    EXPECT_EQ(s.List().GetCurrentIndex(), 1);
    EXPECT_EQ(s.Outline(1), Highlight());
    EXPECT_NE(s.Outline(0), Highlight());
}

// Filters by a smallest size of 2000 x 2000. The 3000 x 1500 image is wide enough but fails on its
// height, while 2400 x 2400 passes on both sides.
TEST(MediaList, AFilterHidesImagesAndTheCountShowsOnlyTheShownOnes)
{
    MediaSession s({{QSize(3000, 1500), kBlue}, {QSize(2400, 2400), kRed}});
    MediaFilter filter;
    filter.minWidth = filter.minHeight = 2000;
    // The list takes ownership of a copy, which leaves the local filter intact for the comparison
    // at the end.
    s.List().SetFilter(std::make_unique<MediaFilter>(filter));
    ASSERT_EQ(s.Grid().GetCells().size(), 1u);
    EXPECT_EQ(&s.Grid().GetCells()[0]->GetImage(), s.Image(1));
    // The text has no singular form, so one image still reads "1 images".
    EXPECT_EQ(s.List().GetCountText(), "1 images");
    EXPECT_EQ(s.List().GetCurrentIndex(), -1) << "the current image is hidden: no cell marked";

    // The filter goes back to the session with the list, for the next one.
    s.dialog.reset();
    // Read only after the dialog is destroyed, since that is when the list hands its filter back.
    const std::unique_ptr<MediaFilter> kept = s.session.GetFilterDefaults();
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, filter);
}

// Runs the filter dialog twice from its button, first cancelled and then accepted. Each hook must
// end the dialog itself, or the click that opened it would not return.
TEST(MediaList, TheFilterButtonOffersTheDefaultsCancelKeepsTheListAndOKNarrowsIt)
{
    MediaSession s({{QSize(300, 200), kBlue}, {QSize(120, 160), kRed}});
    QWidget* button = s.List().GetDlgItem(MediaListDialog::IDC_FILTER)->GetWidget();
    // The helpers cast without a check, so the id passed must belong to a button here and to a
    // line edit in the next one.
    const auto checked = [](CDialog& dialog, UINT id) { return static_cast<QAbstractButton*>(dialog.GetDlgItem(id)->GetWidget())->isChecked(); };
    const auto text = [](CDialog& dialog, UINT id) { return static_cast<QLineEdit*>(dialog.GetDlgItem(id)->GetWidget())->text(); };
    bool asked = false;
    CDialog::SetRunHook([&](CDialog& dialog) {
        asked = true;
        // A failed ASSERT returns from the hook alone, not from the test.
        ASSERT_NE(dynamic_cast<MediaFilterDlg*>(&dialog), nullptr);
        EXPECT_FALSE(checked(dialog, MediaFilterDlg::IDC_MIN_CHECK));
        EXPECT_FALSE(checked(dialog, MediaFilterDlg::IDC_MAX_CHECK));
        // The field already holds a limit of 2048 while its check is off, and it stays disabled
        // until the check is set.
        EXPECT_EQ(text(dialog, MediaFilterDlg::IDC_MAX_WIDTH), "2048");
        EXPECT_FALSE(dialog.GetDlgItem(MediaFilterDlg::IDC_MAX_WIDTH)->GetWidget()->isEnabled()) << "off with its check";
        for (UINT id : {MediaFilterDlg::IDC_RGB, MediaFilterDlg::IDC_CMYK, MediaFilterDlg::IDC_GREY}) EXPECT_TRUE(checked(dialog, id)) << id;
        EXPECT_FALSE(checked(dialog, MediaFilterDlg::IDC_TRUE_COLOUR));
        dialog.EndDialog(IDCANCEL);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(asked);
    EXPECT_EQ(s.List().GetFilter(), nullptr) << "cancelled: no filter";
    EXPECT_EQ(s.Grid().GetCells().size(), 2u);

    // A largest size of 200 x 200 hides the 300 x 200 picture.
    CDialog::SetRunHook([&](CDialog& dialog) {
        // click() sends the clicked signal as a user's press would, which setChecked() does not,
        // and the dialog enables the fields in answer.
        static_cast<QAbstractButton*>(dialog.GetDlgItem(MediaFilterDlg::IDC_MAX_CHECK)->GetWidget())->click();
        EXPECT_TRUE(dialog.GetDlgItem(MediaFilterDlg::IDC_MAX_WIDTH)->GetWidget()->isEnabled());
        static_cast<QLineEdit*>(dialog.GetDlgItem(MediaFilterDlg::IDC_MAX_WIDTH)->GetWidget())->setText("200");
        static_cast<QLineEdit*>(dialog.GetDlgItem(MediaFilterDlg::IDC_MAX_HEIGHT)->GetWidget())->setText("200");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // The hook is global to CDialog, so it is removed before a later dialog can run into it.
    CDialog::SetRunHook({});
    ASSERT_NE(s.List().GetFilter(), nullptr);
    EXPECT_EQ(s.List().GetFilter()->maxWidth, 200);
    ASSERT_EQ(s.Grid().GetCells().size(), 1u);
    EXPECT_EQ(&s.Grid().GetCells()[0]->GetImage(), s.Image(1));
    EXPECT_EQ(s.List().GetCountText(), "1 images");
}

// Sends filters through the controls and back without running the dialog. 10, 20, 3000 and 4000
// all differ, so two size fields swapped on the way would break the equality.
TEST(MediaFilterDialog, AFilterComesBackFromTheControlsItFilled)
{
    struct Case {
        const char* name;
        MediaFilter filter;
    };
    for (const Case& c : {Case{"sizes off, every kind", MediaFilter{}},
                          Case{"both sizes, true colour and grey", MediaFilter{10, 20, 3000, 4000, MediaFilter::kRGBTrueColour | MediaFilter::kGrey}},
                          Case{"CMYK only", MediaFilter{-1, -1, 500, 500, MediaFilter::kCMYK}}}) {
        // A new dialog for each case, so no control keeps a value from the case before.
        MediaFilterDlg dialog(nullptr);
        dialog.SetFilter(&c.filter);
        EXPECT_EQ(dialog.MakeFilter(), c.filter) << c.name;
    }
}

} // namespace OndixCorvane
