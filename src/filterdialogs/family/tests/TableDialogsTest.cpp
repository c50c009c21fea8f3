// Selective Colour and Channel Mixer edit one row of their table at a time; Channel Mixer binds
// each source and the constant to its own column, for CMYK as for RGB.
#include "platform/ui/dialog/DialogControls.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/filterdialogs/family/TableDialogs.h"

#include <gtest/gtest.h>

namespace {
CChannelMixerParams& Mixer(CChannelMixerDialog& dialog) { return static_cast<CChannelMixerParams&>(*dialog.GetParams()); }

// Gives an empty list when the control is missing or is no combo box, so the comparison fails
// instead of the test crashing.
std::vector<std::string> Listed(CDialog& dialog, UINT id)
{
    std::vector<std::string> names;
    auto* list = dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
    for (int i = 0; list && i < list->GetCount(); ++i) names.push_back(list->GetLBText(i));
    return names;
}

// Setting the selection from code does not notify the dialog, so the CBN_SELCHANGE that a user's
// choice would cause is sent by hand. The id must be that of an existing combo box.
void Choose(CDialog& dialog, UINT id, int entry)
{
    dynamic_cast<CComboBox*>(dialog.GetDlgItem(id))->SetCurSel(entry);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
}
} // namespace

TEST(TableDialogs, ChannelMixerBindsEverySourceAndTheConstantToItsColumn)
{
    RegisterTableDialogs();
    struct Case {
        int mode;
        std::vector<std::string> outputs;
        std::vector<std::pair<UINT, size_t>> editColumns;
    };
    // The constant sits after the last source, so edit 1353 writes column 3 for RGB but column 4
    // for CMYK, where edit 2236 takes column 3.
    const Case cases[] = {
        {ColourMode::RGB, {"Red", "Green", "Blue"}, {{2239, 0}, {2238, 1}, {2237, 2}, {1353, 3}}},
        {ColourMode::CMYK, {"Cyan", "Magenta", "Yellow", "Black"}, {{2239, 0}, {2238, 1}, {2237, 2}, {2236, 3}, {1353, 4}}},
    };
    for (const Case& c : cases) {
        CTavrinDoc doc;
        doc.SetColourMode(c.mode);
        CChannelMixerDialog dialog;
        // The document is set before Create because its colour mode decides which outputs are
        // listed.
        dialog.m_document = &doc;
        ASSERT_TRUE(dialog.Create(CChannelMixerDialog::IDD, nullptr));
        EXPECT_EQ(Listed(dialog, CChannelMixerDialog::IDC_OUTPUT), c.outputs);
        Choose(dialog, CChannelMixerDialog::IDC_OUTPUT, 1);
        // Each edit gets a different number, 11 to 14 for RGB and 11 to 15 for CMYK, so two
        // swapped columns would show.
        int value = 11;
        for (const auto& [edit, column] : c.editColumns) {
            dialog.SetDlgItemText(edit, std::to_string(value));
            EXPECT_EQ(Mixer(dialog).m_values[1][column], value) << c.mode << " " << edit;
            ++value;
        }
        // The other rows are untouched.
        EXPECT_EQ(Mixer(dialog).m_values[0], (CChannelMixerParams().m_values[0])) << c.mode;
    }
}

TEST(TableDialogs, ChannelMixerMonochromeCopiesTheRowEverywhereAndListsOnlyBlack)
{
    RegisterTableDialogs();
    CChannelMixerDialog dialog;
    ASSERT_TRUE(dialog.Create(CChannelMixerDialog::IDD, nullptr));
    Choose(dialog, CChannelMixerDialog::IDC_OUTPUT, 2);
    dialog.SetDlgItemText(2239, "40");
    // A copy, not a reference: the expected row must stay as it was before the box is ticked. It
    // is row 2, with 40 in column 0, so spreading row 0 instead would be noticed.
    const auto row = Mixer(dialog).m_values[2];
    dynamic_cast<CButton*>(dialog.GetDlgItem(CChannelMixerDialog::IDC_MONOCHROME))->SetCheck(BST_CHECKED);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CChannelMixerDialog::IDC_MONOCHROME, BN_CLICKED), 0);
    EXPECT_TRUE(Mixer(dialog).m_monochrome);
    for (size_t r = 0; r < 3; ++r) EXPECT_EQ(Mixer(dialog).m_values[r], row) << r;
    EXPECT_EQ(Listed(dialog, CChannelMixerDialog::IDC_OUTPUT), std::vector<std::string>{"Black"});
    // The list has shrunk to one entry, so the selection can no longer stay at 2.
    EXPECT_EQ(dialog.GetRow(), 0);
    // While monochrome every row takes each change.
    dialog.SetDlgItemText(2238, "-30");
    for (size_t r = 0; r < 3; ++r) EXPECT_EQ(Mixer(dialog).m_values[r][1], -30) << r;
}

TEST(TableDialogs, SelectiveColourChangesOnlyTheChosenRangeAndChoosingOneChangesNothing)
{
    RegisterTableDialogs();
    CSelectiveColourDialog dialog;
    ASSERT_TRUE(dialog.Create(CSelectiveColourDialog::IDD, nullptr));
    auto& params = static_cast<CSelectiveColourParams&>(*dialog.GetParams());
    EXPECT_EQ(Listed(dialog, CSelectiveColourDialog::IDC_RANGES).size(), 9u);
    Choose(dialog, CSelectiveColourDialog::IDC_RANGES, 7);
    // Choosing a range only changes which row the edits show; no parameter changes, so no preview
    // is due.
    EXPECT_FALSE(dialog.IsPreviewPending());
    dialog.SetDlgItemText(1353, "-150");
    EXPECT_EQ(dialog.GetDlgItemText(1353), "-100");
    // Edit 1353 belongs to column 3 in kInks, so range 7 holds the clamped value there while range
    // 0 keeps its 0.
    EXPECT_EQ(params.m_values[7][3], -100);
    EXPECT_EQ(params.m_values[0][3], 0);
    EXPECT_TRUE(dialog.IsPreviewPending());
}
