/*
 * Supports round-trip tests of layer storage: one function builds the layer to write, the other
 * compares the layer read back with it. Part of the comparison goes field by field against the
 * written layer, and part against literal values. The mask value 200, the height value 17, the
 * path name and the four samples therefore stand in both functions and must be changed together.
 */
#pragma once
// A layer with every persisted field away from its default, and the check that a layer read
// back from a file matches it.
#include "src/document/layer/tests/LayerTestSupport.h"
#include "src/mesh/Mesh.h"
#include "src/document/vector/Path.h"

#include <gtest/gtest.h>

// A layer with every field away from its default.
inline std::unique_ptr<CLayer> RichLayer()
{
    auto layer = MakeLayer(CSize(6, 4), true, ColourMode::RGB, 8, CPoint(7, 9));
    // The point is counted from the bitmap's own corner, not the document's, and ExpectSameLayer
    // reads the samples back at the same point.
    SetSamples(*layer->GetBitmap(), CPoint(2, 1), {10, 20, 30, 40});
    // The escapes are two-byte UTF-8 sequences; the letter t is no hexadecimal digit, so it ends
    // the escape before it.
    layer->SetName("Sky \xC3\xA9t\xC3\xA9");
    layer->SetBlendMode(BlendMode::Multiply);
    layer->SetOpacity(55);
    layer->SetState(LayerState::Visible | LayerState::Linked | LayerState::Transparent);
    layer->SetLinkGroup(3);
    layer->SetClipToLayerBelow(true);
    // The mask starts at the layer's corner (7, 9) and covers 2 x 2 pixels, so the point (8, 10)
    // checked later is its last pixel.
    layer->SetMask(MakeRegion(CRect(7, 9, 9, 11), 200));
    layer->SetMaskLinked(false);
    layer->SetInvertMaskWhenBlending(true);
    layer->SetHeightMap(MakeRegion(CRect(0, 0, 3, 3), 17));
    layer->SetHeightMapLinked(false);
    layer->SetPath(std::make_unique<CPath>());
    layer->GetPath()->SetName("outline");
    layer->SetVectorMaskEnabled(true);
    layer->SetVectorMaskDefaultState(true);
    CMesh mesh;
    // Two rows and one column give 3 x 2 = 6 nodes.
    mesh.CreateGrid(2, 1);
    layer->SetMesh(&mesh);
    layer->SetFXOrigin(CPoint(-5, 6));
    layer->SetEffectsEnabled(false);
    CBlendRanges ranges;
    ranges.SetRange(1, {10, 20, 200, 250});
    layer->SetBlendRanges(ranges);
    return layer;
}

// The written layer must have a mask and a mesh, since both are dereferenced here without a check.
inline void ExpectSameLayer(const CLayer& read, const CLayer& written)
{
    EXPECT_EQ(read.GetTransform(), written.GetTransform());
    EXPECT_EQ(read.GetName(), written.GetName());
    EXPECT_EQ(read.GetBlendMode(), written.GetBlendMode());
    EXPECT_EQ(read.GetSize(), written.GetSize());
    EXPECT_EQ(read.GetOpacity(), written.GetOpacity());
    EXPECT_EQ(read.GetState(), written.GetState());
    EXPECT_EQ(read.GetLinkGroup(), written.GetLinkGroup());
    EXPECT_EQ(read.GetId(), written.GetId());
    EXPECT_EQ(read.GetClipToLayerBelow(), written.GetClipToLayerBelow());
    EXPECT_EQ(read.IsMaskEnabled(), written.IsMaskEnabled());
    EXPECT_EQ(read.IsMaskLinked(), written.IsMaskLinked());
    EXPECT_EQ(read.GetInvertMaskWhenBlending(), written.GetInvertMaskWhenBlending());
    // A fatal assertion returns from this function before the null pointer is used, but the
    // calling test runs on.
    ASSERT_NE(read.GetMask(), nullptr);
    EXPECT_EQ(read.GetMask()->GetBounds(), written.GetMask()->GetBounds());
    EXPECT_EQ(read.GetMask()->GetValueAt(CPoint(8, 10)), 200);
    ASSERT_NE(read.GetHeightMap(), nullptr);
    EXPECT_EQ(read.GetHeightMap()->GetValueAt(CPoint(1, 1)), 17);
    EXPECT_EQ(read.IsHeightMapEnabled(), written.IsHeightMapEnabled());
    EXPECT_EQ(read.IsHeightMapLinked(), written.IsHeightMapLinked());
    ASSERT_NE(read.GetPath(), nullptr);
    EXPECT_EQ(read.GetPath()->GetName(), "outline");
    // The path must name the layer that was read as its parent, not the one it was written from.
    EXPECT_EQ(read.GetPath()->GetParent(), &read);
    EXPECT_EQ(read.IsVectorMaskEnabled(), written.IsVectorMaskEnabled());
    EXPECT_EQ(read.IsVectorMaskLinked(), written.IsVectorMaskLinked());
    EXPECT_EQ(read.GetVectorMaskDefaultState(), written.GetVectorMaskDefaultState());
    ASSERT_NE(read.GetMesh(), nullptr);
    EXPECT_TRUE(*read.GetMesh() == *written.GetMesh());
    EXPECT_EQ(read.GetFXOrigin(), written.GetFXOrigin());
    EXPECT_EQ(read.GetEffectsEnabled(), written.GetEffectsEnabled());
    EXPECT_EQ(read.GetBlendRanges(), written.GetBlendRanges());
    ASSERT_NE(read.GetBitmap(), nullptr);
    EXPECT_EQ(Samples(*read.GetBitmap(), CPoint(2, 1)), (std::vector<unsigned>{10, 20, 30, 40}));
}
