/*
 * Gives the animation commands their shared steps: finding the animated document, adding a default
 * item for a layer and making one frame the sole selection.
 */
#include "src/commands/animation/frames/FrameCmdBase.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/layer/Layer.h"

CTavrinDoc* AnimationFrames::AnimatedDocument(const CCmd& command)
{
    CTavrinDoc* document = command.GetDocument();
    return document && document->IsAnimated() ? document : nullptr;
}

void AnimationFrames::AddPlainItem(CFrame& frame, const CLayer& layer)
{
    const CPoint topLeft = layer.GetBounds().TopLeft();
    frame.AddItem(layer, topLeft.x, topLeft.y, 100, 0, nullptr, true, true, CPoint());
}

void AnimationFrames::MakeOnlySelected(CTavrinDoc& document, CFrame* frame)
{
    document.SetCurrentFrame(frame);
    CFrameSelection& selection = document.GetFrameSelection();
    // Clearing first drops the frames selected before; otherwise AddFrame would just extend the
    // selection.
    selection.Clear();
    selection.AddFrame(frame, true);
}
