/*
 * Builds the fixture the layer-command tests share: a document with its own undo stack, layers to
 * fill it, and a text form of the layer order to compare against. Layers are made free-standing,
 * then handed to the document or a group, which takes ownership while the test keeps a raw
 * pointer. Commands run through a session on that document, and undo, redo and the step count go
 * to the stack installed at construction.
 */
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/CmdSession.h"

namespace {
std::unique_ptr<CLayer> FilledLayer(const std::string& name, CRect bounds, COLORREF colour, bool transparent)
{
    auto layer = std::make_unique<CLayer>();
    layer->SetName(name);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so cannot be
    // used in a function that returns one. The bitmap must exist before the fill.
    EXPECT_TRUE(layer->CreateBitmap(bounds.Size(), ColourMode::RGB, 8, transparent));
    layer->MoveTo(bounds.TopLeft());
    layer->FillColour(colour, 100, nullptr, 7);
    return layer;
}
} // namespace

std::unique_ptr<CLayer> MakeLayer(const std::string& name, CRect bounds, COLORREF colour)
{
    return FilledLayer(name, bounds, colour, true);
}

std::unique_ptr<CLayer> MakeOpaqueLayer(const std::string& name, CRect bounds, COLORREF colour)
{
    return FilledLayer(name, bounds, colour, false);
}

std::unique_ptr<CCompositeLayer> MakeGroup(const std::string& name, bool expanded)
{
    auto group = std::make_unique<CCompositeLayer>();
    group->SetName(name);
    group->SetGroupExpanded(expanded);
    return group;
}

namespace {
void AppendName(std::string& names, const CLayer& layer)
{
    // A group's children are gathered in a string of their own, so the first child gets no leading
    // space: A beside a group G of G1 and a clipped G2 reads "A G[G1 ^G2]". Nested groups recurse
    // through Names.
    if (!names.empty()) names += ' ';
    if (layer.GetClipToLayerBelow()) names += '^';
    names += layer.GetName();
    if (const CCompositeLayer* group = layer.AsGroup()) names += "[" + Names(*group) + "]";
}
} // namespace

std::string Names(const CTavrinDoc& document)
{
    std::string names;
    for (int i = 0; i < document.GetLayerCount(); ++i) AppendName(names, *document.GetLayer(i));
    return names;
}

std::string Names(const CCompositeLayer& group)
{
    std::string names;
    for (int i = 0; i < group.GetCount(); ++i) AppendName(names, *group.GetLayer(i));
    return names;
}

LayerDocTest::LayerDocTest()
{
    // The stack must be installed before it is fetched; the pointer is kept for every later Undo,
    // Redo and Steps.
    InstallCommandStack(doc, kUndoSteps.defaultValue);
    stack = GetCommandStack(&doc);
}

LayerDocTest::~LayerDocTest() = default;

CLayer* LayerDocTest::Add(std::unique_ptr<CLayer> layer)
{
    // Taken before the move, which leaves the unique_ptr null.
    CLayer* added = layer.get();
    doc.AddLayer(std::move(layer), false);
    return added;
}

CLayer* LayerDocTest::AddTo(CCompositeLayer& group, std::unique_ptr<CLayer> layer)
{
    CLayer* added = layer.get();
    group.AddLayer(std::move(layer));
    return added;
}

void LayerDocTest::Select(std::initializer_list<CLayer*> layers)
{
    doc.GetSelectedLayers().Clear();
    for (CLayer* layer : layers) doc.GetSelectedLayers().AddLayer(layer, true);
    // Only a single layer becomes current. With none or several the current layer is null, which
    // tests of multiple selections rely on.
    doc.SetCurrentLayer(layers.size() == 1 ? *layers.begin() : nullptr);
}

int LayerDocTest::Run(CCmd* command)
{
    // Holds a reference while the command runs, so a test can pass a bare new. A test that looks
    // at the command afterwards needs a CPtr of its own.
    Kernel::CPtr<CCmd> held(command);
    held->SetDocument(&doc);
    CmdSession session(&doc);
    return session.Execute(held);
}

int LayerDocTest::Steps() const { return stack->UndoSize(); }

void LayerDocTest::Undo() { stack->Undo(); }

void LayerDocTest::Redo() { stack->Redo(); }
