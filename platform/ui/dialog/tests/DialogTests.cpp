// The framework's dialog: controls from a template, data exchange, notifications, the keys
// of a modal run, replacing a placeholder and control colours.
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SliderCtrl.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr UINT kTemplate = 9001;
constexpr UINT kName = 100, kCheck = 101, kPlaceholder = 102, kLabel = 103;

void InstallTemplate()
{
    InstallDialogTemplate(kTemplate, {"Test", {200, 100},
                                      {{kName, DlgItemKind::Edit, {10, 10, 90, 24}, "start"},
                                       {kCheck, DlgItemKind::CheckBox, {10, 30, 90, 40}, "Check"},
                                       {kPlaceholder, DlgItemKind::Placeholder, {100, 10, 190, 30}, ""},
                                       {kLabel, DlgItemKind::Static, {100, 40, 190, 50}, "Label", WS_VISIBLE | WS_DISABLED},
                                       {IDOK, DlgItemKind::DefPushButton, {90, 80, 140, 94}, "OK"},
                                       {IDCANCEL, DlgItemKind::PushButton, {145, 80, 195, 94}, "Cancel"}}});
}

class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(kTemplate) {}
    std::string name = "Ann";
    int check = 1;
    bool refuseEmpty = true;
    int changes = 0;
    std::vector<std::string> calls;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kName, name);
        if (pDX->m_bSaveAndValidate && refuseEmpty && name.empty()) pDX->Fail();
        DDX_Check(pDX, kCheck, check);
    }
    void OnOK() override
    {
        calls.push_back("ok");
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        calls.push_back("cancel");
        CDialog::OnCancel();
    }

private:
    void OnNameChange() { ++changes; }
    LRESULT OnCtlColor(WPARAM wParam, LPARAM)
    {
        auto* colours = reinterpret_cast<CCtlColor*>(wParam);
        if (colours->nCtlColor != CTLCOLOR_STATIC && colours->nCtlColor != CTLCOLOR_DLG) return 0;
        colours->SetTextColor(RGB(200, 0, 0));
        colours->brush = RGB(0, 0, 100);
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
    ON_CONTROL(EN_CHANGE, kName, &TestDialog::OnNameChange)
    ON_MESSAGE(WM_CTLCOLOR, &TestDialog::OnCtlColor)
END_MESSAGE_MAP()

// Runs the dialog modally; the step acts inside its loop.
int RunModal(TestDialog& dialog, std::function<void(CDialog&)> step)
{
    CDialog::SetRunHook(std::move(step));
    const int result = dialog.DoModal();
    CDialog::SetRunHook({});
    return result;
}

} // namespace

TEST(DialogTest, TheTemplateGivesControlsAndTheExchangeMovesValuesBothWays)
{
    InstallTemplate();
    TestDialog dialog;
    const int result = RunModal(dialog, [](CDialog& d) {
        auto& self = static_cast<TestDialog&>(d);
        EXPECT_EQ(d.GetDlgItemText(kName), "Ann") << "loaded by OnInitDialog";
        EXPECT_TRUE(dynamic_cast<CButton*>(d.GetDlgItem(kCheck))->GetCheck());
        EXPECT_FALSE(d.GetDlgItem(kPlaceholder)->GetWidget()->isVisible());
        EXPECT_EQ(d.GetNextDlgItem(d.GetDlgItem(kName)), d.GetDlgItem(kCheck));
        d.SetDlgItemText(kName, "");
        EXPECT_GE(self.changes, 1) << "EN_CHANGE reaches ON_CONTROL";
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "an empty name fails the exchange";
        EXPECT_EQ(self.calls, std::vector<std::string>{"ok"});
        d.SetDlgItemText(kName, "Bob");
        dynamic_cast<CButton*>(d.GetDlgItem(kCheck))->SetCheck(0);
        QTest::keyClick(&d, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.name, "Bob");
    EXPECT_EQ(dialog.check, 0);
}

TEST(DialogTest, EscapeIsCancelAndKeepsTheMembers)
{
    InstallTemplate();
    TestDialog dialog;
    const int result = RunModal(dialog, [](CDialog& d) {
        d.SetDlgItemText(kName, "changed");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"cancel"});
    EXPECT_EQ(dialog.name, "Ann");
}

TEST(DialogTest, AControlReplacesItsPlaceholderAndColoursComeFromTheMessageMap)
{
    InstallTemplate();
    TestDialog dialog;
    CSliderCtrl slider;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    const QRect place = dialog.GetDlgItem(kPlaceholder)->GetWidget()->geometry();
    ASSERT_TRUE(dialog.SubclassDlgItem(kPlaceholder, slider));
    EXPECT_EQ(dialog.GetDlgItem(kPlaceholder), &slider);
    EXPECT_EQ(slider.GetDlgCtrlID(), kPlaceholder);
    EXPECT_EQ(slider.geometry(), place);
    EXPECT_EQ(slider.parentWidget(), &dialog);
    EXPECT_EQ(dialog.GetNextDlgItem(&slider), dialog.GetDlgItem(kLabel));
    EXPECT_FALSE(dialog.SubclassDlgItem(999, slider));

    const QWidget* label = dialog.GetDlgItem(kLabel)->GetWidget();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(200, 0, 0));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 0, 100));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(0, 0, 100));
    EXPECT_NE(dialog.GetDlgItem(kName)->GetWidget()->palette().color(QPalette::Text), QColor(200, 0, 0))
        << "edits keep the system's colours";
}
