// A modal dialog on the program's dialog base, in the running program with a picture open:
// the view keys it passes on act on the document view behind it, Enter still closes it.
#include "platform/ui/tests/QtTestApp.h"

#include "src/app/shell/TavrinApp.h"
#include "src/commands/view/ViewCommandIds.h"
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/BaseCt.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr UINT kViewKeysTemplate = 9201;

class ViewKeysDialog : public CLXBaseDialog {
public:
    ViewKeysDialog() : CLXBaseDialog(kViewKeysTemplate) {}

protected:
    // The base class sets the dialog up first, then the view keys are loaded. Without that second
    // step Page Down and Ctrl+0 would stay in the dialog.
    BOOL OnInitDialog() override
    {
        CLXBaseDialog::OnInitDialog();
        LoadViewAccelerators();
        return 1;
    }
};

// Stands in for the View menu's fit command, which the main frame offers its targets.
class FitTarget : public CBaseCt {
public:
    explicit FitTarget(CTavrinView& view) : m_view(view) { RegisterWithMainFrame("FITCT", 1); }

private:
    void OnFit() { m_view.ZoomToRect(m_view.GetDocumentRect(), true); }
    CTavrinView& m_view;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FitTarget, CBaseCt)
    ON_COMMAND(ID_ZOOM_TO_FIT, &FitTarget::OnFit)
END_MESSAGE_MAP()

struct DialogViewKeys : ::testing::Test, ScratchUserFolders {
    QTemporaryDir files;
    CTavrinApp app;

    // The main window goes first, while the application object it belongs to still exists, and
    // ExitInstance() follows.
    void TearDown() override
    {
        delete app.m_pMainWnd;
        app.ExitInstance();
    }
};

} // namespace

TEST_F(DialogViewKeys, PageDownScrollsAndCtrlZeroFitsTheViewBehindAModalDialogWhileEnterPressesOk)
{
    QImage picture(3000, 3000, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = files.path() + "/large.png";
    ASSERT_TRUE(picture.save(path));
    app.m_arguments = {"Lumvex", "-Regression", path.toStdString()};
    AfxInstallMessagePump(); // as AfxWinMain does
    ASSERT_TRUE(app.InitInstance());
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    // Registers with the main frame, so it can be made only after InitInstance() has created that
    // frame.
    FitTarget fit(view);
    // The template must be in place before the dialog with the same number runs. Item 100 is the
    // edit box that takes the keys below.
    InstallDialogTemplate(kViewKeysTemplate, {"Keys", {160, 60},
                                              {{100, DlgItemKind::Edit, {5, 5, 100, 17}, ""},
                                               {IDOK, DlgItemKind::DefPushButton, {50, 40, 100, 54}, "OK"},
                                               {IDCANCEL, DlgItemKind::PushButton, {105, 40, 155, 54}, "Cancel"}}});

    // At one to one the 3000 pixel picture is larger than the window, which leaves room both to
    // scroll and to fit.
    view.SetZoom(1, 1);
    const CRect before = view.GetVisibleDocumentRect();
    ASSERT_LT(before.Height(), 3000) << "the picture is taller than the view";
    CRect afterPage, afterFit;
    ViewKeysDialog dialog;
    CDialog::SetRunHook([&](CDialog& d) {
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QWidget* edit = d.GetDlgItem(100)->GetWidget();
        edit->setFocus();
        // The key goes to the edit box inside the dialog, so the view moves only if the dialog
        // passes the key on.
        QTest::keyClick(edit, Qt::Key_PageDown);
        afterPage = view.GetVisibleDocumentRect();
        QTest::keyClick(edit, Qt::Key_0, Qt::ControlModifier);
        afterFit = view.GetVisibleDocumentRect();
        // Enter ends the modal loop, so it comes after both view positions have been read.
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const int result = dialog.DoModal();
    CDialog::SetRunHook({});

    EXPECT_EQ(result, IDOK);
    EXPECT_GT(afterPage.top, before.top) << "Page Down scrolled the view";
    // A fifth of the page is allowed either way: with 600 rows visible, a scroll of 480 to 720
    // passes.
    EXPECT_NEAR(afterPage.top - before.top, before.Height(), before.Height() / 5) << "by about a page";
    // The visible area is measured in document pixels, so zooming out makes it grow until it
    // covers the picture.
    EXPECT_TRUE(afterFit.Width() >= 3000 && afterFit.Height() >= 3000) << "Ctrl+0 fitted the whole picture";
}
