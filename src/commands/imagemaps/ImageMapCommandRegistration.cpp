/*
 * Adds seven image-map command classes to the registry it is given: create, delete, edit, order,
 * move, resize and properties, with one call for each class.
 */
#include "src/commands/imagemaps/ImageMapCommandRegistration.h"

#include "src/commands/imagemaps/ImageMapChangeCmds.h"

void RegisterImageMapCommands(CommandRegistry& registry)
{
    AddCommandClass<CCreateImageMapCmd>(registry);
    AddCommandClass<CDeleteSelectedImageMapCmd>(registry);
    AddCommandClass<EditImageMapCmd>(registry);
    AddCommandClass<CImageMapOrderCmd>(registry);
    AddCommandClass<MoveImageMapCmd>(registry);
    AddCommandClass<ResizeImageMapCmd>(registry);
    AddCommandClass<SetImageMapPropertiesCmd>(registry);
}
