/*
 * Supplies the two functions through which document code turns a picture file into a layer. One
 * loads the bitmap, the other runs the add-layers command in a command session; registration hands
 * both over together.
 */
#include "src/view/docview/DocumentFileLayerRegistration.h"

#include "src/document/doc/DocumentFileLayer.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/lifecycle/DocumentLayerDefaults.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/docview/ViewCommands.h"

namespace {

Kernel::CPtr<LockedBitmap> FileLayerLoadPicture(const std::filesystem::path& path)
{
    const Kernel::CPtr<LockedBitmap> loaded = CLumivexFilterManager::GetInstance()->LoadBitmapFile(path);
    // A file that could not be loaded gives null, and the conversion is skipped.
    return loaded ? DocumentLayerDefaults::WithAlphaChannel(loaded.get()) : nullptr;
}

bool FileLayerAdd(CTavrinDoc& document, std::unique_ptr<CLayer> layer)
{
    Kernel::CPtr<CViewAddLayersCmd> command(new CViewAddLayersCmd);
    // The layer moves into the command, so the caller has given it up even when the result is
    // false.
    command->AddLayer(std::move(layer));
    command->SetDocument(&document);
    CmdSession session(&document, command->GetDescription(0));
    return session.Execute(Kernel::CPtr<CCmd>(command.get())) == CmdResult::Done;
}

} // namespace

void RegisterDocumentFileLayerServices()
{
    SetDocumentFileLayerServices({FileLayerLoadPicture, FileLayerAdd});
}
