// The session dialog's placement in the running program, offscreen: Effects > Quenvel... opens
// where the last Quenvel session's dialog was when it ended, and maximised when it ended so.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/app/shell/tests/SessionDialogProgram.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/workspace/CorvaneDlg.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using OndixCorvane::CCorvaneDlg;

namespace {

using DialogPlacementEndToEnd = RunningProgram;

// Ends a session without applying it; the placement has to be remembered even then.
void Cancel(CCorvaneDlg& window) { QTest::mouseClick(window.GetDlgItem(CCorvaneDlg::IDC_CANCEL)->GetWidget(), Qt::LeftButton); }

} // namespace

TEST_F(DialogPlacementEndToEnd, QuenvelOpensWhereAndAsTheLastSessionEnded)
{
    Start(QSize(120, 90), qRgb(90, 120, 150));
    struct Case {
        const char* what;
        QRect placed;
        bool maximised;
    };
    // The order matters: the last case follows a maximised session, so it fails if the maximised
    // state sticks.
    const Case cases[] = {
        {"moved and resized", QRect(40, 30, 1050, 720), false},
        {"maximised", QRect(60, 50, 1080, 700), true},
        {"normal again after a maximised one", QRect(20, 10, 1100, 740), false},
    };
    for (const Case& c : cases) {
        InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
            // The dialog may open maximised after the previous case, so it is made normal before
            // the rectangle is set.
            window.showNormal();
            window.setGeometry(c.placed);
            if (c.maximised) window.showMaximized();
            // Lets the pending window events be handled before the dialog closes.
            QApplication::processEvents();
            Cancel(window);
        });
        QRect opened;
        bool maximised = false;
        InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
            maximised = window.isMaximized();
            // A maximised window's geometry is the maximised area, so the rectangle it would
            // return to is compared instead. Both values are read before Cancel ends the session.
            opened = maximised ? window.normalGeometry() : window.geometry();
            Cancel(window);
        });
        EXPECT_EQ(opened, c.placed) << c.what;
        EXPECT_EQ(maximised, c.maximised) << c.what;
    }
}
