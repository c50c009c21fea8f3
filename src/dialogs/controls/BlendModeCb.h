#pragma once
// CBlendModeCb: the dialogs' blend-mode combo box, a drop-down list of the offered modes.
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/BlendModeList.h"

class CDialog;

class CBlendModeCb : public CComboBox, public CBlendModeCBBase {
public:
    explicit CBlendModeCb(QWidget* parent = nullptr) : CComboBox(parent, false) {}

    // Takes the place and id of a dialog's control, fills the list and selects its first entry.
    bool CreateFromPlaceholder(CDialog& dialog, UINT id);

protected:
    int AddListString(const std::string& text) override { return AddString(text); }
    int GetListCurSel() const override { return GetCurSel(); }
    int SetListCurSel(int index) override { return SetCurSel(index); }
    void ResetListContent() override { ResetContent(); }
};
