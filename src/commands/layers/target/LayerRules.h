#pragma once
// The conditions the Layers menu's update rules are made of, read from the active document
// when the rule runs; each is false without an active document.
class CLayer;
class CTavrinDoc;

struct LayerRules {
    LayerRules();

    CTavrinDoc* doc;
    CLayer* active;

    // A document is active.
    bool D() const { return doc != nullptr; }
    // It has an active layer.
    bool L() const { return active != nullptr; }
    // Paint-to-select mode is off.
    bool P() const;
    // No animation is playing.
    bool A() const;
    // The active layer is not the background layer.
    bool B() const;
    // At least n layers are selected.
    bool S(int n) const;
    // The active layer has a layer mask.
    bool M() const;
    // The active layer's vector mask is the document's active path owner.
    bool IsVectorMaskEdited() const;
    // The pixel selection exists and is not empty.
    bool HasSelection() const;
    // The lowest and highest selected layers, in the order the selection holds them.
    CLayer* FirstSelected() const;
    CLayer* LastSelected() const;
};
