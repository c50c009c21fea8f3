/*
 * Fills the table of factories through which the hotspot tools and their menu obtain commands, so
 * that they need not know the command classes. Each entry only constructs and wraps a command: the
 * hotspot list changes later, when the caller has given the command a document and runs it.
 */
#include "src/commands/imagemaps/ImageMapToolCommandMakers.h"

#include "src/commands/imagemaps/ImageMapChangeCmds.h"
#include "src/commands/imagemaps/ImageMapListCmds.h"
#include "src/document/imagemaps/ImageMap.h"
#include "src/tools/imagemaps/ImageMapToolCommands.h"

void InstallImageMapToolCommands()
{
    using Command = ImageMapToolCommands::Command;
    ImageMapToolCommands& commands = GetImageMapToolCommands();
    commands.create = [](int shape, const CRect& rect, std::unique_ptr<CArrayPoint> points) {
        return Command(new CCreateImageMapCmd(shape, rect, std::move(points)));
    };
    commands.move = [](CSize offset) { return Command(new MoveImageMapCmd(offset)); };
    commands.resize = [](const CRect& rect) { return Command(new ResizeImageMapCmd(rect)); };
    // The replacement state moves into the command, but the hotspot it is meant for is passed as a
    // plain pointer.
    commands.edit = [](CImageMap* map, std::unique_ptr<CImageMap> state, bool updateViews) {
        return Command(new EditImageMapCmd(map, std::move(state), updateViews));
    };
    commands.deleteSelected = [] { return Command(new CDeleteSelectedImageMapCmd); };
    commands.order = [](int mode) { return Command(new CImageMapOrderCmd(mode)); };
    commands.properties = [] { return Command(new SetImageMapPropertiesCmd); };
}
