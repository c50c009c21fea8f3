#include "src/commands/animation/frames/AnimationCommandRegistration.h"

#include "src/commands/animation/frames/AnimationEffectsCmd.h"
#include "src/commands/animation/frames/FrameContentCmds.h"
#include "src/commands/animation/frames/FrameListCmds.h"
#include "src/commands/animation/frames/FrameSelectCmds.h"
#include "src/commands/animation/frames/TweenFramesCmd.h"

namespace {
template <class Command>
void AddAnimationCommand(CommandRegistry& registry)
{
    registry.Add(Command::GetThisClass()->m_lpszClassName, [] { return std::make_unique<Command>(); });
}
} // namespace

void RegisterAnimationCommands(CommandRegistry& registry)
{
    AddAnimationCommand<CConvertToAnimationCmd>(registry);
    AddAnimationCommand<CDuplicateFrameCmd>(registry);
    AddAnimationCommand<CDeleteFrameCmd>(registry);
    AddAnimationCommand<CMoveFrameCmd>(registry);
    AddAnimationCommand<CReverseFramesCmd>(registry);
    AddAnimationCommand<CFlattenFramesCmd>(registry);
    AddAnimationCommand<CUnifyLayerAcrossFramesCmd>(registry);
    AddAnimationCommand<CSetFrameDelayCmd>(registry);
    AddAnimationCommand<CSetLoopCountCmd>(registry);
    AddAnimationCommand<CSelectFrameCmd>(registry);
    AddAnimationCommand<CSelectAllFramesCmd>(registry);
    AddAnimationCommand<CSelectFirstFrameCmd>(registry);
    AddAnimationCommand<CSelectLastFrameCmd>(registry);
    AddAnimationCommand<CSelectNextFrameCmd>(registry);
    AddAnimationCommand<CSelectPreviousFrameCmd>(registry);
    AddAnimationCommand<CPlayAnimationCmd>(registry);
    AddAnimationCommand<CStopAnimationCmd>(registry);
    AddAnimationCommand<CTweenFramesCmd>(registry);
    AddAnimationCommand<CAnimationEffectsCmd>(registry);
}
