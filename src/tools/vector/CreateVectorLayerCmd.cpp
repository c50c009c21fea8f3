/*
 * Builds a quick-shape layer completely, path and fill included, before handing it to the
 * document. The insertion, the undo record and the change notice then happen between BeginEdit and
 * EndEdit, and the layer stays reachable through m_layer.
 */
#include "src/tools/vector/CreateVectorLayerCmd.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/VectorLayer.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoAddLayer.h"
#include "src/undo/records/UndoFactory.h"
#include "src/view/docview/DocViewStrings.h"
#include "src/document/names/DocumentNameGenerators.h"

namespace {
constexpr int kLayerPixels = -1;
constexpr int kOpaque = 255;
// Colours in the preferences are 0x00BBGGRR; fills take 0xAABBGGRR.
constexpr DWORD kOpaqueAlpha = 0xFF000000;
} // namespace

CCreateVectorLayerCmd::CCreateVectorLayerCmd(std::unique_ptr<CPathItem> item, int opacity, int blendMode, bool addCopy)
    : m_item(std::move(item)), m_opacity(opacity), m_blendMode(blendMode), m_addCopy(addCopy)
{
}

// Defined here because the header only declares CPathItem, and unique_ptr needs the full type to
// delete it.
CCreateVectorLayerCmd::~CCreateVectorLayerCmd() = default;

std::string CCreateVectorLayerCmd::GetDescription(int) const
{
    return OCResString(DocViewStrings::NewLayer, DocViewStrings::Module()).str();
}

int CCreateVectorLayerCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    auto layer = std::make_unique<CQuickShapeLayer>();
    layer->SetName(CLayerNameGenerator(document, 0).GenerateName());
    layer->SetBlendMode(m_blendMode);
    layer->SetOpacity(m_opacity);
    const CSolidFill fill(GetPreferences().GetForeColour(kLayerPixels) | kOpaqueAlpha, kOpaque);
    layer->SetFill(&fill);
    if (m_item) {
        auto path = std::make_unique<CPath>();
        // A copy leaves m_item with the command; otherwise the item moves into the path and m_item
        // becomes null.
        path->AddItem(m_addCopy ? std::unique_ptr<CPathItem>(static_cast<CPathItem*>(m_item->Duplicate()))
                                : std::move(m_item));
        layer->SetPath(std::move(path));
        layer->SetVectorMaskEnabled(true);
        layer->SetVectorMaskDefaultState(false);
    }
    // Taken before the move below, which leaves the local pointer empty while the document owns
    // the layer.
    m_layer = layer.get();
    document->BeginEdit();
    // The new layer becomes the only selected layer.
    document->GetSelectedLayers().Clear();
    document->AddLayer(std::move(layer), true);
    // Without a record the layer is still added, only with no undo event.
    if (const auto record = CreateUndoRecord<CUndoAddLayer>(document, UndoType::AddLayer)) {
        record->AddLayer(*m_layer, false);
        AddUndoEvent(record.get());
    }
    // The hint lives on the stack, so it serves only this notification.
    CDocumentLayer hint;
    hint.AddLayer(m_layer);
    document->SetModifiedAndUpdateAll(Hint::LayersAddedOrRemoved, &hint);
    document->SetActivePathOwner(m_layer);
    document->EndEdit();
    return CmdResult::Done;
}
