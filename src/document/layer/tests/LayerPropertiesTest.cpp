/*
 * Checks that a layer can be written to a property list and read back. GetProperties fills an
 * IClassProperty tree, which is passed to SetProperties directly or after a trip through XML. The
 * tests leave out, damage or replace single entries to pin down what reading does with them. Two
 * switches on the list matter: one makes writing include defaults, the other makes reading reset
 * missing values.
 */
#include "platform/kernel/PropertyXml.h"
#include "src/document/layer/tests/RichLayer.h"

#include <gtest/gtest.h>

TEST(LayerProperties, EveryKeyRoundTripsThroughXml)
{
    const auto written = RichLayer();
    IClassProperty root;
    ASSERT_TRUE(written->GetProperties(root));
    // Going through XML text and back also tests how the values are spelled, not just the tree in
    // memory.
    const auto tree = PropertyTreeFromXml(PropertyTreeToXml(root));
    ASSERT_NE(tree, nullptr);

    CLayer read;
    ASSERT_TRUE(read.SetProperties(*tree));
    ExpectSameLayer(read, *written);
}

TEST(LayerProperties, EmptyPartsAreWrittenOnlyWithDefaults)
{
    const char* const children[] = {"Mask", "Path", "HeightMap", "Mesh", "Bitmap"};
    for (bool defaults : {false, true}) {
        SCOPED_TRACE(defaults ? "writes defaults" : "plain");
        CLayer layer;
        IClassProperty root;
        root.SetWritesDefaults(defaults);
        ASSERT_TRUE(layer.GetProperties(root));
        for (const char* name : children) {
            const IClassProperty* child = root.GetChild(name);
            EXPECT_EQ(child != nullptr, defaults) << name;
            // When defaults are written, an empty part is still present as a child, and its empty
            // class name marks that it holds no object.
            if (child) {
                EXPECT_TRUE(child->GetObjectClassName().empty()) << name << " holds no object";
            }
        }
        EXPECT_EQ(root.HasValue("Name"), defaults);
        EXPECT_EQ(root.HasValue("BlendMode"), defaults);
        // Opacity is written in both modes, unlike the name and the blend mode.
        EXPECT_TRUE(root.HasValue("Opacity"));
    }
}

TEST(LayerProperties, MissingKeysTakeDefaultsOnlyWhenAsked)
{
    CLayer source;
    IClassProperty plain;
    ASSERT_TRUE(source.GetProperties(plain));
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "resets missing" : "keeps missing");
        IClassProperty list;
        list.SetResetsMissing(reset);
        // Everything but the opacity and the link group is copied, so exactly these two are
        // missing when the list is read.
        for (const auto& [name, value] : plain.Values())
            if (name != "Opacity" && name != "Group") list.SetValue(name, value);
        CLayer layer;
        layer.SetOpacity(60);
        layer.SetLinkGroup(4);
        ASSERT_TRUE(layer.SetProperties(list));
        // A reset value becomes 0, not the 100 and -1 that a new layer starts with.
        EXPECT_EQ(layer.GetOpacity(), reset ? 0 : 60);
        EXPECT_EQ(layer.GetLinkGroup(), reset ? 0 : 4);
    }
}

TEST(LayerProperties, ReadingReplacesMaskButKeepsAMeshItDoesNotName)
{
    CLayer plain;
    IClassProperty list;
    ASSERT_TRUE(plain.GetProperties(list));

    auto layer = RichLayer();
    // The list comes from a bare layer and names none of the parts. Reading it drops the mask,
    // path and height map, but leaves the mesh and the bitmap.
    ASSERT_TRUE(layer->SetProperties(list));
    EXPECT_EQ(layer->GetMask(), nullptr);
    EXPECT_EQ(layer->GetPath(), nullptr);
    EXPECT_EQ(layer->GetHeightMap(), nullptr);
    EXPECT_NE(layer->GetMesh(), nullptr);
    EXPECT_NE(layer->GetBitmap(), nullptr) << "a list without a bitmap keeps the pixels";
}

TEST(LayerProperties, LoadedLinkGroupRaisesTheCounter)
{
    CLayer source;
    source.SetLinkGroup(5000);
    IClassProperty list;
    ASSERT_TRUE(source.GetProperties(list));
    CLayer read;
    ASSERT_TRUE(read.SetProperties(list));
    // Reading group 5000 moves the shared counter past it. The check allows larger numbers,
    // because other tests may have raised the counter further.
    EXPECT_GE(CLayer().NewLinkGroup(), 5001);
}

TEST(LayerProperties, DamagedValuesAreRefused)
{
    CLayer source;
    IClassProperty list;
    ASSERT_TRUE(source.GetProperties(list));
    // 250 is beyond the opacity range of 0 to 100, which makes the whole read fail.
    list.SetValue("Opacity", CVariant(250));
    CLayer read;
    EXPECT_FALSE(read.SetProperties(list));

    // The opacity is made valid again, so that the read can succeed despite the two odd entries
    // set next.
    list.SetValue("Opacity", CVariant(50));
    list.SetValue("BlendMode", CVariant("NoSuchMode"));
    list.AddChild("Mask")->WriteObject(CPath());
    ASSERT_TRUE(read.SetProperties(list));
    EXPECT_EQ(read.GetBlendMode(), 0) << "an unknown mode name reads as normal";
    EXPECT_EQ(read.GetMask(), nullptr) << "an object of the wrong class is dropped";
}
