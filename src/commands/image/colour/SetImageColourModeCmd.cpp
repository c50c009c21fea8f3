/*
 * Converts the layers first, since they are the part that can fail, and touches the selection,
 * channels and document settings only once they have all succeeded. The state before is captured
 * up front and serves two purposes: it becomes the undo record on success and the way back on
 * failure. A separate record covers the selection. Both are added to the command only at the end,
 * so a failed run leaves no undo step.
 */
#include "src/commands/image/colour/SetImageColourModeCmd.h"

#include "platform/common/OCMessage.h"
#include "src/commands/image/strings/ImageCommandStrings.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/filters/ImportExportStrings.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoSelection.h"
#include "src/undo/records/UndoSetImageColourMode.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CSetImageColourModeCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr UINT kIdsColourModeNoMemory = 535;
} // namespace

const CParamSchema<CSetImageColourModeCmd>& CSetImageColourModeCmd::Schema()
{
    static const CParamSchema<CSetImageColourModeCmd> schema(10, {
        ParamField<&CSetImageColourModeCmd::m_colourMode>("ColourMode", 0).Range(0, 3),
        ParamField<&CSetImageColourModeCmd::m_bitsPerChannel>("BitsPerChannel", 8).Range(8, 16),
    });
    return schema;
}

std::string CSetImageColourModeCmd::GetDescription(int) const
{
    return ImageCommandStrings::Text(ImageCommandStrings::IDS_SET_COLOUR_MODE);
}

int CSetImageColourModeCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    if (document->GetColourMode() == m_colourMode && document->GetBitsPerChannel() == m_bitsPerChannel)
        return CmdResult::NothingNeeded;
    document->BeginEdit();
    // The state before, kept also while undo is off so that a failed conversion can go back.
    const Kernel::CPtr<CUndoEvent> recorded = CUndoFactory::CreateUndoEvent(document, UndoType::SetImageColourMode);
    // The fallback is made directly, without the factory. It is not added to the command and is
    // used only for going back in this run.
    const Kernel::CPtr<CUndoEvent> before = recorded ? recorded : Kernel::CPtr<CUndoEvent>(new CUndoSetImageColourMode(document));
    CRegion* selection = document->GetSelectionRegion();
    // Taken before SetBitDepth below changes the selection, or undo would restore the new depth.
    const Kernel::CPtr<CUndoEvent> selectionRecord = CUndoFactory::CreateUndoEvent(document, UndoType::SelectionEdit);

    bool converted = true;
    // Stops at the first layer that refuses. If the third of five fails, two are already
    // converted.
    for (int i = 0; i < document->GetLayerCount() && converted; ++i)
        converted = document->GetLayer(i)->ConvertFormat(m_colourMode, m_bitsPerChannel);
    if (!converted) {
        // Brings back the layers converted before the failure; the selection and channels have not
        // been touched yet.
        before->Undo();
        // The edit is closed before the message is shown.
        document->EndEdit();
        OCShowMessage(OCMessageKind::Error, OCResString(kIdsColourModeNoMemory, ImportExportStrings::Module()).str());
        return CmdResult::NothingDone;
    }
    if (selection) selection->SetBitDepth(m_bitsPerChannel);
    document->SetColourMode(m_colourMode);
    document->SetBitsPerChannel(m_bitsPerChannel);
    for (int i = 0; i < document->GetChannelCount(); ++i)
        if (CRegion* region = document->GetChannel(i)->GetRegion()) region->SetBitDepth(m_bitsPerChannel);
    if (recorded) AddUndoEvent(recorded.get());
    if (selectionRecord) AddUndoEvent(selectionRecord.get());
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    document->EndEdit();
    return CmdResult::Done;
}
