#pragma once
// CLayerEffectsLb: the Layer Effects dialog's list of effects and their sub-pages. A row sits
// indent x 15 + 4 pixels in and may have a check box that switches its part; a box whose
// ancestor row is unchecked is drawn greyed, its state kept. A click on a row selects it; a
// click in its box also toggles the box and tells the parent with WM_NOTIFY, code
// kCheckChanged, in a CLayerEffectsLbNotify. Boxes set by the program tell nobody.
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/Notify.h"
#include "src/dialogs/layereffects/EffectListItems.h"

struct CLayerEffectsLbNotify {
    NMHDR hdr;
    int item = -1;
    bool checked = false;
};

class CLayerEffectsLb : public CListBox {
public:
    static constexpr UINT kCheckChanged = 1;
    static constexpr int kIndentStep = 15;
    static constexpr int kIndentMargin = 4;

    explicit CLayerEffectsLb(QWidget* parent = nullptr);

    int AddItem(const CEffectListItem& item);
    bool IsChecked(int index) const;
    void SetCheck(int index, bool checked);
    int GetIndent(int index) const;
    bool IsAncestorUnchecked(int index) const { return ::IsAncestorUnchecked(m_items, index); }

private:
    std::vector<CEffectListItem> m_items;
    bool m_setting = false;
};
