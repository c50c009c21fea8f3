// The framework's dialog: controls from a template, data exchange, notifications, the keys
// of a modal run, replacing a placeholder and control colours.
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SliderCtrl.h"
#include "platform/ui/testing/InkWidth.h"

#include <QLabel>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr UINT kTemplate = 9001;
constexpr UINT kName = 100, kCheck = 101, kPlaceholder = 102, kLabel = 103;

// The order of the items matters to the tests: GetNextDlgItem is expected to lead from the name to
// the check box and from the placeholder to the label.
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

// Its public members are both the values the exchange moves and the record the tests read:
// EN_CHANGE adds to changes, and OK and Cancel add to calls.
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
        // The same method loads and saves, so the refusal is tied to saving; otherwise an empty
        // name could not even be loaded into the box.
        if (pDX->m_bSaveAndValidate && refuseEmpty && name.empty()) pDX->Fail();
        DDX_Check(pDX, kCheck, check);
    }
    void OnOK() override
    {
        // Logged before the base class runs, so an OK that the exchange then refuses is recorded
        // too.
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
        // Returning 0 for the other kinds leaves their colours alone, which the test checks on the
        // edit; 1 reports that the colours were set.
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
    // The hook is static and shared by all dialogs, so it is cleared after the run to keep this
    // step out of a later one. The step has to close the dialog itself, or DoModal does not
    // return.
    CDialog::SetRunHook(std::move(step));
    const int result = dialog.DoModal();
    CDialog::SetRunHook({});
    return result;
}

} // namespace

// Presses Enter twice in one modal run: first with an empty name, which must leave the dialog
// open, then with valid values, which must close it and store them in the members.
TEST(DialogTest, TheTemplateGivesControlsAndTheExchangeMovesValuesBothWays)
{
    InstallTemplate();
    TestDialog dialog;
    const int result = RunModal(dialog, [](CDialog& d) {
        // The hook only gets the base type; the cast holds because RunModal takes a TestDialog.
        auto& self = static_cast<TestDialog&>(d);
        EXPECT_EQ(d.GetDlgItemText(kName), "Ann") << "loaded by OnInitDialog";
        EXPECT_TRUE(dynamic_cast<CButton*>(d.GetDlgItem(kCheck))->GetCheck());
        EXPECT_FALSE(d.GetDlgItem(kPlaceholder)->GetWidget()->isVisible());
        EXPECT_EQ(d.GetNextDlgItem(d.GetDlgItem(kName)), d.GetDlgItem(kCheck));
        d.SetDlgItemText(kName, "");
        EXPECT_GE(self.changes, 1) << "EN_CHANGE reaches ON_CONTROL";
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "an empty name fails the exchange";
        // OnOK did run; it was the exchange inside it that kept the dialog open.
        EXPECT_EQ(self.calls, std::vector<std::string>{"ok"});
        d.SetDlgItemText(kName, "Bob");
        dynamic_cast<CButton*>(d.GetDlgItem(kCheck))->SetCheck(0);
        QTest::keyClick(&d, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.name, "Bob");
    EXPECT_EQ(dialog.check, 0);
}

// Cancelling must skip the saving exchange, so the member keeps "Ann" although the box already
// reads "changed".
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
    // Declared after the dialog, so it is destroyed first and detaches itself from its parent; the
    // other way round the dialog would delete a child that lives on the stack.
    CSliderCtrl slider;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    // Read before the replacement, because afterwards the same id leads to the slider.
    const QRect place = dialog.GetDlgItem(kPlaceholder)->GetWidget()->geometry();
    ASSERT_TRUE(dialog.SubclassDlgItem(kPlaceholder, slider));
    EXPECT_EQ(dialog.GetDlgItem(kPlaceholder), &slider);
    EXPECT_EQ(slider.GetDlgCtrlID(), kPlaceholder);
    EXPECT_EQ(slider.geometry(), place);
    EXPECT_EQ(slider.parentWidget(), &dialog);
    // The slider also takes over the placeholder's position in the control order.
    EXPECT_EQ(dialog.GetNextDlgItem(&slider), dialog.GetDlgItem(kLabel));
    // An id that the template does not contain must be refused.
    EXPECT_FALSE(dialog.SubclassDlgItem(999, slider));
    dialog.show();
    EXPECT_TRUE(slider.isVisible()) << "the control shows where its hidden placeholder was";

    const QWidget* label = dialog.GetDlgItem(kLabel)->GetWidget();
    // The template creates this label with WS_DISABLED, so its palette answers for the disabled
    // group, and the handler's colour has to be there as well.
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(200, 0, 0));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 0, 100));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(0, 0, 100));
    EXPECT_NE(dialog.GetDlgItem(kName)->GetWidget()->palette().color(QPalette::Text), QColor(200, 0, 0))
        << "edits keep the system's colours";
}

