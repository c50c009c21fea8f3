#pragma once
// OUIPageDlg: the UI library's page of a page dialog: a child pane named by its template id
// that carries a title and a description for the dialog's page list and header. The dialog
// asks a page before it is left (OnKillActive) and before it is shown (OnSetActive), moves its
// values between controls and members (UpdateData; saving answers false when a value was
// refused, after telling the user) and ends it with OnOK or OnCancel.
#include "platform/win/WinTypes.h"

#include <QWidget>

#include <string>

class OUIPageDlg : public QWidget {
public:
    OUIPageDlg(UINT id, std::string title, std::string description, QWidget* parent = nullptr);

    UINT GetID() const { return m_id; }
    const std::string& GetTitle() const { return m_title; }
    const std::string& GetDescription() const { return m_description; }

    virtual bool OnSetActive() { return true; }
    virtual bool OnKillActive() { return true; }
    virtual bool UpdateData(bool /*saveAndValidate*/ = true) { return true; }
    virtual void OnOK() {}
    virtual void OnCancel() {}

private:
    UINT m_id;
    std::string m_title;
    std::string m_description;
};
