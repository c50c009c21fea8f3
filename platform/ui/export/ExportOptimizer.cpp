/*
 * Keeps the preview panes and their encodings in step with the settings. A change to a pane goes
 * through Encode, which drops the old encoding and queues a new one; the result stays in the task
 * until GetPaneData or TakeFinishedEncodings moves it into the pane. Panes copied from one another
 * may share a task. The worker reaches back only through the shared listener, never through the
 * optimiser itself.
 */
#include "platform/ui/export/ExportOptimizer.h"

#include <algorithm>
#include <array>

namespace OndixUiGdi {

ExportOptimizer::~ExportOptimizer()
{
    // Done first, so that no call to the handler is running or still to come when the members go.
    SetEncodingsHandler(nullptr);
    for (const Pane& pane : m_panes)
        if (pane.encoding) pane.encoding->Cancel();
}

void ExportOptimizer::Listener::Notify()
{
    const std::lock_guard hold(lock);
    // The handler runs under the lock, so SetEncodingsHandler waits for a call under way. The
    // handler must not call SetEncodingsHandler itself, as the lock is not recursive.
    if (handler) handler();
}

void ExportOptimizer::SetEncodingsHandler(std::function<void()> handler)
{
    const std::lock_guard hold(m_listener->lock);
    m_listener->handler = std::move(handler);
}

void ExportOptimizer::Initialise()
{
    m_formats.clear();
    CreateFormatOptions();
    m_panes.clear();
    m_panes.push_back({CloneOptions(m_openedWith), nullptr, nullptr});
    m_current = 0;
    // The panes OnInitDialog sets encode once it has set them all, the current one first
    // (the one Export waits for): each pane encodes once.
    m_starting = true;
    OnInitDialog();
    m_starting = false;
    Encode(m_current);
    for (int pane = 0; pane < GetPaneCount(); ++pane)
        if (pane != m_current) Encode(pane);
}

const ExportOptimizer::Data& ExportOptimizer::GetPaneData(int pane)
{
    Pane& target = m_panes[size_t(pane)];
    if (target.encoding) {
        target.data = target.encoding->Wait();
        target.encoding = nullptr;
    }
    return target.data;
}

bool ExportOptimizer::IsEncoding(int pane) const { return m_panes[size_t(pane)].encoding != nullptr; }

bool ExportOptimizer::TakeFinishedEncodings()
{
    bool taken = false;
    for (Pane& pane : m_panes)
        if (pane.encoding && pane.encoding->IsDone()) {
            // Wait returns at once for a finished task. A null result counts as taken too, so the
            // pane stops showing as encoding.
            pane.data = pane.encoding->Wait();
            pane.encoding = nullptr;
            taken = true;
        }
    return taken;
}

void ExportOptimizer::DropEncoding(int pane)
{
    // Taken out of the pane before the search, which would otherwise find this pane as a sharer.
    const std::shared_ptr<ExportEncodingQueue::Task> encoding = std::move(m_panes[size_t(pane)].encoding);
    m_panes[size_t(pane)].encoding = nullptr;
    if (!encoding) return;
    for (const Pane& other : m_panes)
        if (other.encoding == encoding) return;
    encoding->Cancel();
}

int ExportOptimizer::FindFormat(const GUID& guid) const
{
    for (int index = 0; index < GetFormatCount(); ++index)
        if (m_formats[size_t(index)]->filterGuid == guid) return index;
    return -1;
}

void ExportOptimizer::SetPaneCount(int count)
{
    if (count != 1 && count != 2 && count != kMaxPanes) return;
    while (GetPaneCount() > count) {
        DropEncoding(GetPaneCount() - 1);
        m_panes.pop_back();
    }
    while (GetPaneCount() < count) {
        // Looked up anew each round, because push_back may move the panes. The copy shares the
        // current pane's bytes and its running encoding, so nothing is encoded twice.
        const Pane& current = m_panes[size_t(m_current)];
        m_panes.push_back({CloneOptions(*current.options), current.data, current.encoding});
    }
    // With pane 3 current, going from four panes to two makes pane 1 current.
    m_current = std::min(m_current, count - 1);
}

void ExportOptimizer::SelectPane(int pane)
{
    if (pane >= 0 && pane < GetPaneCount()) m_current = pane;
}

void ExportOptimizer::OnSettingsChanged(int pane)
{
    if (pane >= 0 && pane < GetPaneCount()) Encode(pane);
}

void ExportOptimizer::SetPreviewOptions(int pane, const Info& options)
{
    if (pane < 0 || pane >= GetPaneCount()) return;
    m_panes[size_t(pane)].options = CloneOptions(options);
    Encode(pane);
}

void ExportOptimizer::SetPaneFormat(int pane, int format)
{
    if (pane < 0 || pane >= GetPaneCount() || format < 0 || format >= GetFormatCount()) return;
    // Refers to the pane's present settings, so everything needed must be copied before they are
    // replaced below.
    const Info& old = GetPaneOptions(pane);
    std::unique_ptr<Info> options = CloneOptions(GetFormat(format));
    // The pane keeps what is not the format's: its size, resampling and frame.
    options->SetSize(old.GetSize());
    options->resampleOption = old.resampleOption;
    options->previewFrame = old.previewFrame;
    options->xResolution = old.xResolution;
    options->yResolution = old.yResolution;
    m_panes[size_t(pane)].options = std::move(options);
    Encode(pane);
}

void ExportOptimizer::SetZoom(double zoom)
{
    if (zoom > 0.0) m_zoom = zoom;
}

double ExportOptimizer::GetZoomToFit(CSize area) const
{
    // Tried from large to small: a picture of 1000 by 800 in an area of 600 by 600 fails at 1 and
    // at 0.75 (750 wide) and fits at 0.5 (500 by 400). When no step fits, the smallest is
    // answered.
    static constexpr std::array<double, 9> kSteps = {1.0, 0.75, 0.5, 0.33, 0.25, 0.125, 0.0625, 0.03125, 0.015625};
    const CSize size = GetPaneOptions(m_current).GetSize();
    for (double step : kSteps)
        if (size.cx * step <= area.cx && size.cy * step <= area.cy) return step;
    return kSteps.back();
}

void ExportOptimizer::Encode(int pane)
{
    DropEncoding(pane);
    Pane& target = m_panes[size_t(pane)];
    // The old bytes go even while starting, since they no longer match the settings.
    target.data = nullptr;
    if (m_starting) return;
    // The callback holds the listener and not this object, so it may run after the optimiser is
    // gone.
    target.encoding = ExportEncodingQueue::Instance().Start(PrepareEncoding(*target.options),
                                                            [listener = m_listener] { listener->Notify(); });
}

} // namespace OndixUiGdi
