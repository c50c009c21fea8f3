#pragma once
// Small documents for the document tests: named raster layers and groups.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/CompositeLayer.h"

#include <memory>
#include <string>

// An opaque raster layer of the size at the place.
inline std::unique_ptr<CLayer> NamedLayer(const std::string& name, CSize size = CSize(10, 10),
                                          CPoint place = CPoint(0, 0))
{
    auto layer = std::make_unique<CLayer>();
    layer->SetName(name);
    layer->CreateBitmap(size, ColourMode::RGB, 8, false);
    layer->Offset(place);
    return layer;
}

inline std::unique_ptr<CCompositeLayer> NamedGroup(const std::string& name)
{
    auto group = std::make_unique<CCompositeLayer>();
    group->SetName(name);
    return group;
}

// Bottom to top: "A", group "G" holding "G1" and "G2", "B".
struct LayeredDoc {
    CTavrinDoc doc;
    CLayer* a;
    CCompositeLayer* g;
    CLayer* g1;
    CLayer* g2;
    CLayer* b;

    LayeredDoc()
    {
        doc.AddLayer(NamedLayer("A"), false);
        a = doc.GetTopLayer();
        doc.AddLayer(NamedGroup("G"), false);
        g = doc.GetTopLayer()->AsGroup();
        doc.InsertLayer(NamedLayer("G1"), g, nullptr, false);
        g1 = g->GetLayer(0);
        doc.InsertLayer(NamedLayer("G2"), nullptr, g1, false);
        g2 = g->GetLayer(1);
        doc.AddLayer(NamedLayer("B"), false);
        b = doc.GetTopLayer();
    }
};
