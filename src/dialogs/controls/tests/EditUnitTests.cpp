// The unit edit in a dialog: data exchange, the attached up-down control and what the parent
// hears from steps, spins and focus moves.
#include "platform/common/OCMessage.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/util/units/UnitFormat.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr UINT kTemplate = 9301;
constexpr UINT kEdit = 100, kSpin = 101, kOther = 102;
constexpr int kPlainUnit = 13;

// A dialog with one unit edit bound to a double, an int or a 16-bit variable, chosen by kind. It
// records the edit's notices in the order they arrive, so tests can compare the whole sequence.
class UnitDialog : public CDialog {
public:
    UnitDialog() : CDialog(kTemplate)
    {
        // The spin control comes straight after the edit in this list, and that order is what the
        // attachment of the up-down control depends on.
        InstallDialogTemplate(kTemplate, {"Units", {200, 80},
                                          {{kEdit, DlgItemKind::Edit, {5, 5, 80, 17}, ""},
                                           {kSpin, DlgItemKind::Spin, {80, 5, 90, 17}, ""},
                                           {kOther, DlgItemKind::Edit, {100, 5, 180, 17}, ""},
                                           {IDOK, DlgItemKind::DefPushButton, {90, 60, 140, 74}, "OK"},
                                           {IDCANCEL, DlgItemKind::PushButton, {145, 60, 195, 74}, "Cancel"}}});
    }
    CEditUnit edit;
    double value = 0;
    int intValue = 0;
    std::uint16_t wordValue = 0;
    // Set this and the bound variable before Create, because creating the dialog already runs the
    // exchange that loads the edit.
    int kind = 0; // 0 double, 1 int, 2 16 bits
    std::vector<WORD> heard;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (kind == 1)
            edit.DDX_Int(pDX, kEdit, intValue, kPlainUnit, 1);
        else if (kind == 2)
            edit.DDX_Short(pDX, kEdit, wordValue, kPlainUnit, 1);
        else
            edit.DDX_Double(pDX, kEdit, value, kPlainUnit, 1);
        // The range check follows the exchange of the same control, so that when saving it tests
        // the number just read. The mixed conditional has type double, which lets one call serve
        // all three variables.
        edit.DDV_MinMax(pDX, kind == 1 ? intValue : kind == 2 ? wordValue : value, -100, 100);
    }

private:
    void OnChanged() { heard.push_back(EN_VALUECHANGED); }
    void OnFinished() { heard.push_back(EN_VALUECHANGEFINISHED); }
    DECLARE_MESSAGE_MAP()
};

// Only notices from kEdit are mapped. Those of the second edit, kOther, never reach heard.
BEGIN_MESSAGE_MAP(UnitDialog, CDialog)
    ON_CONTROL(EN_VALUECHANGED, kEdit, &UnitDialog::OnChanged)
    ON_CONTROL(EN_VALUECHANGEFINISHED, kEdit, &UnitDialog::OnFinished)
END_MESSAGE_MAP()

struct EditUnitTest : ::testing::Test {
    std::vector<std::string> messages;
    void SetUp() override
    {
        // The handler captures the fixture, so it must not outlive it.
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    }
    // An empty handler replaces the one holding this fixture's address. Without that, a message
    // raised after the test would write into a destroyed object.
    void TearDown() override { OCSetMessageHandler({}); }
};

} // namespace

TEST_F(EditUnitTest, TypedValuesAreStoredByTheVariablesType)
{
    const struct {
        int kind;
        const char* text;
        double expected;
    } cases[] = {{1, "2.5", 3}, {1, "-2.5", -2}, {2, "2.9", 2}, {0, "2.9", 2.9}};
    // A new dialog for each case, since kind has to be known when Create first exchanges data.
    for (const auto& c : cases) {
        UnitDialog dialog;
        dialog.kind = c.kind;
        ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
        dialog.edit.SetWindowText(c.text);
        ASSERT_TRUE(dialog.UpdateData(true)) << c.text;
        // Only the variable that belongs to kind is written by the exchange; the other two keep
        // their zeros.
        const double stored = c.kind == 1 ? dialog.intValue : c.kind == 2 ? dialog.wordValue : dialog.value;
        EXPECT_DOUBLE_EQ(stored, c.expected) << c.text;
    }
}

TEST_F(EditUnitTest, BadTextAndValuesOutsideTheRangeFailTheExchangeWithAMessage)
{
    UnitDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    // This text fails while the number is being read. The 250 below reads well and fails in the
    // range check instead, which is why the two messages differ.
    dialog.edit.SetWindowText("abc");
    EXPECT_FALSE(dialog.UpdateData(true));
    dialog.edit.SetWindowText("250");
    EXPECT_FALSE(dialog.UpdateData(true));
    // Two failures give two messages, so unreadable text is not reported a second time by the
    // range check.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Please enter a number.");
    EXPECT_EQ(messages[1], "Please enter a number between -100.00 and 100.00");
}

