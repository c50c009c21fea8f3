/*
 * Fills small documents with named layers and channels and checks the next name each generator
 * proposes. The generators run against real documents, so collecting names and choosing numbers
 * are tested together.
 */
#include "src/document/names/DocumentNameGenerators.h"

#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {

// Takes ownership and hands it back, so a layer can be named within the call that adds it.
std::unique_ptr<CLayer> Named(std::unique_ptr<CLayer> layer, const char* name)
{
    layer->SetName(name);
    return layer;
}

} // namespace

TEST(DocumentNameGenerators, EmptyDocumentStartsAtOne)
{
    CTavrinDoc doc;
    EXPECT_EQ(CLayerNameGenerator(&doc, 0).GenerateName(), "Layer 1");
    EXPECT_EQ(CLayerNameGenerator(&doc, 1).GenerateName(), "Group 1");
    EXPECT_EQ(AlphaChannelNameGenerator(&doc).GenerateName(), "Alpha 1");
}

TEST(DocumentNameGenerators, LayersAtEveryDepthCount)
{
    CTavrinDoc doc;
    doc.AddLayer(Named(std::make_unique<CLayer>(), "Layer 1"), false);
    doc.AddLayer(Named(std::make_unique<CCompositeLayer>(), "Group 3"), false);
    // The group added last is the top layer.
    auto* group = doc.GetTopLayer()->AsGroup();
    doc.InsertLayer(Named(std::make_unique<CLayer>(), "Layer 7"), group, nullptr, false);
    doc.InsertLayer(Named(std::make_unique<CLayer>(), "Layer 2 copy"), group, nullptr, false);
    // The nested "Layer 7" sets the number; "Layer 2 copy" counts as 2 and "Group 3" not at all.
    EXPECT_EQ(CLayerNameGenerator(&doc, 0).GenerateName(), "Layer 8");
    EXPECT_EQ(CLayerNameGenerator(&doc, 1).GenerateName(), "Group 4");
    EXPECT_EQ(CLayerNameGenerator(&doc, 0).GenerateCopyName("Layer 7"), "Layer 7 Copy");
}

TEST(DocumentNameGenerators, ChannelsCount)
{
    CTavrinDoc doc;
    doc.AddChannel(std::make_unique<CSelectionChannel>(nullptr, "Alpha 2"));
    doc.AddChannel(std::make_unique<CSelectionChannel>(nullptr, "Alpha 2 Copy"));
    AlphaChannelNameGenerator names(&doc);
    // "Alpha 2 Copy" counts as 2 here, and below as the first copy of "Alpha 2".
    EXPECT_EQ(names.GenerateName(), "Alpha 3");
    EXPECT_EQ(names.GenerateCopyName("Alpha 2"), "Alpha 2 Copy 2");
}
