#include "src/corvane/workspace/CorvaneFrame.h"

#include "platform/common/OCRegistry.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/ToolsAndViews.h"

#include <QBoxLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace OndixCorvane {

namespace {

constexpr std::string_view kSection = "Corvane";
constexpr std::string_view kMinimizedProfiles = "MinimizedProfiles";
constexpr std::string_view kMediaPaneState = "MediaPaneState";

} // namespace

CCorvaneFrame::CCorvaneFrame(ImageViewSession& session, bool verticalBar, QWidget* parent)
    : QWidget(parent), m_view(new CCorvaneScrollView(this)), m_bar(new CToolsAndViews(this)), m_flyTimer(new QTimer(this))
{
    auto* layout = new QBoxLayout(verticalBar ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (verticalBar) {
        m_bar->SetVertical(true);
        m_bar->setFixedWidth(BarThickness());
    } else {
        m_bar->setFixedHeight(BarThickness());
    }
    layout->addWidget(m_bar);
    layout->addWidget(m_view, 1);
    m_view->SetCvn(&session);
    m_bar->SetView(m_view);
    m_flyTimer->setSingleShot(true);
    QObject::connect(m_flyTimer, &QTimer::timeout, this, [this] { OnFlyTick(); });
}

CCorvaneFrame::~CCorvaneFrame() = default;

void CCorvaneFrame::AddPalettePane(QWidget* pane, const std::string& title, int width)
{
    if (!m_paletteField) {
        auto* split = new QSplitter(Qt::Horizontal, this);
        layout()->replaceWidget(m_view, split);
        split->addWidget(m_view);
        m_paletteField = new QTabWidget(split);
        split->addWidget(m_paletteField);
        split->setStretchFactor(0, 1);
        split->setStretchFactor(1, 0);
    }
    m_paletteField->addTab(pane, QString::fromStdString(title));
    m_paletteField->setMinimumWidth(std::max(m_paletteField->minimumWidth(), width));
}

bool CCorvaneFrame::OnCmdMsg(int id)
{
    switch (id) {
    case ID_CRVN_ZOOMTOFIT: m_view->ZoomToFit(); break;
    default: return m_bar->OnCommand(id);
    }
    m_bar->UpdateControls();
    return true;
}

CCorvaneFrame::PaneState CCorvaneFrame::MediaPaneStateFor(int stored, size_t images)
{
    if (stored == MinimisedByUser || stored == OpenedByUser) return PaneState(stored);
    return images != 1 ? OpenSeveral : MinimisedOne;
}

void CCorvaneFrame::LoadConfiguration(const OCRegistry* registry, size_t images)
{
    const int stored = registry ? registry->GetInt(kSection, kMediaPaneState, MinimisedOne) : MinimisedOne;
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
    m_easePosition = m_easeAngle = 0;
    m_flyTimer->start(kFlyTick);
}

void CCorvaneFrame::OnFlyTick()
{
    const int step = m_flyStep++;
    if (step >= kFlySteps) {
        EndFlight();
        return;
    }
    const double e = Ease(double(step + 1) / kFlySteps);
    const QPoint d = m_flyTo - m_flyFrom;
    if (m_flyingWindow) m_flyingWindow->move(m_flyFrom + QPoint(int(d.x() * e), int(d.y() * e)));
    m_flyTimer->start(kFlyTick);
}

void CCorvaneFrame::EndFlight()
{
    m_flyTimer->stop();
    m_flyingWindow.reset();
    if (auto landed = std::exchange(m_landed, {})) landed();
}

double CCorvaneFrame::Ease(double t)
{
    const double b = t * std::numbers::pi / 2;
    m_easePosition += (std::sin(m_easeAngle) + std::sin(b)) * (b - m_easeAngle) / 2;
    m_easeAngle = b;
    return m_easePosition;
}

} // namespace OndixCorvane
