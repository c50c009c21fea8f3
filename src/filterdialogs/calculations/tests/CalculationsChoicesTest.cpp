// What the Calculations dialog offers as sources, layers and channels.
#include "src/filterdialogs/calculations/CalculationsChoices.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include <gtest/gtest.h>

namespace {
CLayer* AddLayer(CTavrinDoc& doc, DWORD state)
{
    auto layer = std::make_unique<CLayer>();
    layer->SetState(state);
    // Taken before the move; the pointer stays good for as long as the document keeps the layer.
    CLayer* added = layer.get();
    doc.AddLayer(std::move(layer), true);
    return added;
}
} // namespace

TEST(CalculationsChoices, OnlyDocumentsOfTheTargetsSizeAreSources)
{
    // One size differs by a single pixel in width. The unfit document stands between the two
    // others, so the result also shows that order is kept.
    CTavrinDoc target, same, wider;
    target.SetSize(CSize(8, 6));
    same.SetSize(CSize(8, 6));
    wider.SetSize(CSize(9, 6));
    EXPECT_EQ(CalculationsChoices::SourceDocuments({&target, &wider, &same}, target),
              (std::vector<CTavrinDoc*>{&target, &same}));
}

TEST(CalculationsChoices, MergedNeedsTwoTopLevelLayersAndTransparencyAMergedOrTransparentSource)
{
    CTavrinDoc doc;
    doc.SetSize(CSize(4, 4));
    // State 0x1 lacks the 0x8 bit, so this layer counts as having no transparency.
    CLayer* opaque = AddLayer(doc, 0x1);
    EXPECT_EQ(CalculationsChoices::SourceLayers(doc), std::vector<CLayer*>{opaque});
    CLayer* transparent = AddLayer(doc, 0x1 | 0x8);
    EXPECT_EQ(CalculationsChoices::SourceLayers(doc), (std::vector<CLayer*>{nullptr, opaque, transparent}));

    struct Case {
        bool source;
        const CLayer* layer;
        size_t channels;
    };
    // Four colour entries, plus Transparency where it applies. The last case uses the transparent
    // layer as a target, to show that the target's list stays at four.
    const Case cases[] = {{true, nullptr, 5}, {true, transparent, 5}, {true, opaque, 4}, {false, transparent, 4}};
    for (const Case& c : cases) {
        const auto channels = CalculationsChoices::Channels(c.source, c.layer);
        ASSERT_EQ(channels.size(), c.channels) << c.source << " " << c.layer;
        // Transparency, with data -1, comes last when present; otherwise Blue, with data 3, does.
        EXPECT_EQ(channels.back().data, c.channels == 5 ? -1 : 3);
    }
}
