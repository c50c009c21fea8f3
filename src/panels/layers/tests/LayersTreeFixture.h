#pragma once
// A document with a command stack whose updates reach a Layers tree model, as the layer
// command target passes them; rows 36 pixels high in a 200 x 400 client.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/panels/layers/LayerItem.h"
#include "src/panels/layers/LayersTreeModel.h"

#include <memory>
#include <string>
#include <vector>

std::unique_ptr<CLayer> TreeTestLayer(const std::string& name, bool opaque = false);

struct LayersTreeFixture : IDocumentView {
    LayersTreeFixture();
    ~LayersTreeFixture() override;
    void OnUpdate(IDocumentView*, LPARAM hint, CObject* hintObject) override;

    CLayer* Add(std::unique_ptr<CLayer> layer);
    void Select(CLayer* layer);
    CLayerItem* Row(const CLayer* layer) const;
    // The names of the top-level list, bottom first.
    std::string Names() const;
    // Presses at one point, moves to another and releases there.
    void Drag(CPoint from, CPoint to, UINT flags = 0);
    void Click(CPoint point, UINT flags = 0);

    CTavrinDoc doc;
    CLayersTreeModel tree;
    std::vector<std::string> told;
};
