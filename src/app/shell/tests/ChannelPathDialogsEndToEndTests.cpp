// The channel and path dialogs in the running program: Selection to Path asks for its
// smoothness and makes a path of the selection as one undo step; Channel Properties renames
// the edited alpha channel.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/paths/PathCommandIds.h"
#include "src/dialogs/storedselection/ChannelPathDlgs.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/panels/channels/ChannelsCommandIds.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {

struct ChannelPathDialogsEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(40, 30), qRgb(0, 128, 0)); }

    // Types the text into the dialog's edit and presses OK.
    static void Type(UINT editId, std::string text)
    {
        CDialog::SetRunHook([editId, text](CDialog& dialog) {
            dialog.SetDlgItemText(editId, text);
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        });
    }
};

} // namespace

TEST_F(ChannelPathDialogsEndToEnd, SelectionToPathMakesAPathOfTheSelectionAsOneStep)
{
    CTavrinDoc* document = Active();
    ASSERT_NE(document, nullptr);
    auto selection = std::make_unique<CRegion>();
    selection->Create(CRect(5, 5, 25, 20), 255, 8);
    document->SetSelectionRegion(std::move(selection));
    const DWORD pixel = document->GetLayer(0)->GetPixelAt({10, 10});
    ASSERT_TRUE(Enabled(ID_PATH_FROM_SELECTION));
    Type(CSelectionToPathDlg::IDC_SMOOTHNESS, "20");

    Command(ID_PATH_FROM_SELECTION);

    ASSERT_EQ(document->GetPathCount(), 1);
    EXPECT_TRUE(!document->GetSelectionRegion() || document->GetSelectionRegion()->IsEmpty());
    EXPECT_EQ(document->GetLayer(0)->GetPixelAt({10, 10}), pixel);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(document->GetPathCount(), 0);
    ASSERT_NE(document->GetSelectionRegion(), nullptr);
    EXPECT_EQ(document->GetSelectionRegion()->GetValueAt(CPoint(10, 10)), 255);
}

TEST_F(ChannelPathDialogsEndToEnd, ChannelPropertiesRenamesTheEditedChannel)
{
    CTavrinDoc* document = Active();
    ASSERT_NE(document, nullptr);
    Command(ID_CHANNEL_NEW);
    ASSERT_EQ(document->GetChannelCount(), 1);
    ASSERT_TRUE(Enabled(ID_CHANNEL_PROPERTIES));
    Type(CNameDlg::IDC_NAME, "Sky");

    Command(ID_CHANNEL_PROPERTIES);

    EXPECT_EQ(document->GetChannel(0)->GetName(), "Sky");
}
