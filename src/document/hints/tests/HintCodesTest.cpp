/*
 * Proves that the hint codes form an unbroken run from 0 to 56. The enumerators are listed by
 * name, sorted and compared with their own indexes, so a gap, a duplicate or a stray value shows
 * up as a mismatch.
 */
#include "src/document/hints/HintCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(HintCodes, EveryCodeFromZeroToFiftySixOnce)
{
    // An enum cannot be walked in C++, so a new code has to be entered here by hand as well as
    // counted in kCodeCount.
    std::vector<int> codes = {
        Hint::EverythingChanged, Hint::FormatChanged, Hint::PixelsChanged, Hint::LayerChanged,
        Hint::DocumentLoaded, Hint::SelectionAboutToChange, Hint::SelectionChanged, Hint::SelectionAboutToMove,
        Hint::SelectionMoved, Hint::ViewZoomOrScrollChanged, Hint::AlphaChannelAdded, Hint::AlphaChannelDeleted,
        Hint::AlphaChannelEdited, Hint::ViewActivated, Hint::FramesChanged, Hint::LayersAddedOrRemoved,
        Hint::CurrentLayerSelected, Hint::LayerSelectionChanged, Hint::ActivePathAboutToChange, Hint::ActivePathChanged,
        Hint::PathsAddedOrRemoved, Hint::LayersShown, Hint::LayersLinked, Hint::EditTargetChanged,
        Hint::PathNameChanged, Hint::PathSelectionAboutToChange, Hint::PathSelectionChanged, Hint::ShownChannelsChanged,
        Hint::CurrentFrameChanged, Hint::MaskEnabled, Hint::MaskLinked, Hint::HeightMapEnabled,
        Hint::TextLayoutChanged, Hint::QuickMaskSwitched, Hint::ForegroundColourSet, Hint::ImageMapSelectionAboutToChange,
        Hint::ImageMapSelectionChanged, Hint::ImageMapAboutToBeEdited, Hint::ImageMapEdited, Hint::ImageMapAdded,
        Hint::ImageMapDeleted, Hint::FramesAdded, Hint::FramesDeleted, Hint::FrameDelaySet,
        Hint::LoopCountSet, Hint::ChannelDisplaySwitched, Hint::FilterPreviewChanged, Hint::FilterItemsChanged,
        Hint::FilterAdded, Hint::FilterDeleted, Hint::FilterMaskAdded, Hint::FilterMaskRemoved,
        Hint::FilterMaskEnabled, Hint::FilterGroupItemChanged, Hint::VectorMaskEnabled, Hint::VectorMaskLinked,
        Hint::DocumentClosing,
    };
    // Sorting makes the order of the list above irrelevant.
    std::sort(codes.begin(), codes.end());
    // This has to be a fatal check: the loop below indexes up to kCodeCount and would read past
    // the end of a shorter list.
    ASSERT_EQ(int(codes.size()), Hint::kCodeCount);
    // If two codes were both 15 and none 16, index 16 would hold 15 and fail.
    for (int i = 0; i < Hint::kCodeCount; ++i) EXPECT_EQ(codes[size_t(i)], i);
}
