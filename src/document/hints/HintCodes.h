#pragma once
// The view-update hint codes: every change of a document reaches its views, the main
// frame's listeners and the current tool as one of these codes with an optional hint object.
namespace Hint {

enum Code : int {
    EverythingChanged = 0,
    FormatChanged = 1,           // CHintFormatChange
    PixelsChanged = 2,           // CDocumentRect
    LayerChanged = 3,            // CDocumentRect, CDocumentLayer or none
    DocumentLoaded = 4,
    SelectionAboutToChange = 5,
    SelectionChanged = 6,
    SelectionAboutToMove = 7,
    SelectionMoved = 8,
    ViewZoomOrScrollChanged = 9, // sent by the view only
    AlphaChannelAdded = 10,
    AlphaChannelDeleted = 11,
    AlphaChannelEdited = 12,
    ViewActivated = 13,          // sent by the view only, with CActivateViewHint
    FramesChanged = 14,          // CDocumentFrame or none
    LayersAddedOrRemoved = 15,   // CDocumentLayer, CDocumentFrame or none
    CurrentLayerSelected = 16,
    LayerSelectionChanged = 17,
    ActivePathAboutToChange = 18,
    ActivePathChanged = 19,
    PathsAddedOrRemoved = 20,
    LayersShown = 21,            // CDocumentLayer
    LayersLinked = 22,           // CDocumentLayer or none
    EditTargetChanged = 23,
    PathNameChanged = 24,
    PathSelectionAboutToChange = 25,
    PathSelectionChanged = 26,
    ShownChannelsChanged = 27,
    CurrentFrameChanged = 28,
    MaskEnabled = 29,            // CDocumentLayer
    MaskLinked = 30,             // CDocumentLayer
    HeightMapEnabled = 31,       // CDocumentLayer
    TextLayoutChanged = 32,
    QuickMaskSwitched = 33,
    ForegroundColourSet = 34,
    ImageMapSelectionAboutToChange = 35,
    ImageMapSelectionChanged = 36,
    ImageMapAboutToBeEdited = 37,
    ImageMapEdited = 38,
    ImageMapAdded = 39,
    ImageMapDeleted = 40,
    FramesAdded = 41,            // CDocumentFrame
    FramesDeleted = 42,          // CDocumentFrame
    FrameDelaySet = 43,
    LoopCountSet = 44,
    ChannelDisplaySwitched = 45,
    FilterPreviewChanged = 46,   // CDocumentRect
    FilterItemsChanged = 47,     // CDocumentLayer
    FilterAdded = 48,            // CDocumentLayer or none
    FilterDeleted = 49,          // CDocumentLayer
    FilterMaskAdded = 50,        // CDocumentLayer
    FilterMaskRemoved = 51,      // CDocumentLayer
    FilterMaskEnabled = 52,      // CDocumentLayer
    FilterGroupItemChanged = 53,
    VectorMaskEnabled = 54,      // CDocumentLayer
    VectorMaskLinked = 55,       // CDocumentLayer
    DocumentClosing = 56,        // the document itself
};

constexpr int kCodeCount = 57;

} // namespace Hint
