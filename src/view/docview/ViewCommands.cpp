/*
 * Changes a document by adding layers or replacing its selection, each as one edit with an undo
 * record where one can be created. Both commands hold their payload until Do hands it to the
 * document, so a second Do finds nothing left and reports NothingDone. Views are told through
 * hints sent inside the edit. The file also keeps the replaceable function that makes layer
 * opacity commands.
 */
#include "src/view/docview/ViewCommands.h"

#include "platform/common/ResString.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoAddLayer.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoSelection.h"
#include "src/util/region/Region.h"
#include "src/view/docview/DocViewStrings.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_DYNCREATE(CViewAddLayersCmd, CCmd)
IMPLEMENT_DYNCREATE(CViewSetSelectionCmd, CCmd)

CViewAddLayersCmd::~CViewAddLayersCmd() = default;

void CViewAddLayersCmd::AddLayer(std::unique_ptr<CLayer> layer)
{
    // A null layer is dropped here, so Do can dereference every entry.
    if (layer) m_layers.push_back(std::move(layer));
}

std::string CViewAddLayersCmd::GetDescription(int) const
{
    return OCResString(DocViewStrings::NewLayer, DocViewStrings::Module());
}

int CViewAddLayersCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || m_layers.empty()) return CmdResult::NothingDone;
    const Kernel::CPtr<CUndoAddLayer> record = CreateUndoRecord<CUndoAddLayer>(document, UndoType::AddLayer);
    CDocumentLayer hint;
    document->BeginEdit();
    // The dropped layers become the layer selection.
    document->GetSelectedLayers().Clear();
    for (std::unique_ptr<CLayer>& layer : m_layers) {
        // The reference is taken before the move, because the unique_ptr is null afterwards while
        // the record and the hint still need the layer.
        CLayer& added = *layer;
        document->AddLayer(std::move(layer), true);
        if (record) record->AddLayer(added, false);
        hint.AddLayer(&added);
    }
    m_layers.clear();
    if (record) AddUndoEvent(record.get());
    // The hint lives on the stack, so it is valid only during this call.
    document->SetModifiedAndUpdateAll(Hint::LayersAddedOrRemoved, &hint);
    document->EndEdit();
    return CmdResult::Done;
}

// Defined here because the unique_ptr member needs the complete CRegion, which the header only
// declares. A command made this way has no region, and its Do changes nothing.
CViewSetSelectionCmd::CViewSetSelectionCmd() = default;

CViewSetSelectionCmd::CViewSetSelectionCmd(const CRegion& region, CPoint topLeft)
    : m_region(std::make_unique<CRegion>(region))
{
    // Moves the copy by the distance between the two corners: bounds starting at (30, 40) and a
    // target of (100, 100) give an offset of (70, 60).
    m_region->Offset(CPoint(topLeft - m_region->GetBounds().TopLeft()));
}

CViewSetSelectionCmd::~CViewSetSelectionCmd() = default;

std::string CViewSetSelectionCmd::GetDescription(int) const
{
    return OCResString(DocViewStrings::SetSelection, DocViewStrings::Module());
}

int CViewSetSelectionCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || !m_region) return CmdResult::NothingDone;
    const Kernel::CPtr<CUndoSelectionEdit> record =
        CreateUndoRecord<CUndoSelectionEdit>(document, UndoType::SelectionEdit);
    document->BeginEdit();
    // Sent before the region is replaced, so that views can still invalidate the old outline.
    document->SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
    document->SetSelectionRegion(std::move(m_region));
    if (record) {
        // The region is read back from the document because m_region was emptied by the move
        // above.
        record->SetRegion(*document->GetSelectionRegion());
        AddUndoEvent(record.get());
    }
    document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    document->EndEdit();
    return CmdResult::Done;
}

namespace {
LayerOpacityCommandMaker& OpacityCommandMaker()
{
    // Created on first use, so a maker can be installed during static initialization whatever the
    // order of the files.
    static LayerOpacityCommandMaker maker;
    return maker;
}
} // namespace

void SetLayerOpacityCommandMaker(LayerOpacityCommandMaker maker) { OpacityCommandMaker() = std::move(maker); }

const LayerOpacityCommandMaker& GetLayerOpacityCommandMaker() { return OpacityCommandMaker(); }
