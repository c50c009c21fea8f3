/*
 * Builds the image view and its bar inside a main window embedded as a child widget, docks panes
 * round them, and moves a widget across the frame on a timer. The fold states are plain members:
 * LoadConfiguration fills them, CreatePaneFarm folds its fields by them, the farm's collapse
 * callback changes them and SaveConfiguration writes them out. The configuration, custom renderer
 * and farm style must therefore be set before CreatePaneFarm, which reads them while it builds. A
 * flight runs from DoWindowMove through repeated OnFlyTick calls to EndFlight, all sharing one
 * step count and one easing sum.
 */
#include "src/corvane/workspace/CorvaneFrame.h"

#include "platform/common/OCRegistry.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "platform/ui/dock/DockPane.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CvnFarm.h"
#include "src/corvane/workspace/ToolsAndViews.h"

#include <QBoxLayout>
#include <QMainWindow>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace OndixCorvane {

namespace {

// These three strings are the stored names: after a change to one, values saved under the old name
// are no longer found.
constexpr std::string_view kSection = "Corvane";
constexpr std::string_view kMinimizedProfiles = "MinimizedProfiles";
constexpr std::string_view kMediaPaneState = "MediaPaneState";
// The media list's field height; the pane ids of the palettes (from 1) and of the media list.
constexpr int kMediaFieldHeight = 150;
// Palette ids count up from 1, so they stay clear of this one while there are fewer than 100
// palettes.
constexpr int kMediaPaneId = 100;

} // namespace

CCorvaneFrame::CCorvaneFrame(ImageViewSession& session, bool verticalBar, QWidget* parent)
    : QWidget(parent), m_dockHost(new QMainWindow(this)), m_view(new CCorvaneScrollView(this)),
      m_bar(new CToolsAndViews(this)), m_flyTimer(new QTimer(this))
{
    // A main window made a plain child of the frame.
    m_dockHost->setWindowFlags(Qt::Widget);
    auto* outer = new QBoxLayout(QBoxLayout::TopToBottom, this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_dockHost);
    auto* centre = new QWidget(m_dockHost);
    m_dockHost->setCentralWidget(centre);
    m_dockHost->setDockNestingEnabled(false);
    auto* layout = new QBoxLayout(verticalBar ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (verticalBar) {
        m_bar->SetVertical(true);
        m_bar->setFixedWidth(BarThickness());
    } else {
        m_bar->setFixedHeight(BarThickness());
    }
    layout->addWidget(m_bar);
    // Stretch 1 gives the view all the space that the bar's fixed 28 pixels leave.
    layout->addWidget(m_view, 1);
    m_view->SetCvn(&session);
    m_bar->SetView(m_view);
    // Single shot, so each tick must start the timer again; a flight stops simply because its last
    // tick does not.
    m_flyTimer->setSingleShot(true);
    QObject::connect(m_flyTimer, &QTimer::timeout, this, [this] { OnFlyTick(); });
}

CCorvaneFrame::~CCorvaneFrame()
{
    // The farm lets go of the dock host's style and panes before they go.
    m_farm.reset();
}

void CCorvaneFrame::CreatePaneFarm(const std::vector<PaneContent>& palettes, const PaneContent* mediaList)
{
    if (palettes.empty() && !mediaList) return;
    m_farm = std::make_unique<CvnFarm>(*m_dockHost);
    // Set before any field exists, so that folds made by the user reach the members
    // SaveConfiguration stores.
    m_farm->m_onFieldCollapsed = [this](int fieldId, bool collapsed) { OnFieldCollapsed(fieldId, collapsed); };
    m_farm->SetCustomRenderer(m_customFarmRenderer);
    const auto makePane = [this](const PaneContent& content, int id, CSize minimum) {
        const CSize size(content.size.width(), content.size.height());
        auto* pane = new OUI::Dock::Pane(id, -1, minimum, size, size, m_dockHost);
        // No pane closes: nothing would bring it back.
        pane->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        pane->setWindowTitle(QString::fromStdString(content.title));
        pane->setWidget(content.widget);
        m_farm->RegisterPane(pane);
        return pane;
    };
    // Number of the next field in order of creation: the media list's is 1 after a palette field,
    // but 0 without one. AddShed and the size lock take this number, while folding takes the dock
    // side.
    int fixedField = 0;
    if (!palettes.empty()) {
        int width = 0;
        for (const PaneContent& content : palettes) {
            // The size is read before the push, so the first palette gets id 1, the second 2.
            m_palettePanes.push_back(makePane(content, int(m_palettePanes.size()) + 1, CSize(content.size.width(), 50)));
            width = std::max(width, content.size.width());
        }
        // The one shed must fit its widest tab: palettes 180 and 220 wide give a field of 220.
        m_farm->SetFieldHeight(width);
        m_farm->CreateField(OUI::Dock::kFieldRight);
        m_farm->AddShed(fixedField, CSize(width, 0), m_palettePanes, m_palettePanes.front());
        // The palettes keep their width: the view takes what the window gives or takes.
        m_farm->SetFieldSizeLocked(fixedField, true);
        if (m_minimizedProfiles) m_farm->SetFieldCollapsed(OUI::Dock::kFieldRight, true);
        ++fixedField;
    }
    if (mediaList) {
        m_mediaPane = makePane(*mediaList, kMediaPaneId, CSize(50, mediaList->size.height()));
        m_farm->SetFieldHeight(kMediaFieldHeight);
        m_farm->CreateField(OUI::Dock::kFieldBottom);
        m_farm->AddShed(fixedField, CSize(mediaList->size.width(), kMediaFieldHeight), {m_mediaPane}, m_mediaPane);
        if (IsMediaPaneMinimised()) m_farm->SetFieldCollapsed(OUI::Dock::kFieldBottom, true);
    }
    m_farm->InstallRenderer();
    m_farm->SettleFields();
    m_farm->SetExpandFullBar(m_farmOption != 0);
    m_farm->UpdateLayout();
    if (m_flyoutStyle != -1) m_farm->SetFlyoutStyle(m_flyoutStyle);
}

// The layouts are activated from the outside in, since each one sizes the widget whose layout
// comes next. The farm is null before CreatePaneFarm, and stays so when no pane was asked for.
void CCorvaneFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The dock host, its centre and the farm's fields take their sizes at once, so that the
    // view, the bar and the panes are laid out whenever the frame is.
    for (QLayout* layout : {layout(), m_dockHost->layout(), m_dockHost->centralWidget()->layout()})
        if (layout) layout->activate();
    if (m_farm) m_farm->UpdateLayout();
}

