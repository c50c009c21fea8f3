#include "src/commands/image/transform/ImageCommandRegistration.h"

#include "src/commands/image/canvas/CanvasSizeCmd.h"
#include "src/commands/image/canvas/CropCmd.h"
#include "src/commands/image/canvas/RevealAllCmd.h"
#include "src/commands/image/colour/AutoLevelsCmd.h"
#include "src/commands/image/colour/SetImageColourModeCmd.h"
#include "src/commands/image/duplicate/DuplicateImageCmd.h"
#include "src/commands/image/transform/FlipCmd.h"
#include "src/commands/image/transform/ImageSizeCmd.h"
#include "src/commands/image/transform/RotateCmd.h"

namespace {
template <class Command>
void AddImageCommand(CommandRegistry& registry)
{
    registry.Add(Command::GetThisClass()->m_lpszClassName, [] { return std::make_unique<Command>(); });
}
} // namespace

void RegisterImageCommands(CommandRegistry& registry)
{
    AddImageCommand<CFlipCmd>(registry);
    AddImageCommand<CRotateCmd>(registry);
    AddImageCommand<CImageSizeCmd>(registry);
    AddImageCommand<CCanvasSizeCmd>(registry);
    AddImageCommand<CCropCmd>(registry);
    AddImageCommand<RevealAllCmd>(registry);
    AddImageCommand<CSetImageColourModeCmd>(registry);
    AddImageCommand<CAutoLevelsCmd>(registry);
    AddImageCommand<CDuplicateImageCmd>(registry);
}
