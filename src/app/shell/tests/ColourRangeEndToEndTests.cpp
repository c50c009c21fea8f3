// Select > Colour Range in the running program, offscreen: the dialog opens over the
// document with its preview layer, a colour picked in it becomes the selection at OK as one
// undo step, and Cancel leaves the selection and the layers as they were.
#include "src/app/shell/tests/RunningProgram.h"

#include "src/commands/selection/SelectionCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/replacecolour/ColourRangeDialog.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"

namespace {

constexpr DWORD kCrBlue = 0xFF0000; // 0x00BBGGRR

struct ColourRangeEndToEnd : RunningProgram {
    CTavrinDoc* doc = nullptr;
    void SetUp() override
    {
        Start(QSize(12, 8), qRgb(255, 0, 0));
        doc = Active();
        ASSERT_TRUE(doc);
        CRegion square(8);
        ASSERT_TRUE(square.Create(CRect(2, 1, 6, 5), 255, 8));
        doc->GetActiveLayer()->FillColour(kCrBlue, 100, &square, 7);
    }
    CRect Selected() const
    {
        const CRegion* selection = doc->GetSelectionRegion();
        return selection && !selection->IsEmpty() ? selection->GetBounds() : CRect();
    }
    // Opens Colour Range, picks blue in it and closes with the button given; answers whether
    // the document showed the dialog's preview layer meanwhile.
    bool PickBlue(int closeWith)
    {
        bool previewed = false;
        CDialog::SetRunHook([&](CDialog& dialog) {
            previewed = doc->GetTempLayer() != nullptr;
            dynamic_cast<CColourRangeDialog&>(dialog).OnPickColour(kCrBlue);
            dialog.SendMessage(WM_COMMAND, WPARAM(closeWith), 0);
        });
        Command(ID_SELECT_COLOUR_RANGE);
        return previewed;
    }
};

} // namespace

TEST_F(ColourRangeEndToEnd, APickedColourBecomesTheSelectionAsOneUndoStep)
{
    ASSERT_TRUE(Enabled(ID_SELECT_COLOUR_RANGE));
    const int steps = GetCommandStack(doc)->UndoSize();
    EXPECT_TRUE(PickBlue(IDOK));
    EXPECT_EQ(doc->GetTempLayer(), nullptr);
    EXPECT_EQ(Selected(), CRect(2, 1, 6, 5));
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), steps + 1);
    EXPECT_EQ(doc->GetActiveLayer()->GetPixelAt(CPoint(3, 2)) & 0xFFFFFF, kCrBlue) << "the pixels stay";
    GetCommandStack(doc)->Undo();
    EXPECT_EQ(Selected(), CRect());
}

TEST_F(ColourRangeEndToEnd, CancelLeavesTheSelectionAndTheStack)
{
    const int steps = GetCommandStack(doc)->UndoSize();
    EXPECT_TRUE(PickBlue(IDCANCEL));
    EXPECT_EQ(doc->GetTempLayer(), nullptr);
    EXPECT_EQ(Selected(), CRect());
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), steps);
}
