#pragma once
// CLXBaseDialog: the base of the program's modal dialogs. It paints its buttons, static texts
// and background in the themed colours, can keep its position on screen in the registry
// (RemembersPosition, GetPositionSectionId: restored on opening, saved on OK and Cancel), and
// can pass the view's zoom and scroll keys to the main window while it has the keyboard
// (LoadViewAccelerators), so they act on the document view behind it.
#include "platform/ui/core/AccelResource.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/dialogs/base/ThemeColours.h"

#include <vector>

class CLXBaseDialog : public CDialog {
public:
    CLXBaseDialog();
    explicit CLXBaseDialog(UINT templateId, QWidget* parent = nullptr);
    ~CLXBaseDialog() override;

    virtual bool RemembersPosition() const { return false; }
    // The string-table id whose text names the registry section of the position; -1 for none.
    virtual UINT GetPositionSectionId() const { return UINT(-1); }

    bool LoadWindowPosition(CPoint& point) const;
    void SaveWindowPosition() const;
    // Takes the main window's keys of the view commands into the dialog's own table.
    void LoadViewAccelerators();
    bool HasViewAccelerators() const { return !m_accelerators.empty(); }
    const ThemeColours& GetColours() const { return m_colours; }

    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void UpdateThemeColours();
    LRESULT OnCtlColor(WPARAM wParam, LPARAM lParam);

    ThemeColours m_colours;
    std::vector<ACCEL> m_accelerators; // empty: no table
    DECLARE_MESSAGE_MAP()
};
