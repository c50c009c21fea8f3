#pragma once
// CXTPBlendModeCb: the blend-mode combo box of the tools' option bars. Its drop-down list
// widens to its longest entry; the tools fill it with the program's blend modes and read and
// show modes by id.
#include "platform/ui/bars/XTPControlWidgets.h"
#include "src/dialogs/controls/BlendModeList.h"
#include "src/view/toolbase/BlendModeChoice.h"

class CXTPBlendModeCb : public CXTPControlComboBox, public CBlendModeCBBase, public IBlendModeChoice {
    DECLARE_DYNCREATE(CXTPBlendModeCb)
public:
    // Widens the drop-down list to at least the text's width in the interface font plus 25
    // pixels, then adds the text; answers its index.
    int AddString(const std::string& text) override;

    void FillBlendModes() override { FillList(); }
    int GetSelectedBlendMode() const override { return CBlendModeCBBase::GetSelectedBlendMode(); }
    void SelectBlendMode(int id) override { CBlendModeCBBase::SelectBlendMode(id); }

protected:
    int AddListString(const std::string& text) override { return AddString(text); }
    int GetListCurSel() const override { return GetCurSel(); }
    int SetListCurSel(int index) override { return SetCurSel(index) ? index : -1; }
    void ResetListContent() override { ResetContent(); }
};
