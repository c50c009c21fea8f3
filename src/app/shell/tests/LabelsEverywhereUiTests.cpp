// The labels of every dialog the menus open and of every tool's option bar, in the running
// program offscreen, as they are drawn: none shows a literal "&", none is drawn greyed while
// it is enabled, and none lays a background of its own over the window behind it.
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/ui/bars/XTPCommandBars.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "platform/ui/testing/LabelChecks.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/MainFrame.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/commands/selection/SelectionCommandIds.h"
#include "src/settings/Preferences.h"
#include "src/view/toolbase/ToolManager.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <typeinfo>

namespace {

double Distance(QRgb a, QRgb b) { return std::hypot(qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)); }

// The colour most pixels of the rectangle have.
QRgb MostCommonColour(const QImage& image, const QRect& rect)
{
    std::map<QRgb, int> counts;
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y) & 0xFFFFFF];
    QRgb common = 0;
    int most = -1;
    for (const auto& [colour, count] : counts)
        if (count > most) common = colour, most = count;
    return common;
}

// The pixel of the rectangle farthest from its most common colour: the ink of a text.
QRgb Ink(const QImage& image, const QRect& rect)
{
    const QRgb background = MostCommonColour(image, rect);
    const QRect inside = rect & image.rect();
    QRgb ink = background;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (Distance(image.pixel(x, y) & 0xFFFFFF, background) > Distance(ink, background))
                ink = image.pixel(x, y) & 0xFFFFFF;
    return ink;
}

// Whether the rectangle's outermost ring of pixels mostly differs between the two pictures. A
// caption draws its ink (text, a check box's square) inside its rectangle; a background of its
// own covers the ring too, also where the window behind is a gradient or a picture.
bool RingMostlyDiffers(const QImage& shown, const QImage& behind, const QRect& rect)
{
    const QRect inside = rect & shown.rect();
    int ring = 0, changed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (y != inside.top() && y != inside.bottom() && x != inside.left() && x != inside.right()) continue;
            ++ring;
            changed += Distance(shown.pixel(x, y) & 0xFFFFFF, behind.pixel(x, y) & 0xFFFFFF) > 3;
        }
    return 2 * changed > ring;
}

// A caption beside a control: a label without a picture, a check box or a radio button with a
// text. A check button without one is a picture or a bare square, not a caption.
bool IsCaption(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->pixmap().isNull() && label->frameShape() == QFrame::NoFrame;
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && button->isCheckable() && !qobject_cast<const QToolButton*>(widget) && !button->text().isEmpty();
}

QString CaptionText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    return static_cast<const QAbstractButton*>(widget)->text();
}

// What is wrong with the captions of a window as it draws them.
std::vector<std::string> CaptionFaults(QWidget& window)
{
    std::vector<std::string> faults;
    for (const std::string& text : LabelsShowingAmpersands(window)) faults.push_back("shows a literal &: " + text);
    std::vector<QWidget*> captions;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (widget->isVisibleTo(&window) && IsCaption(widget)) captions.push_back(widget);
    const QImage shown = window.grab().toImage();
    // The captions hidden, their room kept: what lies behind them.
    for (QWidget* caption : captions) {
        QSizePolicy policy = caption->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        caption->setSizePolicy(policy);
        caption->hide();
    }
    const QImage behind = window.grab().toImage();
    for (QWidget* caption : captions) caption->show();

    for (QWidget* caption : captions) {
        const QRect rect(caption->mapTo(&window, QPoint(0, 0)), caption->size());
        const std::string text = CaptionText(caption).toStdString();
        if (RingMostlyDiffers(shown, behind, rect))
            faults.push_back("lays a background over the window: \"" + text + "\"");
        if (!caption->isEnabled() || text.empty() || !qobject_cast<QLabel*>(caption)) continue;
        // Greyed: nearer the system's text colour of a disabled control than its enabled one.
        const QPalette system = QApplication::palette();
        const QRgb enabled = system.color(QPalette::Active, QPalette::WindowText).rgb() & 0xFFFFFF;
        const QRgb disabled = system.color(QPalette::Disabled, QPalette::WindowText).rgb() & 0xFFFFFF;
        const QRgb ink = Ink(shown, rect);
        if (Distance(ink, disabled) <= Distance(ink, enabled))
            faults.push_back("drawn greyed while enabled: \"" + text + "\"");
    }
    return faults;
}

