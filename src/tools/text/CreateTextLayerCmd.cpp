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
#include "src/view/names/DocumentNameGenerators.h"

namespace {
constexpr int kTextLayerPixels = -1;
constexpr int kTextOpaque = 255;
constexpr int kTextUnits = 32;
} // namespace

std::string CCreateTextLayerCmd::GetDescription(int) const
{
    return OCResString(DocViewStrings::NewLayer, DocViewStrings::Module()).str();
}

int CCreateTextLayerCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    auto layer = std::make_unique<CTypeLayer>();
    layer->SetName(CLayerNameGenerator(document, 0).GenerateName());
    layer->SetDocument(document);
    const COLORREF colour = GetPreferences().GetForeColour(kTextLayerPixels) & 0xFFFFFF;
    const CSolidFill fill(colour, kTextOpaque);
    layer->SetFill(&fill);
    layer->InitProsel(document->GetTextRoot(), m_size, colour);
    // The first line's box ends at the point: the text starts one line height above it.
    const int lineHeight = layer->GetColumn()->GetLines().empty() ? 0 : layer->GetColumn()->GetLines()[0].m_drawRect.Height();
    O2DLtGeneral placement = layer->GetTransform();
    placement += O2DLtTranslate(m_bottomLeft.x, m_bottomLeft.y - double(lineHeight) / kTextUnits);
    layer->SetTransform(placement);
    m_layer = layer.get();
    document->BeginEdit();
    document->AddLayer(std::move(layer), true);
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
