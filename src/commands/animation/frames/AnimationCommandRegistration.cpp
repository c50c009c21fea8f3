/*
 * Enters the animation command classes into a registry the caller owns, one AddCommandClass call
 * for each class.
 */
#include "src/commands/animation/frames/AnimationCommandRegistration.h"

#include "src/undo/core/CommandRegistry.h"
#include "src/commands/animation/frames/AnimationEffectsCmd.h"
#include "src/commands/animation/frames/FrameContentCmds.h"
#include "src/commands/animation/frames/FrameListCmds.h"
#include "src/commands/animation/frames/FrameSelectCmds.h"
#include "src/commands/animation/frames/TweenFramesCmd.h"

// Fills the registry in place and keeps no reference to it. Each class is passed as a template
// argument, so it is fixed at compile time and its definition has to come in through the includes
// above. A new animation command is not picked up by itself: it needs its own line here.
void RegisterAnimationCommands(CommandRegistry& registry)
{
    AddCommandClass<CConvertToAnimationCmd>(registry);
    AddCommandClass<CDuplicateFrameCmd>(registry);
    AddCommandClass<CDeleteFrameCmd>(registry);
    AddCommandClass<CMoveFrameCmd>(registry);
    AddCommandClass<CReverseFramesCmd>(registry);
    AddCommandClass<CFlattenFramesCmd>(registry);
    AddCommandClass<CUnifyLayerAcrossFramesCmd>(registry);
    AddCommandClass<CSetFrameDelayCmd>(registry);
    AddCommandClass<CSetLoopCountCmd>(registry);
    AddCommandClass<CSelectFrameCmd>(registry);
    AddCommandClass<CSelectAllFramesCmd>(registry);
    AddCommandClass<CSelectFirstFrameCmd>(registry);
    AddCommandClass<CSelectLastFrameCmd>(registry);
    AddCommandClass<CSelectNextFrameCmd>(registry);
    AddCommandClass<CSelectPreviousFrameCmd>(registry);
    AddCommandClass<CPlayAnimationCmd>(registry);
    AddCommandClass<CStopAnimationCmd>(registry);
    AddCommandClass<CTweenFramesCmd>(registry);
    AddCommandClass<CAnimationEffectsCmd>(registry);
}
