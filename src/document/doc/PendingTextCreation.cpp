/*
 * Keeps text being typed outside the layer stack, in a static map from document to layer, until it
 * is committed or dropped. Beginning creates the layer, stores it and shows it as the document's
 * temporary layer; ending undoes these links before handing the layer to the installed commit or
 * destroying it. The map owns the layer, while the document gets a raw pointer.
 */
#include "src/document/doc/PendingTextCreation.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/text/SolidFillByName.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"

#include <map>

namespace {
constexpr COLORREF kPendingTextColour = 0x000000;
constexpr COLORREF kQuickMaskTextColour = 0xFFFFFF;

struct PendingText {
    std::unique_ptr<CTypeLayer> layer;
    bool asSelection = false;
};

std::map<const CTavrinDoc*, PendingText>& Pending()
{
    static std::map<const CTavrinDoc*, PendingText> pending;
    return pending;
}

TextCreationCommit& InstalledCommit()
{
    static TextCreationCommit commit;
    return commit;
}
} // namespace

void SetTextCreationCommit(TextCreationCommit commit) { InstalledCommit() = std::move(commit); }

bool BeginTextCreation(CTavrinDoc& document, CPoint bottomLeft, int size, bool asSelection)
{
    if (HasPendingTextCreation(document)) return true;
    // White text in quick mask selects where it is typed.
    const COLORREF colour = document.IsQuickMask() && !asSelection ? kQuickMaskTextColour : kPendingTextColour;
    auto layer = std::make_unique<CTypeLayer>();
    layer->SetDocument(&document);
    if (const std::unique_ptr<CObject> fill = NewSolidFill(colour)) layer->SetFill(fill.get());
    layer->InitProsel(document.GetTextRoot(), size, colour);
    layer->PlaceFirstLineBottomAt(bottomLeft);
    CTypeLayer* shown = layer.get();
    // The map must own the layer before the document is told of it; the raw pointer was taken
    // earlier because the move empties the local one.
    Pending()[&document] = PendingText{std::move(layer), asSelection};
    document.SetTempLayer(shown);
    return true;
}

bool EndTextCreation(CTavrinDoc& document, bool cancel)
{
    const auto it = Pending().find(&document);
    if (it == Pending().end()) return true;
    std::unique_ptr<CTypeLayer> layer = std::move(it->second.layer);
    const bool asSelection = it->second.asSelection;
    // Erased before the commit runs, so code called from there finds no pending text for this
    // document.
    Pending().erase(it);
    if (document.GetTempLayer() == layer.get()) document.SetTempLayer(nullptr);
    // The text root must not keep pointing at a selection inside this layer's layout, as the layer
    // may be destroyed below.
    Prosel::CRoot* root = document.GetTextRoot();
    if (root && layer->GetLayout() && root->GetCurrentSelection() == layer->GetLayout()->GetSelection())
        root->SetCurrentSelection(nullptr);
    // Without an installed commit, ending normally drops the text just as cancelling does.
    if (!cancel && InstalledCommit()) {
        InstalledCommit()(document, std::move(layer), asSelection);
        return true;
    }
    // Destroyed before the update, so views refresh when the text is already gone.
    layer.reset();
    document.BeginEdit();
    document.SetModifiedAndUpdateAll(Hint::LayerChanged);
    document.EndEdit();
    return true;
}

bool HasPendingTextCreation(const CTavrinDoc& document) { return Pending().contains(&document); }

bool IsTextCreationSelection(const CTavrinDoc& document)
{
    const auto it = Pending().find(&document);
    return it != Pending().end() && it->second.asSelection;
}

CTypeLayer* GetTextCreationLayer(const CTavrinDoc& document)
{
    const auto it = Pending().find(&document);
    return it == Pending().end() ? nullptr : it->second.layer.get();
}

// The key is the document's address, so an entry left behind could be taken for the pending text
// of a later document at the same address.
void DropTextCreation(const CTavrinDoc& document) { Pending().erase(&document); }
