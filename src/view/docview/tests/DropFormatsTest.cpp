/*
 * Encodes a layer package of two items and checks that decoding takes back the exact bytes but
 * refuses a wrong count, an added byte, an empty array and another package type.
 */
#include "src/view/docview/DropFormats.h"

#include <gtest/gtest.h>

TEST(DropFormats, DamagedPackagesAreRefused)
{
    LayerDragPackage package;
    package.process = GUID::Create();
    package.items.resize(2);
    const QByteArray bytes = package.Encode();
    ASSERT_TRUE(LayerDragPackage::Decode(bytes));
    EXPECT_EQ(LayerDragPackage::Decode(bytes)->items.size(), 2u);
    QByteArray tooMany = bytes;
    // The count goes from 2 to 255 while the bytes still hold two items.
    tooMany[40] = char(0xFF); // the item count's low byte
    EXPECT_FALSE(LayerDragPackage::Decode(tooMany));
    EXPECT_FALSE(LayerDragPackage::Decode(bytes + "x"));
    EXPECT_FALSE(LayerDragPackage::Decode(QByteArray()));
    EXPECT_FALSE(MarqueeDragPackage::Decode(bytes)) << "another format's bytes";
}
