/*
 * Drives a Layers tree from a real document without a window. The fixture registers itself as a
 * view, so the updates that the document sends its views reach OnUpdate, which passes them to the
 * tree. Tests add and select layers through the helpers, send a hint, and then look up rows and
 * feed them mouse events.
 */
#include "src/panels/layers/tests/LayersTreeFixture.h"

#include "src/undo/core/LumivexCmdStack.h"

std::unique_ptr<CLayer> TreeTestLayer(const std::string& name, bool opaque)
{
    auto layer = std::make_unique<CLayer>();
    layer->SetName(name);
    layer->CreateBitmap(CSize(8, 8), ColourMode::RGB, 8, !opaque);
    layer->FillColour(0x336699, 100, nullptr, 7);
    return layer;
}

LayersTreeFixture::LayersTreeFixture()
{
    doc.SetSize(CSize(8, 8));
    InstallCommandStack(doc, 20);
    doc.AddView(this);
    tree.SetClientSize(CSize(200, 400));
    tree.SetMessageSink([this](const std::string& text) { told.push_back(text); });
}

LayersTreeFixture::~LayersTreeFixture()
{
    // The members are destroyed after this body, so the document still exists here.
    doc.RemoveView(this);
}

void LayersTreeFixture::OnUpdate(IDocumentView*, LPARAM hint, CObject* hintObject)
{
    tree.OnUpdate(this, &doc, hint, hintObject);
}

CLayer* LayersTreeFixture::Add(std::unique_ptr<CLayer> layer)
{
    // The pointer is taken before the move, which leaves the unique_ptr empty.
    CLayer* added = layer.get();
    doc.AddLayer(std::move(layer), false);
    return added;
}

void LayersTreeFixture::Select(CLayer* layer)
{
    doc.GetSelectedLayers().Clear();
    doc.SetCurrentLayer(layer);
}

CLayerItem* LayersTreeFixture::Row(const CLayer* layer) const
{
    // An item that is not a layer row comes back as null.
    return dynamic_cast<CLayerItem*>(tree.FindItemByData(layer));
}

std::string LayersTreeFixture::Names() const
{
    std::string names;
    // The first name gets no space in front.
    for (int i = 0; i < doc.GetLayerCount(); ++i) names += (names.empty() ? "" : " ") + doc.GetLayer(i)->GetName();
    return names;
}

void LayersTreeFixture::Drag(CPoint from, CPoint to, UINT flags)
{
    tree.OnLButtonDown(flags, from);
    tree.OnMouseMove(flags, to);
    tree.OnLButtonUp(flags, to);
}

void LayersTreeFixture::Click(CPoint point, UINT flags)
{
    tree.OnLButtonDown(flags, point);
    tree.OnLButtonUp(flags, point);
}
