#include "src/commands/layers/stack/ConvertLayerCmds.h"

#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/lifecycle/DocumentFileStrings.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoAddLayer.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoRemLayer.h"

IMPLEMENT_SERIAL(CConvertLayerToBackgroundCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr UINT kIdsBackground = 246;
constexpr int kColourChannels = 7;
} // namespace

std::string CConvertLayerToBackgroundCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_LAYER_TO_BACKGROUND);
}

int CConvertLayerToBackgroundCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* active = document ? document->GetActiveLayer() : nullptr;
    if (!active) return CmdResult::NothingDone;
    if (document->IsBackgroundLayer(active) || document->IsBackgroundLayer(document->GetBottomLayer()))
        return CmdResult::NothingNeeded;
    if (document->GetEditTarget() != EditTarget::LayerPixels)
        RunNested(*document, new CSelectChannelCmd(EditTarget::LayerPixels, true, true));

    auto background = std::make_unique<CLayer>();
    if (!background->CreateBitmap(document->GetSize(), document->GetColourMode(), document->GetBitsPerChannel(), false))
        return CmdResult::NothingDone;
    background->FillColour(GetPreferences().GetBackColour(EditTarget::LayerPixels), 100, nullptr, kColourChannels);
    background->SetName(OCResString(kIdsBackground, DocumentFileStrings::Module()).str());
    active->RenderIntoLayer(*background);

    document->GetSelectedLayers().Remove(active);
    if (const Kernel::CPtr<CUndoRemLayer> removed = CreateUndoRecord<CUndoRemLayer>(document, UndoType::RemLayer)) {
        removed->AddLayer(*active, false, true);
        AddUndoEvent(removed.get());
    } else {
        document->RemoveLayer(active, true);
    }
    CLayer* added = background.get();
    document->InsertLayer(std::move(background), nullptr, nullptr, true);
    if (const Kernel::CPtr<CUndoAddLayer> record = CreateUndoRecord<CUndoAddLayer>(document, UndoType::AddLayer)) {
        record->AddLayer(*added, false);
        AddUndoEvent(record.get());
    }
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    return CmdResult::Done;
}
