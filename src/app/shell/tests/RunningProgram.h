#pragma once
// The program started offscreen on a picture of one colour given on its command line, with
// empty user folders; commands reach it as menu choices do.
#include "platform/ui/Wnd.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/app/shell/TavrinApp.h"
#include "src/app/shell/tests/ScratchUserFolders.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct RunningProgram : ::testing::Test, ScratchUserFolders {
    QTemporaryDir files;
    CTavrinApp app;

    void Start(QSize size, QRgb colour)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        const std::string path = files.path().toStdString() + "/picture.png";
        ASSERT_TRUE(picture.save(QString::fromStdString(path)));
        app.m_arguments = {"Lumvex", "-Regression", path};
        ASSERT_TRUE(app.InitInstance());
    }
    void TearDown() override
    {
        CDialog::SetRunHook({});
        delete app.m_pMainWnd;
        app.ExitInstance();
    }
    void Command(UINT id) { app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), CMD_FROM_MENU), 0); }
    // The command, with the dialog it opens accepted as it is shown.
    void CommandAccepted(UINT id)
    {
        CDialog::SetRunHook([](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); });
        Command(id);
        CDialog::SetRunHook({});
    }
    CTavrinDoc* Active() const { return app.GetDocumentWindows()->GetActiveDocument(); }
    // Opens a white picture of the size, saved under the name, as another document window.
    CChildFrame* OpenWhitePicture(QSize size, const QString& name)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(qRgb(255, 255, 255));
        const QString path = files.path() + "/" + name;
        return picture.save(path) ? app.GetDocumentWindows()->OpenDocumentFile(path.toStdString()) : nullptr;
    }
    // The colour (0xRRGGBB) the active view shows at a document point.
    static QRgb Shown(CPoint at)
    {
        CTavrinView* view = CTavrinView::GetMDIActiveView();
        const QImage shown = view->grab().toImage();
        const CPoint p = view->DocToView(at);
        return shown.pixel(p.x, p.y) & 0xFFFFFF;
    }
    // Drag data dropped on the view at a document point, as a drag and drop delivers it: it
    // enters the view, then drops.
    static void DropOn(CTavrinView& view, CPoint at, const QMimeData& data)
    {
        const CPoint p = view.DocToView(at);
        QDragEnterEvent enter(QPoint(p.x, p.y), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&view, &enter);
        QDropEvent drop(QPointF(p.x, p.y), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&view, &drop);
    }
    // Whether the menu item is enabled, as the main window's update routing says.
    bool Enabled(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(app.m_pMainWnd, true);
        return state.IsEnabled();
    }
};
