#pragma once
// The window of the gradient map panel: the stop bar over a copy of the panel's gradient and a
// colour box for the selected stop's colour. Selecting a stop only shows its colour; a changed
// gradient (a stop moved, added, removed or recoloured) goes to the panel.
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/PluginGradientMap.h"

class CGradientStopsWnd;
class HSLColourBoxCtrl;

namespace OndixCorvane {

class GradientMapWnd : public CvnPluginWnd {
public:
    explicit GradientMapWnd(PluginGradientMap& panel) : CvnPluginWnd(panel), m_map(panel) {}

    void Refresh() override;
    CGradientStopsWnd* GetBar() const { return m_bar; }
    HSLColourBoxCtrl* GetColourBox() const { return m_colourBox; }

protected:
    void CreateControls() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnGradientChanged(WPARAM, LPARAM);
    LRESULT OnColourNotify(WPARAM wParam, LPARAM lParam);

private:
    // The bar edits a copy of the panel's gradient, taken again when the panel's changes.
    void TakeGradient();

    PluginGradientMap& m_map;
    Kernel::CPtr<Kernel::CGradientSolid> m_edited;
    const Kernel::CGradientSolid* m_shown = nullptr; // the panel's gradient the copy was taken of
    CGradientStopsWnd* m_bar = nullptr;              // children of the window
    HSLColourBoxCtrl* m_colourBox = nullptr;
    DECLARE_MESSAGE_MAP()
};

} // namespace OndixCorvane
