/*
 * Checks composed lines through their geometry: advances, visual order, breaks, alignment, hit
 * testing and caret places. Apart from the kerning value, expected positions come from the
 * composed states and bands themselves. Tests that read lines straight from the column compose it
 * first, since a changed width or alignment only marks it stale.
 */
#include "platform/prosel/tests/ProselTestFlow.h"

#include <gtest/gtest.h>

using ProselTest::Flow;

namespace {

// DejaVu Sans kerns "A" before "V" by -131/2048 em; at 100 px (3200 units) that is about -205.
TEST(ProselCompose, PairKerningNarrowsAV)
{
    Flow flow;
    // Taking both single widths from the pair's width leaves only the kerning. The tolerance of
    // 1.5 units absorbs rounding in the measured widths.
    const int kern = flow.Width(U"AV") - flow.Width(U"A") - flow.Width(U"V");
    EXPECT_NEAR(kern, -131.0 * 3200 / 2048, 1.5);
}

TEST(ProselCompose, LigatureIsOneClusterCarryingTheAdvance)
{
    Flow flow;
    flow.Type(U"fi");
    const auto& states = flow.Line().GetStates();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_GT(states[0].advance, 0);
    EXPECT_EQ(states[1].advance, 0);
    // The line holds a single cluster, so its advance is the whole width.
    EXPECT_EQ(states[0].advance, flow.column->GetBBox().Width());
}

TEST(ProselCompose, RightToLeftPieceRunsRightToLeft)
{
    Flow flow;
    flow.Type(U"ab \u05D0\u05D1");
    const auto& states = flow.Line().GetStates();
    ASSERT_EQ(states.size(), 5u);
    EXPECT_EQ(states[3].ch, U'\u05D0'); // logical order kept
    // Bet follows alef in the text but stands to its left, and both stay to the right of the Latin
    // letters.
    EXPECT_GT(states[3].x, states[4].x);
    EXPECT_GT(states[4].x, states[1].x);
    EXPECT_EQ(states[3].level % 2, 1);
}

TEST(ProselCompose, SoftHyphenHasNoAdvance)
{
    Flow flow;
    flow.Type(U"a\u00ADb");
    EXPECT_EQ(flow.Line().GetStates()[1].advance, 0);
}

TEST(ProselCompose, LineFeedsMakeParagraphLinesAndWidthWrapsAtSpaces)
{
    Flow flow;
    flow.Type(U"one two\nthree");
    EXPECT_EQ(flow.prosel->GetParagraphCount(), 2);
    flow.column->Compose(true);
    EXPECT_EQ(flow.column->GetLines().size(), 2u);
    // This width has room for "one " and one more letter but not for "two", so the first paragraph
    // breaks at its space. With "three" that makes three lines, the second starting at "two".
    flow.column->SetWidth(flow.Width(U"one t"));
    flow.column->Compose(true);
    ASSERT_EQ(flow.column->GetLines().size(), 3u);
    EXPECT_EQ(flow.column->GetLines()[1].GetStates().front().ch, U't');
}

TEST(ProselCompose, AlignmentPlacesTheLineAroundTheOrigin)
{
    struct Case { int alignment; double originShare; };
    for (const Case c : {Case{Prosel::AlignLeft, 0}, Case{Prosel::AlignCentre, 0.5}, Case{Prosel::AlignRight, 1}}) {
        Flow flow;
        flow.Type(U"abc");
        flow.layout->SetAlignment(c.alignment);
        flow.column->Compose(true);
        const CRect box = flow.column->GetBBox();
        EXPECT_NEAR(-box.left, c.originShare * box.Width(), 1) << c.alignment;
    }
}

} // namespace

namespace {

TEST(ProselCompose, HitTestFindsTheNearerCaretPositionOnTheLine)
{
    Flow flow;
    flow.Type(U"ab\ncd");
    flow.column->Compose(true);
    const auto& second = flow.column->GetLines()[1];
    const int y = second.m_drawRect.top + 1;
    struct Case { int x; int position; };
    // The second line holds positions 3 to 5. A quarter into "c" is nearer its left edge and gives
    // 3, three quarters gives 4, and points far outside go to the line's ends.
    const int cLeft = second.GetStates()[0].x, cWidth = second.GetStates()[0].advance;
    for (const Case c : {Case{cLeft - 500, 3}, Case{cLeft + cWidth / 4, 3}, Case{cLeft + cWidth * 3 / 4, 4}, Case{cLeft + 99999, 5}})
        EXPECT_EQ(flow.column->HitTest(CPoint(c.x, y)), c.position) << c.x;
    EXPECT_EQ(flow.column->LineExtent(4), std::make_pair(3, 5));
}

// The caret stands at the leading edge of the character after it: the left edge in
// left-to-right text, the right edge in a right-to-left piece; at a line's end, after its
// last character; its ends are the line's highlight band.
TEST(ProselCompose, CaretStandsAtTheLeadingEdgeOfTheNextCharacter)
{
    Flow flow;
    flow.Type(U"ab\ncd \u05D0\u05D1");
    flow.column->Compose(true);
    const auto& first = flow.column->GetLines()[0];
    const auto& second = flow.column->GetLines()[1];
    const auto& a = first.GetStates()[0];
    const auto& b = first.GetStates()[1];
    const auto& c = second.GetStates()[0];
    const auto& alef = second.GetStates()[3];
    const auto& bet = second.GetStates()[4];
    // Position 2 is the line feed, so the caret stands after "b" on the first line. Alef is
    // character 6 and bet 7, each with the caret at its right edge; 8 is the end of the text,
    // where the caret stands at bet's left edge.
    struct Case { int position; int x; const Prosel::CLinePart* line; };
    for (const Case k : {Case{0, a.x, &first}, Case{2, b.x + b.advance, &first}, Case{3, c.x, &second},
                         Case{6, alef.x + alef.advance, &second}, Case{7, bet.x + bet.advance, &second}, Case{8, bet.x, &second}}) {
        Prosel::CLayPos caret;
        ASSERT_TRUE(flow.column->GetCaretPosition(k.position, caret)) << k.position;
        EXPECT_EQ(caret.top, CPoint(k.x, k.line->m_highlightBand.top)) << k.position;
        EXPECT_EQ(caret.bottom, CPoint(k.x, k.line->m_highlightBand.bottom)) << k.position;
    }
    Flow empty;
    Prosel::CLayPos caret;
    EXPECT_TRUE(empty.column->GetCaretPosition(0, caret)) << "an empty text still has its line";
    EXPECT_GT(caret.bottom.y, caret.top.y);
}

} // namespace