TEST_F(EditUnitTest, ASpinSendsAChangePerStepAndAChangeAndAnEndOnRelease)
{
    UnitDialog dialog;
    // Create loads this 10 into the edit, and the steps below start from it.
    dialog.value = 10;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    dialog.show();
    ASSERT_NE(dialog.edit.GetSpin(), nullptr) << "the up-down control after the edit is attached";
    EXPECT_EQ(dialog.edit.GetSpin()->GetBuddy(), &dialog.edit);
    EXPECT_EQ(dialog.GetDlgItem(kSpin), dialog.edit.GetSpin());

    QWidget* spin = dialog.edit.GetSpin();
    // One pixel below the top edge falls on the up arrow.
    const QPoint upper(spin->width() / 2, 1);
    // Two presses without a release between them are two steps, 10 to 11 to 12, with one change
    // each. The release then adds a change of its own and the finishing notice.
    QTest::mousePress(spin, Qt::LeftButton, {}, upper);
    QTest::mousePress(spin, Qt::LeftButton, {}, upper);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, upper);
    EXPECT_EQ(dialog.heard, (std::vector<WORD>{EN_VALUECHANGED, EN_VALUECHANGED, EN_VALUECHANGED, EN_VALUECHANGEFINISHED}));
    EXPECT_DOUBLE_EQ(*dialog.edit.GetModel().Parse(dialog.edit.GetWindowText()), 12) << "two steps of 1 up";
}

TEST_F(EditUnitTest, FocusMovingToCancelCommitsNothingAndToAnotherControlCommits)
{
    UnitDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    dialog.show();
    dialog.activateWindow();
    // Focus events are only delivered in an active window, so the test has to wait for it before
    // moving the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.edit.setFocus();
    // The leading blank is a marker: a commit formats the text anew and would remove it.
    dialog.edit.SetWindowText(" 5");
    // Leaving for Cancel is treated as giving up the entry, so neither a notice nor new text
    // follows.
    dialog.GetDlgItem(IDCANCEL)->GetWidget()->setFocus();
    EXPECT_TRUE(dialog.heard.empty());
    EXPECT_EQ(dialog.edit.GetWindowText(), " 5") << "left unformatted";

    dialog.edit.setFocus();
    dialog.GetDlgItem(kOther)->GetWidget()->setFocus();
    // Nothing had been heard up to here, so both notices come from this second focus move.
    EXPECT_EQ(dialog.heard, (std::vector<WORD>{EN_VALUECHANGED, EN_VALUECHANGEFINISHED}));
    EXPECT_EQ(dialog.edit.GetWindowText(), dialog.edit.GetModel().Format(5));
}

namespace {

// A number of its own keeps this template apart from the one UnitDialog installs.
constexpr UINT kComboTemplate = 9302;
constexpr UINT kList = 100, kCombo = 101;

// Shows the same unit exchange on two kinds of combo box: a list that can only hold one of its
// entries, and a box with an edit that takes any number.
class ComboUnitDialog : public CDialog {
public:
    ComboUnitDialog() : CDialog(kComboTemplate)
    {
        InstallDialogTemplate(kComboTemplate, {"Combos", {200, 60},
                                               {{kList, DlgItemKind::DropDownList, {5, 5, 90, 60}, ""},
                                                {kCombo, DlgItemKind::ComboBox, {100, 5, 190, 60}, ""}}});
    }
    double listValue = 0, comboValue = 0;

protected:
    BOOL OnInitDialog() override
    {
        // Both boxes get 25, 50 and 100 as formatted texts, so index 1 stands for 50 and index 2
        // for 100.
        for (UINT id : {kList, kCombo}) {
            auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id));
            for (double v : {25.0, 50.0, 100.0}) combo->AddString(FormatUnitValue(v, kPlainUnit, 0, 0));
        }
        // The base class runs the loading exchange here. The entries must be in place by then, or
        // the list would have nothing to match its value against.
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_UnitText(pDX, *pDX->PrepareCtrl(kList), {kPlainUnit, 0, 0}, listValue, UnitValueType::Double, UnitControlKind::ComboList);
        DDX_UnitText(pDX, *pDX->PrepareCtrl(kCombo), {kPlainUnit, 0, 0}, comboValue, UnitValueType::Double, UnitControlKind::ComboEdit);
    }
};

} // namespace

TEST_F(EditUnitTest, ComboBoxesShowAValueByTheirEntriesOrTheirEdit)
{
    ComboUnitDialog dialog;
    dialog.listValue = 50;
    dialog.comboValue = 75;
    ASSERT_TRUE(dialog.Create(kComboTemplate, nullptr));
    auto* list = dynamic_cast<CComboBox*>(dialog.GetDlgItem(kList));
    auto* combo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(kCombo));
    // 50 is the second entry, hence index 1. For 75 the box has no entry, so it stays unselected
    // and shows the number in its edit.
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(combo->GetCurSel(), -1) << "75 is no entry";
    EXPECT_EQ(combo->GetWindowText(), FormatUnitValue(75, kPlainUnit, 0, 0));
    // The list is read through its selected entry, 100, and the box through its typed text, so 12
    // is accepted without being an entry.
    list->SetCurSel(2);
    combo->SetWindowText("12");
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.listValue, 100);
    EXPECT_EQ(dialog.comboValue, 12);
    list->SetCurSel(-1);
    EXPECT_FALSE(dialog.UpdateData(true)) << "a list without a selection has no number";
}
