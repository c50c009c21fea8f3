#include "platform/ui/export/ExportOptimizer.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace OndixUiGdi {

ExportOptimizer::~ExportOptimizer() { FinishEncodings(); }

void ExportOptimizer::Initialise()
{
    m_formats.clear();
    CreateFormatOptions();
    m_panes.clear();
    m_panes.push_back({CloneOptions(m_openedWith), nullptr});
    m_current = 0;
    OnInitDialog();
    for (int pane = 0; pane < GetPaneCount(); ++pane)
        if (!m_panes[size_t(pane)].data) Encode(pane);
}

const ExportOptimizer::Data& ExportOptimizer::GetPaneData(int pane)
{
    Pane& target = m_panes[size_t(pane)];
    if (target.encoding.valid()) {
        target.data = target.encoding.get();
        target.encoding = {};
    }
    return target.data;
}

bool ExportOptimizer::IsEncoding(int pane) const { return m_panes[size_t(pane)].encoding.valid(); }

bool ExportOptimizer::HasEnded(const std::shared_future<Data>& encoding)
{
    return encoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool ExportOptimizer::TakeFinishedEncodings()
{
    std::erase_if(m_superseded, HasEnded);
    bool taken = false;
    for (Pane& pane : m_panes)
        if (pane.encoding.valid() && HasEnded(pane.encoding)) {
            pane.data = pane.encoding.get();
            pane.encoding = {};
            taken = true;
        }
    return taken;
}

void ExportOptimizer::FinishEncodings()
{
    for (const Pane& pane : m_panes)
        if (pane.encoding.valid()) pane.encoding.wait();
    for (const std::shared_future<Data>& encoding : m_superseded) encoding.wait();
    m_superseded.clear();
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
        if (m_panes.back().encoding.valid()) m_superseded.push_back(std::move(m_panes.back().encoding));
        m_panes.pop_back();
    }
    while (GetPaneCount() < count) {
        const Pane& current = m_panes[size_t(m_current)];
        m_panes.push_back({CloneOptions(*current.options), current.data, current.encoding});
    }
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
    static constexpr std::array<double, 9> kSteps = {1.0, 0.75, 0.5, 0.33, 0.25, 0.125, 0.0625, 0.03125, 0.015625};
    const CSize size = GetPaneOptions(m_current).GetSize();
    for (double step : kSteps)
        if (size.cx * step <= area.cx && size.cy * step <= area.cy) return step;
    return kSteps.back();
}

void ExportOptimizer::Encode(int pane)
{
    Pane& target = m_panes[size_t(pane)];
    if (target.encoding.valid()) m_superseded.push_back(std::move(target.encoding));
    target.data = nullptr;
    std::shared_ptr<const Info> options = CloneOptions(*target.options);
    target.encoding = std::async(std::launch::async, [this, options] {
                          const std::lock_guard one(m_encoderLock);
                          return EncodeExportData(*options);
                      }).share();
}

} // namespace OndixUiGdi
