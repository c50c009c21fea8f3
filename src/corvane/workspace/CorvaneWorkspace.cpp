/*
 * Connects the photo workspace to the program by filling in the makers and hooks that the engine
 * calls: panels, dialog templates, screen areas, crop constraints, session window, raw loading and
 * the session itself. The engine thus needs no knowledge of the dialogs. It has to run before the
 * first session is made.
 */
#include "src/corvane/workspace/CorvaneWorkspace.h"

#include "platform/ui/WinApp.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/RawLoadWindow.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CropGeometry.h"
#include "src/corvane/workspace/LoadingProgressDlg.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace OndixCorvane {

namespace {

// QRect's right and bottom name the last pixel, CRect's the one after it: a screen 1920 wide from
// 0 has a right of 1919, which becomes 1920.
CRect ToRect(const QRect& rect) { return CRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1); }

// The screens' work areas, the one showing the main window first.
std::vector<CRect> WorkAreas()
{
    std::vector<CRect> areas;
    const CWnd* main = AfxGetMainWnd();
    const QScreen* nearest = main && main->GetWidget() ? main->GetWidget()->screen() : QGuiApplication::primaryScreen();
    if (nearest) areas.push_back(ToRect(nearest->availableGeometry()));
    // The nearest screen is already in front, so it is skipped here and no area appears twice.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != nearest) areas.push_back(ToRect(screen->availableGeometry()));
    return areas;
}

} // namespace

void InstallCorvaneWorkspace()
{
    RegisterCorvanePanels();
    CCorvaneDlg::InstallTemplates();
    ScreenWorkAreas() = WorkAreas;
    CurrentCropConstraints() = std::make_shared<CropGeometryConstraints>();
    SessionWindowMaker() = [](Corvane& session, UINT templateId, CWnd* parent) -> std::unique_ptr<SessionWindow> {
        return std::make_unique<CCorvaneDlg>(session, templateId, parent ? parent->GetWidget() : nullptr);
    };
    // Any way of closing the window other than OK counts as a failed load.
    RawLoadWindowMaker() = [](PhotoResource& image) { return LoadingProgressDlg(image).DoModal() == IDOK; };
    SessionMaker() = [] {
        auto session = std::make_unique<Corvane>(AfxGetMainWnd());
        session->m_askYesNo = [](const std::string& text) {
            return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
        };
        return session;
    };
}

} // namespace OndixCorvane
