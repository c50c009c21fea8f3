// The Layers menu's entries for links, locks and copied effects.
#include "src/commands/layers/target/LayerCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/commands/layers/stack/LayerEffectsClipboardCmds.h"
#include "src/commands/layers/stack/LinkCmds.h"
#include "src/commands/layers/stack/LockLayerCmd.h"
#include "src/commands/layers/target/LayerRules.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/clipboard/ClipboardOffer.h"
#include "src/importexport/clipboard/LayerEffectsClipboard.h"


namespace {
// Whether some selected layer is linked (or, with linked false, unlinked).
bool AnySelectedLinked(const CTavrinDoc& document, bool linked)
{
    // Null entries are skipped and an empty selection gives false for either value. With one
    // linked and one unlinked layer selected, both values give true, so Link and Unlink can be
    // enabled together.
    const CSelection& selection = document.GetSelectedLayers();
    for (int i = 0; i < selection.GetCount(); ++i)
        if (const CLayer* layer = selection.GetLayer(i);
            layer && (layer->GetLinkGroup() != CLayer::kNoLinkGroup) == linked)
            return true;
    return false;
}

// The state bit each lock button shows.
DWORD LockButtonState(UINT id)
{
    // ID_LOCK_TRANSPARENCY has no case of its own: it takes the default, as would any id not
    // listed.
    switch (id) {
    case ID_LOCK_PIXELS: return LayerState::LockPixels;
    case ID_LOCK_POSITION: return LayerState::LockPosition;
    case ID_LOCK_ALL: return LayerState::LockAll;
    default: return LayerState::LockTransparency;
    }
}

// Asks whether the layer effects format is on offer, without reading the effects themselves.
bool ClipboardOffersLayerEffects()
{
    return ClipboardOffersFormat(QString::fromStdString(LayerEffectsMimeType()));
}
} // namespace

void CLayerCt::OnLinkLayers() { RunOnActiveDocument(new CLinkSelectedLayersCmd(true)); }

void CLayerCt::OnUnlinkLayers() { RunOnActiveDocument(new CLinkSelectedLayersCmd(false)); }

void CLayerCt::OnUpdateLinkLayers(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // Linking needs two selected layers, at least one of them still unlinked. S(2) comes first
    // because it also guarantees the document dereferenced after it.
    pCmdUI->Enable(rules.S(2) && AnySelectedLinked(*rules.doc, false));
}

void CLayerCt::OnUpdateUnlinkLayers(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // One selected layer is enough here, as a single layer can leave its link group.
    pCmdUI->Enable(rules.S(1) && AnySelectedLinked(*rules.doc, true));
}

void CLayerCt::OnLinkMask()
{
    const LayerRules rules;
    // M() covers the missing layer and the missing mask, so the state can be read and its opposite
    // passed on.
    if (rules.M()) RunOnActiveDocument(new CLinkMaskCmd(!rules.active->IsMaskLinked(), nullptr));
}

void CLayerCt::OnUpdateLinkMask(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    const bool enabled = rules.P() && rules.M();
    pCmdUI->Enable(enabled);
    // With no usable mask the entry shows the Unlink text, and the short circuit avoids reading a
    // layer that may be null.
    const bool linked = !enabled || rules.active->IsMaskLinked();
    pCmdUI->SetText(LayerCommandStrings::Text(linked ? LayerCommandStrings::IDS_UNLINK_MASK_MENU
                                                     : LayerCommandStrings::IDS_LINK_MASK_MENU)
                        .c_str());
}

// Each button locks its part, or unlocks it when the layer has it locked.
void CLayerCt::OnLock(UINT id)
{
    const LayerRules rules;
    if (!rules.L()) return;
    // Any bit shared with the button's state value counts as locked, which makes the command below
    // unlock.
    const bool locked = (rules.active->GetState() & LockButtonState(id)) != 0;
    // The part to lock is the id's distance from ID_LOCK_TRANSPARENCY, which itself gives 0. The
    // lock ids must keep their order for the command and LockButtonState to mean the same part.
    RunOnActiveDocument(new CLockLayerCmd(int(id - ID_LOCK_TRANSPARENCY), !locked));
}

void CLayerCt::OnUpdateLock(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.L() && rules.P());
    // The check follows the layer's state even while the button is disabled, so quick mask mode
    // does not hide an existing lock. Without an active layer it is cleared.
    pCmdUI->SetCheck(rules.L() && (rules.active->GetState() & LockButtonState(pCmdUI->m_nID)) != 0 ? 1 : 0);
}

void CLayerCt::OnCopyEffects() { RunOnActiveDocument(new CCopyLayerEffectsToClipboardCmd); }

void CLayerCt::OnUpdateCopyEffects(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.L() && rules.active->IsAnyEffectEnabled());
}

void CLayerCt::OnPasteEffects() { RunOnActiveDocument(new CPasteLayerEffectsCmd); }

void CLayerCt::OnUpdatePasteEffects(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // D() comes first so that the clipboard is not queried without a document; B() then rejects
    // both a missing active layer and the background.
    pCmdUI->Enable(rules.D() && ClipboardOffersLayerEffects() && rules.B());
}
