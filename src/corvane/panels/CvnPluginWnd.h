#pragma once
// CvnPluginWnd: the window of a filter panel. It is made from the panel's template and mirrors
// the panel's state: each fader is a slider and value box pair (CSliderEdit) or, without a
// slider, a value box alone; a moved slider or an edited box stores its value in the panel,
// which then tells its host. A template with the divider 4112 has an advanced part below it,
// shown and hidden by the expand button 1003. Panel classes with controls of their own derive
// from it (PanelWindows.h makes the window of each class).
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/corvane/engine/CvnPlugin.h"
#include "src/dialogs/controls/SliderEdit.h"

#include <QPointer>

#include <functional>
#include <map>
#include <utility>
#include <vector>
#include <memory>

namespace OndixCorvane {

class CvnPluginWnd : public CDialog {
public:
    explicit CvnPluginWnd(CvnPlugin& panel);
    ~CvnPluginWnd() override;

    // Builds the window as a child of parent at the position, sized to GetSize.
    bool CreateIn(QWidget* parent, const CPoint& position);
    CvnPlugin& GetPlugin() const { return m_panel; }

    // The full size when the panel is expanded, else the collapsed size.
    CSize GetSize() const;
    CSize GetFullSize() const { return m_fullSize; }
    CSize GetCollapsedSize() const { return m_collapsedSize; }
    bool HasExpandButton() const { return m_hasAdvancedPart; }
    // Both sizes take the width; the window follows and lays its controls out to it: a control
    // that starts in the template's last quarter keeps its distance from the right edge, one that
    // reaches past three fifths of the template's width stretches with it, the others stay.
    void SetWidth(int width);
    // Shows the panel's state again (its faders' values and enabled states).
    virtual void Refresh();

    // The pair of a fader with a slider, by the fader's key; null for none.
    CSliderEdit* GetSliderEdit(int key) const;

    // A slider's track painted in colours: the colour at each fraction of the track (0 at its
    // left end, 1 at its right); asked again whenever the slider paints.
    using TrackColours = std::function<COLORREF(double)>;
    void SetTrackColours(int key, TrackColours colours);
    static TrackColours Gradient(COLORREF from, COLORREF to);
    // Every hue at full saturation and half lightness.
    static TrackColours HueSpectrum();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Controls of the panel class, made after the faders' controls.
    virtual void CreateControls() {}
    // Enables or disables the panel class's own controls.
    virtual void EnableControls(bool) {}

    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawTrack(WPARAM wParam, LPARAM lParam);
    void OnExpand();

private:
    void InitFaders();
    void ApplySize();
    // The controls' places at the template's width, which LayOut starts from.
    void RecordLayout();
    void LayOut(int width);
    // A value box of a fader was edited (finished: Enter was pressed or the box lost the focus).
    bool OnBoxEdited(UINT boxId, bool finished);

    CvnPlugin& m_panel;
    std::map<int, std::unique_ptr<CSliderEdit>> m_pairs;
    std::map<int, std::unique_ptr<CEdit>> m_boxes; // faders without a slider
    std::map<int, TrackColours> m_tracks;
    FlexiDlgButton m_expand;
    CSize m_fullSize;
    CSize m_collapsedSize;
    int m_templateWidth = 0;
    std::vector<std::pair<QPointer<QWidget>, QRect>> m_templatePlaces;
    bool m_hasAdvancedPart = false;
    bool m_loading = false;
    bool m_created = false;
    DECLARE_MESSAGE_MAP()
};

} // namespace OndixCorvane
