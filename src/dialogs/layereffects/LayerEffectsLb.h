#pragma once
// CLayerEffectsLb: the Layer Effects dialog's list of effects, each row with a check box that
// switches its effect. A click on a row selects it; a click in its box also toggles the box and
// tells the parent with WM_NOTIFY, code kCheckChanged, in a CLayerEffectsLbNotify. Boxes set
// by the program tell nobody.
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/Notify.h"

struct CLayerEffectsLbNotify {
    NMHDR hdr;
    int item = -1;
    bool checked = false;
};

class CLayerEffectsLb : public CListBox {
public:
    static constexpr UINT kCheckChanged = 1;

    explicit CLayerEffectsLb(QWidget* parent = nullptr);

    int AddItem(const std::string& text, bool checked);
    bool IsChecked(int index) const;
    void SetCheck(int index, bool checked);

private:
    bool m_setting = false;
};
