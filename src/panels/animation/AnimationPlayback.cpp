/*
 * Times a playing animation: Start must run first so the target belongs to the frame on show, then
 * each tick that reaches the target runs one command, next frame or stop, and takes a new target.
 */
#include "src/panels/animation/AnimationPlayback.h"

#include "src/commands/animation/frames/FrameSelectCmds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"

void CAnimationPlayback::Start(const CTavrinDoc& document)
{
    m_ticks = 0;
    m_loops = 0;
    TargetCurrentFrame(document);
}

void CAnimationPlayback::Tick(CTavrinDoc& document)
{
    ++m_ticks;
    if (m_ticks < m_target || !document.IsAnimationPlaying()) return;
    m_ticks = 0;
    // Counted before stepping on: with a loop count of 2, playback stops when the last frame's
    // time runs out the second time.
    if (document.GetCurrentFrameIndex() == document.GetFrameCount() - 1) ++m_loops;
    const int count = document.GetLoopCount();
    if (m_loops < count || count == -1 || document.IsLoopForever()) {
        CSelectNextFrameCmd next;
        next.SetDocument(&document);
        next.Do();
    } else {
        CStopAnimationCmd stop;
        stop.SetDocument(&document);
        stop.Do();
    }
    TargetCurrentFrame(document);
}

void CAnimationPlayback::TargetCurrentFrame(const CTavrinDoc& document)
{
    const CFrame* frame = document.GetCurrentFrame();
    // Whole ticks: a delay of 120 gives 2, while one under 50, or no frame, gives 0, so the very
    // next tick moves on.
    m_target = frame ? int(frame->GetDelay() / kTickMs) : 0;
}