void CCorvaneFrame::OnFieldCollapsed(int fieldId, bool collapsed)
{
    // Either value marks a choice by the user, which MediaPaneStateFor then keeps whatever the
    // number of images.
    if (fieldId == OUI::Dock::kFieldBottom) m_mediaPaneState = collapsed ? MinimisedByUser : OpenedByUser;
    if (fieldId == OUI::Dock::kFieldRight) m_minimizedProfiles = collapsed;
}

bool CCorvaneFrame::OnCmdMsg(int id)
{
    switch (id) {
    case ID_CRVN_ZOOMTOFIT: m_view->ZoomToFit(); break;
    default: return m_bar->OnCommand(id);
    }
    // Reached only after a command handled here, so that the bar follows the view's new zoom; a
    // command passed to the bar returns directly.
    m_bar->UpdateControls();
    return true;
}

CCorvaneFrame::PaneState CCorvaneFrame::MediaPaneStateFor(int stored, size_t images)
{
    // Only the user's states 2 and 3 outlive a session. Any other stored number is worked out
    // again: a stored 1 with one image gives MinimisedOne, and no images at all count as
    // OpenSeveral.
    if (stored == MinimisedByUser || stored == OpenedByUser) return PaneState(stored);
    return images != 1 ? OpenSeveral : MinimisedOne;
}

void CCorvaneFrame::LoadConfiguration(const OCRegistry* registry, size_t images)
{
    const int stored = registry ? registry->GetInt(kSection, kMediaPaneState, MinimisedOne) : MinimisedOne;
    // Without a registry the palettes' fold state keeps the value it has.
    if (registry) m_minimizedProfiles = registry->GetBool(kSection, kMinimizedProfiles, false);
    m_mediaPaneState = MediaPaneStateFor(stored, images);
}

void CCorvaneFrame::SaveConfiguration(OCRegistry* registry) const
{
    if (!registry) return;
    registry->Set(kSection, kMinimizedProfiles, DWORD(m_minimizedProfiles));
    registry->Set(kSection, kMediaPaneState, DWORD(m_mediaPaneState));
}

void CCorvaneFrame::DoWindowMove(std::unique_ptr<QWidget> window, QPoint from, QPoint to, std::function<void()> landed)
{
    // The flight under way lands first, so that its profile is not lost.
    if (m_flyingWindow) EndFlight();
    m_flyingWindow = std::move(window);
    m_landed = std::move(landed);
    m_flyFrom = from;
    m_flyTo = to;
    m_flyStep = 0;
    // Ease adds to these from call to call, so each flight must start them from zero.
    m_easePosition = m_easeAngle = 0;
    m_flyTimer->start(kFlyTick);
}

void CCorvaneFrame::OnFlyTick()
{
    const int step = m_flyStep++;
    // Steps 0 to 39 move the window; the 41st tick finds step 40 and lands it.
    if (step >= kFlySteps) {
        EndFlight();
        return;
    }
    // Counting from step + 1 makes the first tick move already and the fortieth reach t = 1.
    const double e = Ease(double(step + 1) / kFlySteps);
    const QPoint d = m_flyTo - m_flyFrom;
    // Measured from the start point each time, so rounding does not add up: 300 pixels at half
    // time give 300 * 0.293, cut to 87.
    if (m_flyingWindow) m_flyingWindow->move(m_flyFrom + QPoint(int(d.x() * e), int(d.y() * e)));
    m_flyTimer->start(kFlyTick);
}

void CCorvaneFrame::EndFlight()
{
    m_flyTimer->stop();
    m_flyingWindow.reset();
    // The callback is taken out of the member before it runs, so it runs once and may itself start
    // a new flight without its new callback being cleared.
    if (auto landed = std::exchange(m_landed, {})) landed();
}

// Adds the trapezoid between the last angle and this one, so it must be called once per step with
// growing t. The sum follows 1 - cos(b): about 0.293 at t = 0.5 and just under 1 at t = 1.
double CCorvaneFrame::Ease(double t)
{
    const double b = t * std::numbers::pi / 2;
    m_easePosition += (std::sin(m_easeAngle) + std::sin(b)) * (b - m_easeAngle) / 2;
    m_easeAngle = b;
    return m_easePosition;
}

} // namespace OndixCorvane
