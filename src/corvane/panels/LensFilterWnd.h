#pragma once
// The window of the lens filter panel: the preset list, the colour box (a click opens the
// colour dialog), the density fader and the lightness box.
#include "src/corvane/panels/ListCheckPanelWnd.h"
#include "src/corvane/panels/PluginLens.h"
#include "src/dialogs/controls/ColourSwatch.h"

namespace OndixCorvane {

class LensFilterWnd : public ListCheckPanelWnd {
public:
    explicit LensFilterWnd(PluginLens& panel);

    void Refresh() override;
    ColourSwatch& GetColourBox() { return m_colourBox; }

protected:
    void CreateControls() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    PluginLens& m_lens;
    ColourSwatch m_colourBox;
    bool m_created = false;
};

} // namespace OndixCorvane
