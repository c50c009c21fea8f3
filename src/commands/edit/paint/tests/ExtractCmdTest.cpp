/*
 * Runs the extract command with a fake cutout tool in place of the real one, supplied through the
 * createCutoutTool hook. The fake copies the source, clears half of it and reports success or
 * cancellation as the test asks, so the tests can check the layer and the undo steps afterwards.
 */
#include "src/commands/edit/paint/ExtractCmd.h"

#include "src/commands/edit/paint/tests/PaintTestDoc.h"

namespace {

// A cutout tool that clears the left half of the source, or is cancelled.
class FakeCutoutTool : public ICutoutTool {
public:
    explicit FakeCutoutTool(bool apply, CPoint* offset) : m_apply(apply), m_offset(offset) {}
    void SetSourceImage(const LockedBitmap& source, const LockedBitmap* mask, CPoint maskOffset) override
    {
        m_output = source.Clone();
        // Written through a pointer into the fixture, since the tool itself belongs to the command
        // that asked for it.
        if (mask) *m_offset = maskOffset;
    }
    bool DoImage() override
    {
        // The output is altered even when the tool reports a cancel, so the cancel test proves
        // that such an output is not used.
        for (int y = 0; y < m_output->Height(); ++y)
            for (int x = 0; x < m_output->Width() / 2; ++x) m_output->GetRow(y)[x * 4 + 3] = 0;
        return m_apply;
    }
    int GetOutputType() const override { return 1; }
    const LockedBitmap* GetOutputImage() const override { return m_output.get(); }

private:
    bool m_apply;
    CPoint* m_offset;
    Kernel::CPtr<LockedBitmap> m_output;
};

struct ExtractCmdTest : PaintDocTest {
    // Starts at a value no selection here has, so a mask that never arrived would be noticed.
    CPoint offset{-1, -1};
    ExtractCmdTest() { layer->FillColour(0x00FF00, 100, nullptr, 7); }
    ~ExtractCmdTest() override { GetExtractCommandHooks() = {}; }
    void UseTool(bool apply)
    {
        GetExtractCommandHooks().createCutoutTool = [this, apply] {
            return std::make_unique<FakeCutoutTool>(apply, &offset);
        };
    }
};

TEST_F(ExtractCmdTest, TheCutoutReplacesTheLayerAsOneStepThatUndoRestores)
{
    UseTool(true);
    Select(CRect(4, 6, 20, 20));
    EXPECT_EQ(Run(new CExtractCmd), CmdResult::Done);
    EXPECT_EQ(offset, CPoint(4, 6));
    EXPECT_EQ(Alpha(25, 5), 255);
    // This pixel lies above the selection, whose top is 6, and is still cleared: the output
    // replaces pixels outside the selection too.
    EXPECT_EQ(Alpha(5, 5), 0);
    ASSERT_EQ(Steps(), 1);
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(Alpha(5, 5), 255);
}

TEST_F(ExtractCmdTest, ACancelledCutoutLeavesNoStep)
{
    UseTool(false);
    EXPECT_EQ(Run(new CExtractCmd), CmdResult::Cancelled);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(Alpha(5, 5), 255);
}

} // namespace
