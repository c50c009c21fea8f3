/*
 * Lets the user edit a clone of the panel's gradient in the stop bar and hands the clone back
 * after a change. Edits arrive either as WM_GRADIENT_CHANGED or as a colour picked in the colour
 * box, and both end in OnGradientChanged. In the other direction, Refresh clones the panel's
 * gradient again when the panel holds another gradient object than the one remembered in m_shown.
 */
#include "src/corvane/panels/GradientMapWnd.h"

#include "platform/ui/core/WinMessages.h"
#include "src/dialogs/controls/HSLColourBoxCtrl.h"
#include "src/dialogs/gradients/GradientStopsWnd.h"
#include "src/view/gradients/GradientRect.h"

namespace OndixCorvane {

BEGIN_MESSAGE_MAP(GradientMapWnd, CvnPluginWnd)
    ON_MESSAGE(WM_GRADIENT_CHANGED, &GradientMapWnd::OnGradientChanged)
    ON_MESSAGE(WM_NOTIFY, &GradientMapWnd::OnColourNotify)
END_MESSAGE_MAP()

void GradientMapWnd::CreateControls()
{
    m_bar = new CGradientStopsWnd(this);
    // A control that cannot be attached is deleted and its pointer set to null, which the other
    // methods test before they use it.
    if (!SubclassDlgItem(PluginGradientMap::kGradientBar, *m_bar)) {
        delete m_bar;
        m_bar = nullptr;
    }
    m_colourBox = new HSLColourBoxCtrl(this);
    if (!m_colourBox->CreateFromPlaceholder(PluginGradientMap::kColourBox, *this)) {
        delete m_colourBox;
        m_colourBox = nullptr;
    }
    TakeGradient();
}

void GradientMapWnd::TakeGradient()
{
    m_shown = &m_map.GetGradient();
    m_edited = Kernel::CPtr<Kernel::CGradientSolid>(static_cast<Kernel::CGradientSolid*>(m_map.GetGradient().Clone()));
    if (m_bar) m_bar->SetGradient(m_edited.get());
}

void GradientMapWnd::Refresh()
{
    CvnPluginWnd::Refresh();
    // The addresses are compared, not the stops: the same object means the bar already edits a
    // clone of it.
    if (m_bar && m_shown != &m_map.GetGradient()) TakeGradient();
}

bool GradientMapWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A stop selected: the colour box shows its colour; nothing changed.
    if (m_bar && LOWORD(DWORD(wParam)) == PluginGradientMap::kGradientBar && HIWORD(DWORD(wParam)) == CGradientStopsWnd::kSelectionChanged) {
        const CGradientStopsModel& model = m_bar->GetModel();
        // The mask keeps the three colour bytes and drops the top one: 0xFF336699 is shown as
        // 0x336699.
        if (m_colourBox && model.IsSelected() && model.GetBand() == CGradientStopsModel::kColourBand)
            if (const Kernel::CGradientStop* stop = model.GetSelectedStop()) m_colourBox->SetColour(stop->colour & 0xFFFFFF);
        return true;
    }
    return CvnPluginWnd::OnCommand(wParam, lParam);
}

LRESULT GradientMapWnd::OnGradientChanged(WPARAM, LPARAM)
{
    m_map.SetGradient(*m_edited);
    // Remembers the gradient the panel holds after the edit, so that a later Refresh does not take
    // the user's own change for a foreign one and replace the clone under the bar.
    m_shown = &m_map.GetGradient();
    return 0;
}

LRESULT GradientMapWnd::OnColourNotify(WPARAM, LPARAM lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!m_bar || !header || header->idFrom != PluginGradientMap::kColourBox || header->code != HSLColourBoxCtrl::kHSLBoxPicked) return 0;
    CGradientStopsModel& model = m_bar->GetModel();
    // A picked colour has a target only while a stop of the colour band is selected; otherwise it
    // is dropped.
    if (!model.IsSelected() || model.GetBand() != CGradientStopsModel::kColourBand) return 0;
    model.SetColour(reinterpret_cast<const NMHSLCOLOURBOX*>(header)->colour & 0xFFFFFF);
    m_bar->update();
    return OnGradientChanged(0, 0);
}

} // namespace OndixCorvane
