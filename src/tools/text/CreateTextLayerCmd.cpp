/*
 * Adds a text layer to the document as one undoable step, using either a prepared layer or one
 * built from the point, the size and the foreground colour. Do names the layer, hands it to the
 * document and keeps a plain pointer for the undo record and the update hint. That pointer also
 * makes a second Do return NothingDone.
 */
#include "src/tools/text/CreateTextLayerCmd.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/text/TypeLayer.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoAddLayer.h"
#include "src/undo/records/UndoFactory.h"
#include "src/view/docview/DocViewStrings.h"
#include "src/document/names/DocumentNameGenerators.h"

namespace {
constexpr int kTextLayerPixels = -1;
constexpr int kTextOpaque = 255;
} // namespace

CCreateTextLayerCmd::CCreateTextLayerCmd(CPoint bottomLeft, int size) : m_bottomLeft(bottomLeft), m_size(size) {}

CCreateTextLayerCmd::CCreateTextLayerCmd(std::unique_ptr<CTypeLayer> prepared) : m_prepared(std::move(prepared)) {}

CCreateTextLayerCmd::~CCreateTextLayerCmd() = default;

std::string CCreateTextLayerCmd::GetDescription(int) const
{
    return OCResString(DocViewStrings::NewLayer, DocViewStrings::Module()).str();
}

int CCreateTextLayerCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || m_layer) return CmdResult::NothingDone;
    std::unique_ptr<CTypeLayer> layer = std::move(m_prepared);
    if (!layer) {
        layer = std::make_unique<CTypeLayer>();
        // Keeps the 24 colour bits only; the opacity is given to the fill separately.
        const COLORREF colour = GetPreferences().GetForeColour(kTextLayerPixels) & 0xFFFFFF;
        const CSolidFill fill(colour, kTextOpaque);
        layer->SetFill(&fill);
        layer->InitProsel(document->GetTextRoot(), m_size, colour);
        layer->PlaceFirstLineBottomAt(m_bottomLeft);
    }
    layer->SetName(CLayerNameGenerator(document, 0).GenerateName());
    layer->SetDocument(document);
    // Taken before the move into AddLayer, which leaves the unique_ptr empty. From then on the
    // document owns the layer.
    m_layer = layer.get();
    document->BeginEdit();
    // The new layer becomes the only selected layer.
    document->GetSelectedLayers().Clear();
    document->AddLayer(std::move(layer), true);
    // Recorded after the layer is in the document, unlike records that save a state before a
    // change.
    if (const auto record = CreateUndoRecord<CUndoAddLayer>(document, UndoType::AddLayer)) {
        record->AddLayer(*m_layer, false);
        AddUndoEvent(record.get());
    }
    CDocumentLayer hint;
    hint.AddLayer(m_layer);
    document->SetModifiedAndUpdateAll(Hint::LayersAddedOrRemoved, &hint);
    document->EndEdit();
    return CmdResult::Done;
}
