/*
 * Connects the lens filter panel's presets, lightness box and colour to their controls. The list
 * and the check box work through bindings handed to ListCheckPanelWnd, which read and set the
 * panel by callbacks; the colour box is handled here, with Refresh showing the panel's colour and
 * a click changing it through Qt's dialog.
 */
#include "src/corvane/panels/LensFilterWnd.h"

#include "platform/ui/core/WinMessages.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/panels/PanelIds.h"

#include <QColorDialog>

namespace OndixCorvane {

namespace {

// The callbacks hold the panel by reference, so it must outlive them. Names are listed in the
// order of GetEntries, because a list position is used as the entry's index.
std::vector<PanelListBinding> Lists(PluginLens& lens)
{
    return {{LensIds::kPresetList,
             [&lens] {
                 std::vector<std::string> names;
                 for (const PluginLens::Preset& entry : lens.GetEntries()) names.push_back(LoadResourceString(entry.nameId));
                 return names;
             },
             [&lens] { return lens.GetSelectedEntry(); }, [&lens](int entry) { lens.ChooseEntry(entry); }}};
}

std::vector<PanelCheckBinding> Boxes(PluginLens& lens)
{
    return {{LensIds::kPreserveLightness, [&lens] { return lens.GetPreserveLightness(); },
             [&lens](bool on) { lens.SetPreserveLightness(on); }}};
}

} // namespace

// The bindings are built from the parameter because the base class is constructed before m_lens is
// bound.
LensFilterWnd::LensFilterWnd(PluginLens& panel) : ListCheckPanelWnd(panel, Lists(panel), Boxes(panel)), m_lens(panel) {}

void LensFilterWnd::CreateControls()
{
    ListCheckPanelWnd::CreateControls();
    SubclassDlgItem(LensIds::kColourBox, m_colourBox);
    m_created = true;
}

void LensFilterWnd::Refresh()
{
    ListCheckPanelWnd::Refresh();
    if (m_created) m_colourBox.SetColour(m_lens.GetColour());
}

bool LensFilterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(DWORD(wParam)) == LensIds::kColourBox && HIWORD(DWORD(wParam)) == BN_CLICKED) {
        const COLORREF colour = m_lens.GetColour();
        // A COLORREF has red in its lowest byte: 0x0080FF splits into red 255, green 128 and blue
        // 0, and the next line packs the choice the same way. A cancelled dialog returns an
        // invalid colour, and the panel keeps its own.
        const QColor chosen = QColorDialog::getColor(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF), this);
        if (chosen.isValid()) m_lens.SetColour(COLORREF(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16)));
        return true;
    }
    return ListCheckPanelWnd::OnCommand(wParam, lParam);
}

} // namespace OndixCorvane
