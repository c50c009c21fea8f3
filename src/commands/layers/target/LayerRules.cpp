/*
 * Captures the active document and its active layer once, then answers each condition from those
 * two pointers; active can be set only when doc is, so conditions that test active use doc without
 * a test of its own.
 */
#include "src/commands/layers/target/LayerRules.h"

#include "src/undo/core/Cmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/util/region/Region.h"

// The struct declares doc before active, so doc is initialized first; swapping the members would
// read it too early.
LayerRules::LayerRules() : doc(CCmd::GetActiveDocument()), active(doc ? doc->GetActiveLayer() : nullptr) {}

bool LayerRules::P() const { return doc && !doc->IsQuickMask(); }

bool LayerRules::A() const { return doc && !doc->IsAnimationPlaying(); }

bool LayerRules::B() const { return active && !doc->IsBackgroundLayer(active); }

bool LayerRules::S(int n) const { return doc && doc->GetSelectedLayers().GetCount() >= n; }

bool LayerRules::M() const { return active && active->GetMask(); }

bool LayerRules::IsVectorMaskEdited() const
{
    return active && active->GetPath() && doc->GetActivePathOwner() == active;
}

bool LayerRules::HasSelection() const
{
    const CRegion* selection = doc ? doc->GetSelectionRegion() : nullptr;
    return selection && !selection->IsEmpty();
}

CLayer* LayerRules::FirstSelected() const { return doc ? doc->GetSelectedLayers().GetFirstLayer() : nullptr; }

CLayer* LayerRules::LastSelected() const { return doc ? doc->GetSelectedLayers().GetLastLayer() : nullptr; }