// Closes a modal window that is no dialog of the program (a file dialog, a message box), which
// the run hook does not reach.
class ForeignModalCloser : public QObject {
public:
    ForeignModalCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, this, [] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (modal && !dynamic_cast<CDialog*>(modal)) modal->reject();
        });
        m_timer.start(50);
    }

private:
    QTimer m_timer;
};

struct LabelsEverywhere : RunningProgram {
    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(app.m_pMainWnd); }

    // The commands of the popup and its sub-popups whose items open a window ("...").
    static void CollectDialogCommands(CXTPControlPopup& popup, std::set<int>& ids)
    {
        CXTPCommandBar* bar = popup.GetCommandBar();
        bar->OnCalcDynamicSize();
        CXTPControls& controls = *bar->GetControls();
        for (int i = 0; i < controls.GetCount(); ++i) {
            CXTPControl* control = controls.GetAt(i);
            if (auto* sub = dynamic_cast<CXTPControlPopup*>(control))
                CollectDialogCommands(*sub, ids);
            else if (control->GetCaption().ends_with("...") && control->GetID() > 0)
                ids.insert(control->GetID());
        }
    }
};

} // namespace

TEST_F(LabelsEverywhere, EveryDialogOfTheMenusDrawsItsLabelsPlainAndEnabledOnItsOwnBackground)
{
    Start(QSize(64, 48), qRgb(40, 90, 160));
    GetPreferences().SetShowStartupWizard(false); // New opens the new image dialog
    CommandAccepted(ID_LAYER_NEW); // a layer that takes effects
    Command(ID_SELECT_SELECTALL);  // the commands on a selection
    std::set<int> ids = {ID_FILE_NEW}; // File > New opens its dialog with no "..." to its name
    CXTPControls& menus = *Frame()->GetCommandBars()->GetMenuBar()->GetControls();
    for (int i = 0; i < menus.GetCount(); ++i)
        if (auto* popup = dynamic_cast<CXTPControlPopup*>(menus.GetAt(i))) CollectDialogCommands(*popup, ids);

    std::set<std::string> checked;
    ForeignModalCloser closer;
    for (int id : ids) {
        if (!Enabled(UINT(id))) continue;
        CDialog::SetRunHook([&](CDialog& dialog) {
            const std::string name = typeid(dialog).name();
            if (checked.insert(name).second) {
                for (const std::string& fault : CaptionFaults(dialog))
                    ADD_FAILURE() << "command " << id << ", " << name << ": " << fault;
            }
            if (name.find("Progress") != std::string::npos) return; // ends by itself
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
            if (dialog.isVisible()) dialog.done(IDCANCEL);
        });
        Command(UINT(id));
        CDialog::SetRunHook({});
    }
    // The walk reached the dialogs it must.
    for (const char* dialog : {"CImageSizeDlg", "CLayerEffectsDlg", "CPreferencesDlg", "CNewImageDlg", "CCommonFilterDialog"})
        EXPECT_TRUE(std::any_of(checked.begin(), checked.end(), [&](const std::string& n) { return n.find(dialog) != std::string::npos; }))
            << dialog;
}

TEST_F(LabelsEverywhere, EveryToolsOptionBarDrawsItsCaptionsPlainAndEnabled)
{
    Start(QSize(64, 48), qRgb(40, 90, 160));
    CXTPToolBar* tools = Frame()->GetCommandBars()->GetToolBar(kToolsBarId);
    ASSERT_NE(tools, nullptr);
    CXTPToolBar* bar = Frame()->GetContextToolbar();
    int picked = 0;
    CXTPControls& flyouts = *tools->GetControls();
    for (int i = 0; i < flyouts.GetCount(); ++i) {
        auto* flyout = dynamic_cast<CXTPControlPopup*>(flyouts.GetAt(i));
        if (!flyout) continue;
        CXTPControls& members = *flyout->GetCommandBar()->GetControls();
        for (int j = 0; j < members.GetCount(); ++j) {
            members.GetAt(j)->GetAction()->trigger();
            if (CToolManager::Instance().GetCurrentToolId() != members.GetAt(j)->GetID()) continue;
            ++picked;
            bar->UpdateCmdUI();
            QWidget* widget = bar->GetWidget();
            widget->resize(widget->sizeHint());
            for (const std::string& fault : CaptionFaults(*widget))
                ADD_FAILURE() << "tool " << members.GetAt(j)->GetID() << ": " << fault;
        }
    }
    EXPECT_GT(picked, 10);
}
