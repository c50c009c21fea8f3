/*
 * Checks the default flags of a changed-area hint, the cursor walks over layer and frame lists,
 * and a few fixed hint codes. The walks share one cursor per hint, so the order of the calls
 * inside a test matters.
 */
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"

#include <gtest/gtest.h>

TEST(CDocumentRect, DefaultsDependOnTheRectangle)
{
    CDocumentRect whole;
    EXPECT_TRUE(whole.m_wholeDocument);
    // Without a rectangle the constructor only sets the flag, and the box stays null.
    EXPECT_TRUE(whole.m_rect.IsRectNull());

    CRect r(10, 10, 20, 20);
    CDocumentRect part(&r);
    EXPECT_FALSE(part.m_wholeDocument);
    EXPECT_EQ(part.m_rect, r);
    EXPECT_TRUE(part.m_throughLayerEffects && part.m_updateNow && part.m_invalidateLayerCaches);
    EXPECT_FALSE(part.m_allLayers || part.m_toolsOwnChange);
    EXPECT_TRUE(part.IsKindOf(RUNTIME_CLASS(CDocumentRect)));
    EXPECT_FALSE(part.IsKindOf(RUNTIME_CLASS(CDocumentLayer)));
}

TEST(CDocumentLayer, WalksItsLayersAndStaysNullPastTheEnd)
{
    CDocumentLayer empty;
    EXPECT_EQ(empty.GetFirstLayer(), nullptr);
    EXPECT_EQ(empty.GetNextLayer(), nullptr);

    CDocumentLayer hint;
    // Invented addresses will do as layers, because the hint stores and returns the pointers
    // without following them.
    auto* a = reinterpret_cast<CLayer*>(0x10);
    auto* b = reinterpret_cast<CLayer*>(0x20);
    hint.AddLayer(a);
    hint.AddLayer(b);
    EXPECT_EQ(hint.GetFirstLayer(), a);
    EXPECT_EQ(hint.GetNextLayer(), b);
    EXPECT_EQ(hint.GetNextLayer(), nullptr);
    // The cursor stops at the list's size, so asking again neither runs on nor wraps round.
    EXPECT_EQ(hint.GetNextLayer(), nullptr);
    EXPECT_EQ(hint.GetFirstLayer(), a);
}

TEST(CDocumentFrame, ContainsFrameStopsAtNullOrEnd)
{
    auto* f1 = reinterpret_cast<CFrame*>(0x10);
    auto* f2 = reinterpret_cast<CFrame*>(0x20);
    auto* f3 = reinterpret_cast<CFrame*>(0x30);
    CDocumentFrame hint;
    hint.AddFrame(f1);
    hint.AddFrame(nullptr);
    hint.AddFrame(f2);
    EXPECT_TRUE(hint.ContainsFrame(f1));
    EXPECT_FALSE(hint.ContainsFrame(f2)) << "the walk stops at the null entry";
    // The search stopped at index 1, so one step forward reaches index 2, which holds f2.
    EXPECT_EQ(hint.GetNextFrame(), f2) << "the cursor stays at the null entry";

    CDocumentFrame plain;
    plain.AddFrame(f1);
    plain.AddFrame(f2);
    EXPECT_FALSE(plain.ContainsFrame(f3));
    EXPECT_EQ(plain.GetNextFrame(), nullptr) << "the cursor stays at the end";
}

TEST(HintCodes, CoverZeroToFiftySix)
{
    EXPECT_EQ(Hint::DocumentClosing + 1, Hint::kCodeCount);
    // Inserting a code further up and renumbering the rest would shift 15 and 23 and fail here.
    EXPECT_EQ(Hint::LayersAddedOrRemoved, 15);
    EXPECT_EQ(Hint::EditTargetChanged, 23);
}