namespace {

constexpr UINT kLabelled = 9002, kWidthLabel = 110, kWidth = 111, kHeightLabel = 112, kHeight = 113, kNote = 114,
               kGroup = 115;

// Each size label stands directly before its edit, since a mnemonic focuses the control that
// follows. The note has no such control after it, and its text mixes an escaped "&&" with a real
// marker.
void InstallLabelledTemplate()
{
    InstallDialogTemplate(kLabelled, {"Labelled", {200, 60},
                                      {{kWidthLabel, DlgItemKind::Static, {4, 4, 60, 14}, "&Width:"},
                                       {kWidth, DlgItemKind::Edit, {64, 4, 120, 16}, ""},
                                       {kHeightLabel, DlgItemKind::Static, {4, 20, 60, 30}, "H&eight:"},
                                       {kHeight, DlgItemKind::Edit, {64, 20, 120, 32}, ""},
                                       {kNote, DlgItemKind::Static, {4, 40, 120, 50}, "Fish && &Chips"},
                                       {kGroup, DlgItemKind::GroupBox, {130, 4, 196, 50}, "&Group"}}});
}

// The width of the gap a group box leaves in its top line for the caption.
int CaptionGap(QWidget& group)
{
    const QImage image = group.grab().toImage();
    // The frame's top line runs through the middle of the caption, so half the font's height is a
    // row that crosses both.
    const int row = group.fontMetrics().height() / 2;
    // Two pixels in from the right edge lies past a short caption, so this pixel gives the colour
    // of the line itself.
    const QRgb line = image.pixel(image.width() - 2, row);
    int gap = 0;
    // Counts every pixel unlike the line, the caption's own ink included, so the result only means
    // something next to that of a group box with the same size and font.
    for (int x = 0; x < image.width(); ++x) gap += image.pixel(x, row) != line;
    return gap;
}

// Reformats the edit's number with one decimal on every change, as the program's number boxes do.
class FormattingDialog : public CDialog {
public:
    FormattingDialog() : CDialog(kLabelled) {}
    double value = 0;

private:
    void OnWidthChange()
    {
        // The leading "0" lets an empty box read as 0, where std::stod would throw; "20" becomes
        // "020" and still reads as 20.
        value = std::stod("0" + GetDlgItemText(kWidth));
        // Sets the text from inside the handler for its own change. This is the situation in which
        // the box must not replace what the user is typing.
        SetDlgItemText(kWidth, QString::number(value, 'f', 1).toStdString());
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FormattingDialog, CDialog)
    ON_CONTROL(EN_CHANGE, kWidth, &FormattingDialog::OnWidthChange)
END_MESSAGE_MAP()

} // namespace

// Checks the marker in two ways: by ink, against controls whose text never had one, and by the Alt
// keys that it should bind.
TEST(DialogTest, ALabelsMarkerUnderlinesItsMnemonicWhichFocusesTheNextControl)
{
    InstallLabelledTemplate();
    CDialog dialog(kLabelled);
    ASSERT_TRUE(dialog.Create(kLabelled, nullptr));
    dialog.show();
    dialog.activateWindow();
    // Focus and shortcuts only work in an active window, so the key presses below depend on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto& width = dynamic_cast<QLabel&>(*dialog.GetDlgItem(kWidthLabel)->GetWidget());
    auto& note = dynamic_cast<QLabel&>(*dialog.GetDlgItem(kNote)->GetWidget());
    EXPECT_EQ(width.buddy(), dialog.GetDlgItem(kWidth)->GetWidget());
    EXPECT_EQ(note.buddy(), &note) << "nothing follows: the label keeps its own underline";

    // Drawn as the text without its markers, not with a literal "&".
    QLabel plain("Width:");
    // Ink widths are comparable only with the same font and size.
    plain.setFont(width.font());
    plain.resize(width.size());
    EXPECT_EQ(InkWidth(width), InkWidth(plain));
    QLabel plainNote("Fish & Chips");
    plainNote.setFont(note.font());
    plainNote.resize(note.size());
    EXPECT_EQ(InkWidth(note), InkWidth(plainNote));
    auto& group = dynamic_cast<CButton&>(*dialog.GetDlgItem(kGroup));
    CButton plainGroup(nullptr, ButtonKind::GroupBox);
    plainGroup.setText("Group");
    plainGroup.setFont(group.font());
    plainGroup.resize(group.size());
    EXPECT_EQ(CaptionGap(group), CaptionGap(plainGroup)) << "a group box's caption too";

    // The marker in "H&eight:" stands before the e, so Alt+E belongs to the height label and goes
    // to the edit after it.
    QTest::keyClick(&dialog, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(dialog.GetDlgItem(kHeight)->GetWidget()->hasFocus());
    QTest::keyClick(&dialog, Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(dialog.GetDlgItem(kWidth)->GetWidget()->hasFocus());
}

// Here the parent is a main window, and the markers are taken out of the text itself: "Fish &&
// &Chips" becomes "Fish & Chips", with the escaped ampersand kept as one.
TEST(DialogTest, APaneInsideAWindowThatIsNoDialogShowsItsLabelsWithoutMarkers)
{
    InstallLabelledTemplate();
    QMainWindow window;
    CDialog pane(kLabelled);
    ASSERT_TRUE(pane.Create(kLabelled, &window));
    auto& width = dynamic_cast<QLabel&>(*pane.GetDlgItem(kWidthLabel)->GetWidget());
    EXPECT_EQ(width.text(), "Width:");
    EXPECT_EQ(width.buddy(), nullptr) << "no mnemonic to compete with the menu bar's";
    EXPECT_EQ(pane.GetDlgItemText(kNote), "Fish & Chips");
}

// FormattingDialog answers each keystroke with a formatted number. Typing 1.26 makes it set "1.0"
// after "1" and "1.3" at the end, and none of these may show before the box is left or Enter is
// pressed.
TEST(DialogTest, ANumberBoxKeepsWhatIsTypedAndShowsTheFormattedValueOnLeavingOrEnter)
{
    InstallLabelledTemplate();
    FormattingDialog dialog;
    ASSERT_TRUE(dialog.Create(kLabelled, nullptr));
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto& edit = dynamic_cast<CEdit&>(*dialog.GetDlgItem(kWidth));
    auto& other = dynamic_cast<CEdit&>(*dialog.GetDlgItem(kHeight));
    dialog.SetDlgItemText(kWidth, "2.0");
    EXPECT_EQ(edit.text(), "2.0") << "set by the program: shown at once";

    // value is what the handler reads while the typed text stands; shown is the text after the
    // commit, which byEnter makes with Enter instead of a change of focus.
    struct Case {
        const char* typed;
        double value;
        const char* shown;
        bool byEnter;
    } cases[] = {{"20", 20, "20.0", false}, {"15", 15, "15.0", true}, {"1.26", 1.26, "1.3", false}};
    for (const Case& c : cases) {
        edit.setFocus();
        // Makes the typed keys replace the text left by the case before.
        edit.selectAll();
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.typed) << "never rewritten while typing";
        EXPECT_EQ(dialog.value, c.value) << c.typed;
        if (c.byEnter)
            QTest::keyClick(&edit, Qt::Key_Return);
        else
            other.setFocus();
        EXPECT_EQ(edit.text(), c.shown) << c.typed;
    }
    // Showing "1.3" raised EN_CHANGE once more, so the value moved from the typed 1.26 to the
    // rounded one.
    EXPECT_EQ(dialog.value, 1.3) << "the formatted text is read again as any text is";

    // Later, from a timer or a slider: the same value waits, another one shows at once.
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, "7");
    // Equal to the typed 7, so it waits; the 35.0 below differs from it and must replace the text
    // even though the box has the focus.
    dialog.SetDlgItemText(kWidth, "7.0");
    EXPECT_EQ(edit.text(), "7");
    dialog.SetDlgItemText(kWidth, "35.0");
    EXPECT_EQ(edit.text(), "35.0");
}
