// Moving through the frames: clicks with their key modes, the stepping buttons, Select All,
// and what Play and Stop do with the player.
#include "src/commands/animation/frames/tests/AnimationTestDoc.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/schema/OCFF.h"
#include "src/commands/animation/frames/FrameSelectCmds.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"

namespace {
using FrameSelectTest = AnimationDocTest;

// Counts the calls it gets. Starting sets the document's playing flag, but stopping leaves it
// alone, so a cleared flag after Stop must be the command's own work.
struct FakePlayer : IAnimationPlayer {
    int starts = 0;
    int stops = 0;
    void StartPlaying(CTavrinDoc& document) override
    {
        ++starts;
        document.SetAnimationPlaying(true);
    }
    void StopPlaying() override { ++stops; }
};
} // namespace

TEST_F(FrameSelectTest, SteppingWrapsAroundAndSelectsOnlyTheNewCurrentFrame)
{
    AddLayer("A");
    MakeFrames(4);
    // Frame 3, the last of four, becomes current, so Next has to wrap to 0 and Previous then has
    // to wrap back to 3.
    SelectFrames({1, 3});
    ASSERT_EQ(Run(new CSelectNextFrameCmd), 0);
    EXPECT_EQ(doc.GetCurrentFrameIndex(), 0);
    EXPECT_EQ(SelectedIndices(), (std::vector<int>{0}));
    ASSERT_EQ(Run(new CSelectPreviousFrameCmd), 0);
    EXPECT_EQ(doc.GetCurrentFrameIndex(), 3);
    ASSERT_EQ(Run(new CSelectFirstFrameCmd), 0);
    EXPECT_EQ(doc.GetCurrentFrameIndex(), 0);
    ASSERT_EQ(Run(new CSelectLastFrameCmd), 0);
    EXPECT_EQ(doc.GetCurrentFrameIndex(), 3);
    EXPECT_EQ(Steps(), 0);
    CSelectLastFrameCmd last;
    EXPECT_FALSE(last.IsEdit());
    EXPECT_FALSE(last.CanUndo());
}

TEST_F(FrameSelectTest, ClicksSelectByTheirKeyModes)
{
    AddLayer("A");
    MakeFrames(7);
    SelectFrames({2});
    // The range runs from the current frame 2 to the clicked frame 5, and frame 2 stays current.
    ASSERT_EQ(Run(new CSelectFrameCmd(5, CSelectFrameCmd::Range)), 0);
    EXPECT_EQ(SelectedIndices(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(doc.GetFrameSelection().GetCurrentFrame(), doc.GetFrame(2));
    EXPECT_EQ(doc.GetCurrentFrameIndex(), 2);

    // Both calls return 4 and change nothing: the first tries to remove the current frame, the
    // second names index 7 when the last one is 6.
    EXPECT_EQ(Run(new CSelectFrameCmd(2, CSelectFrameCmd::Remove)), 4);
    EXPECT_EQ(Run(new CSelectFrameCmd(7, CSelectFrameCmd::Only)), 4);
    ASSERT_EQ(Run(new CSelectFrameCmd(4, CSelectFrameCmd::Remove)), 0);
    ASSERT_EQ(Run(new CSelectFrameCmd(6, CSelectFrameCmd::Add)), 0);
    // From 2, 3, 4 and 5, removing 4 and adding 6 leaves these four. Neither click moves the
    // current frame; the Only click below does.
    EXPECT_EQ(SelectedIndices(), (std::vector<int>{2, 3, 5, 6}));
    EXPECT_EQ(doc.GetCurrentFrameIndex(), 2);
    ASSERT_EQ(Run(new CSelectFrameCmd(1, CSelectFrameCmd::Only)), 0);
    EXPECT_EQ(SelectedIndices(), (std::vector<int>{1}));
    EXPECT_EQ(doc.GetCurrentFrameIndex(), 1);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(FrameSelectTest, SelectAllKeepsTheCurrentFrame)
{
    AddLayer("A");
    MakeFrames(3);
    SelectFrames({1});
    ASSERT_EQ(Run(new CSelectAllFramesCmd), 0);
    EXPECT_EQ(doc.GetFrameSelection().GetCount(), 3);
    // The selection's current frame is checked apart from the document's, since the two are held
    // separately.
    EXPECT_EQ(doc.GetFrameSelection().GetCurrentFrame(), doc.GetFrame(1));
    EXPECT_EQ(doc.GetCurrentFrameIndex(), 1);
}

TEST_F(FrameSelectTest, AStoredClickOfSchema10ReadsAsModeZero)
{
    CMemFile file;
    {
        // Writes the schema 10 layout by hand: schema number, base command, then the index with no
        // mode before it. The inner scope ends the storing archive before the file is rewound and
        // read.
        CArchive ar(&file, CArchive::store);
        int schema = 10;
        OCFF::SerializeSchema(ar, schema);
        CCmd base;
        base.CCmd::Serialize(ar);
        int index = 3;
        OCFF::SerializeAsDWord(ar, index);
    }
    file.Seek(0, CFile::begin);
    CArchive ar(&file, CArchive::load);
    // Starts with a different mode and index, so the values checked below can only come from
    // reading.
    CSelectFrameCmd read(1, CSelectFrameCmd::Range);
    read.Serialize(ar);
    EXPECT_EQ(read.m_mode, CSelectFrameCmd::Only);
    EXPECT_EQ(read.m_index, 3);
}

TEST_F(FrameSelectTest, PlayShowsTheFirstFrameAndStartsThePlayerStopEndsIt)
{
    AddLayer("A");
    MakeFrames(3);
    SelectFrames({2});
    FakePlayer player;
    SetAnimationPlayer(&player);
    // The commands are local objects and Do is called directly, without a session, as the tab
    // does.
    CPlayAnimationCmd play;
    play.SetDocument(&doc);
    EXPECT_EQ(play.Do(), 0);
    EXPECT_EQ(doc.GetCurrentFrameIndex(), 0);
    EXPECT_EQ(player.starts, 1);
    EXPECT_TRUE(doc.IsAnimationPlaying());
    CStopAnimationCmd stop;
    stop.SetDocument(&doc);
    EXPECT_EQ(stop.Do(), 0);
    EXPECT_FALSE(doc.IsAnimationPlaying());
    EXPECT_EQ(player.stops, 1);
    // The registered player is a local object, so the pointer is cleared before it goes out of
    // scope.
    SetAnimationPlayer(nullptr);
}
