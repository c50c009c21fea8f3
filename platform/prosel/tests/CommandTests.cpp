/*
 * Runs the insert, glyph and paragraph commands on a small flow and checks the text, the sharing
 * of attribute sets and the values they leave behind.
 */
#include "platform/prosel/tests/ProselTestFlow.h"

#include <gtest/gtest.h>

using ProselTest::Flow;

namespace {

TEST(ProselCommands, TypingMergesAndUndoRestoresTheText)
{
    Flow flow;
    Prosel::CSelection* selection = flow.layout->GetSelection();
    Prosel::CCmdInsertText first(selection, U"He");
    ASSERT_TRUE(first.Do());
    Prosel::CCmdInsertText second(selection, U"llo");
    ASSERT_TRUE(second.Do());
    ASSERT_TRUE(first.CanMerge(second));
    // After this one undo step covers both insertions, so Undo removes "Hello" and not just "He".
    first.Merge(second);
    first.Undo();
    EXPECT_EQ(flow.prosel->GetText(), U"");
    first.Redo();
    EXPECT_EQ(flow.prosel->GetText(), U"Hello");
    EXPECT_EQ(selection->GetCaret(), 5);
    // Typing elsewhere is a step of its own.
    selection->Set(0, 0);
    Prosel::CCmdInsertText elsewhere(selection, U"x");
    ASSERT_TRUE(elsewhere.Do());
    EXPECT_FALSE(first.CanMerge(elsewhere));
}

TEST(ProselCommands, GlyphDeltaOnPartSplitsRunsAndReportsMixedValues)
{
    Flow flow;
    flow.Type(U"abcd");
    Prosel::CSelection* selection = flow.layout->GetSelection();
    selection->Set(0, 2);
    Prosel::CCmdApplyGlyphDelta(selection, Prosel::Delta(Prosel::GlyphBoolBold, true)).Do();
    // These compare pointers: the two changed characters share one new set, apart from the set of
    // the others.
    EXPECT_EQ(flow.prosel->GetAtts(0), flow.prosel->GetAtts(1));
    EXPECT_NE(flow.prosel->GetAtts(1), flow.prosel->GetAtts(2));
    selection->SelectAll();
    Prosel::AttMaps mixed;
    selection->GetGlyphAttsRange(&mixed);
    EXPECT_TRUE(mixed.bools.contains(Prosel::GlyphBoolBold));
    // The range spans two sets, but both give the same size, so only differing values may appear
    // in mixed.
    EXPECT_FALSE(mixed.ints.contains(Prosel::GlyphIntSize));
}

TEST(ProselCommands, ParagraphDeltaReachesEveryParagraphWhenWhole)
{
    Flow flow;
    flow.Type(U"a\nb\nc");
    Prosel::CSelection* selection = flow.layout->GetSelection();
    selection->Set(0, 1);
    Prosel::CParaAttsDelta leading;
    leading.values.floats[Prosel::ParaFloatLeading] = 1.5;
    // The selection lies in paragraph 0 alone; the last argument, true, is what extends the change
    // to all three.
    Prosel::CCmdApplyParaDelta(selection, leading, true).Do();
    for (int p = 0; p < 3; ++p) EXPECT_DOUBLE_EQ(flow.prosel->GetParaAtts(p)->GetFloat(Prosel::ParaFloatLeading), 1.5);
}

} // namespace
