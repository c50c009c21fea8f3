// The Colour Range selection: the matching colours of the active layer alone, or what of the
// selection matches; refused for 16-bit documents; the dialog's choice and its cancel; the
// parameters kept through a macro's stored form.
#include "src/commands/selection/commands/tests/SelectionTestDoc.h"

#include "platform/kernel/Colour.h"
#include "platform/raster/filters/OwnParams.h"
#include "src/commands/selection/commands/ColourRangeCmd.h"
#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/document/layer/Layer.h"

namespace {

// A COLORREF is 0x00BBGGRR, so red sits in the lowest byte.
constexpr COLORREF kCrRed = 0x0000FF;

// The CIELAB range of exactly red.
CReplaceColourParams RedRange()
{
    CReplaceColourParams params;
    float l, a, b;
    Kernel::RGBToLab(255, 0, 0, l, a, b);
    params.SetRange(l, a, b);
    return params;
}

// Adds the red square to the white canvas that SelectionTest sets up. Rectangles exclude their
// right and bottom edges, so the red pixels run from 20 to 59 both ways.
struct ColourRangeTest : SelectionTest {
    // A red square (20, 20, 60, 60) on white.
    ColourRangeTest()
    {
        CRegion square(8);
        EXPECT_TRUE(square.Create(CRect(20, 20, 60, 60), 255, 8));
        doc.GetActiveLayer()->FillColour(kCrRed, 100, &square, 7);
    }
    // The hooks are shared by the whole process. Resetting them keeps a dialog lambda, which
    // refers to a test's local variables, from being called after that test has ended.
    ~ColourRangeTest() override { GetSelectionCommandHooks() = SelectionCommandHooks(); }
    // Turns the dialog off, so the command runs with the parameters it was constructed with.
    static CCmd* Quiet(CCmd* command)
    {
        command->SetInteractive(false);
        return command;
    }
};

} // namespace

TEST_F(ColourRangeTest, AloneItSelectsTheMatchingColoursAndWithASelectionKeepsWhatOfItMatches)
{
    struct Case {
        const char* name;
        CRect selected; // empty: nothing selected
        CRect expected;
    };
    // The expected rectangle is the overlap of the selection with the red square: (0, 0, 40, 30)
    // and (20, 20, 60, 60) share (20, 20, 40, 30). The last case shares nothing, and an empty
    // result still counts as Done.
    for (const Case& c : {Case{"alone", CRect(), CRect(20, 20, 60, 60)},
                          Case{"intersecting", CRect(0, 0, 40, 30), CRect(20, 20, 40, 30)},
                          Case{"missing", CRect(70, 70, 90, 90), CRect()}}) {
        if (c.selected.IsRectEmpty())
            doc.GetSelectionRegion()->Empty();
        else
            Select(c.selected);
        // Select() writes to the document without a command, so the single Undo below must lead
        // back to exactly this state.
        const CRect before = Bounds();
        EXPECT_EQ(Execute(Quiet(new CColourRangeCmd(RedRange()))), CmdResult::Done) << c.name;
        EXPECT_EQ(Bounds(), c.expected) << c.name;
        // For an empty expectation the probed point is (0, 0), which must be unselected.
        EXPECT_EQ(At(c.expected.left, c.expected.top), c.expected.IsRectEmpty() ? 0 : 255) << c.name;
        stack->Undo();
        EXPECT_EQ(Bounds(), before) << c.name;
    }
}

TEST_F(ColourRangeTest, TheDialogsChoiceIsUsedAndItsCancelChangesNothing)
{
    // Captured by reference, so changing it later makes the same hook accept.
    bool accept = false;
    GetSelectionCommandHooks().colourRangeDialog = [&](CTavrinDoc& document, CReplaceColourParams& params) {
        EXPECT_EQ(&document, &doc);
        params = RedRange();
        document.SetModifiedFlag(true); // as a preview does
        return accept;
    };
    doc.SetModifiedFlag(false);
    // The hook has already filled in the red range and marked the document modified by the time it
    // refuses. Cancelling must therefore discard the parameters, put the modified flag back to
    // false and leave no undo step.
    EXPECT_EQ(Execute(new CColourRangeCmd), CmdResult::Cancelled);
    EXPECT_EQ(Bounds(), CRect());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Steps(), 0);

    accept = true;
    EXPECT_EQ(Execute(new CColourRangeCmd), CmdResult::Done);
    EXPECT_EQ(Bounds(), CRect(20, 20, 60, 60));
    EXPECT_EQ(Steps(), 1);
}

TEST(ColourRange, ASixteenBitDocumentIsRefused)
{
    // The layer is red all over, so the range would match everywhere; the empty bounds below come
    // from the refusal and not from a lack of matching pixels.
    SelectionDoc deep(CSize(20, 20), 16, kCrRed);
    ActiveDocument active(deep.doc);
    auto* command = new CColourRangeCmd(RedRange());
    command->SetInteractive(false);
    EXPECT_EQ(deep.Execute(command), CmdResult::NothingDone);
    EXPECT_EQ(deep.Bounds(), CRect());
}

TEST_F(ColourRangeTest, TheStoredFormKeepsTheRangeAndTheSelectedColour)
{
    CReplaceColourParams params = RedRange();
    params.m_selectedColour = 8;
    params.m_smoothness = 40;
    CColourRangeCmd command(params);
    const Kernel::CPtr<CCmd> read = ReadBack(Store(command));
    // The cast checks that the archive recreated this very command class, since ReadBack returns a
    // plain CCmd.
    const auto* back = dynamic_cast<const CColourRangeCmd*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->GetParams().IsEqual(params));
}
