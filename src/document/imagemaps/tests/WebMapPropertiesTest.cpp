// The property-list forms of hotspots, slice lines and slice cells, read back through the
// XML text the native format stores.
#include "platform/kernel/PropertyXml.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/document/imagemaps/ImageSlices.h"

#include <gtest/gtest.h>

namespace {

// The handler's properties written into a tree (every value when asked), as XML and back.
std::unique_ptr<IClassProperty> ThroughXml(const IPropHandler& handler, bool everyValue = false)
{
    // The result is parsed anew from the text, so a value that the XML loses or alters shows up in
    // the caller's checks.
    IClassProperty list;
    list.SetWritesDefaults(everyValue);
    EXPECT_TRUE(list.WriteObject(handler));
    return PropertyTreeFromXml(PropertyTreeToXml(list));
}

CArrayPoint Points(std::initializer_list<CPoint> points)
{
    CArrayPoint list;
    for (const CPoint point : points) list.Add(point);
    return list;
}

// A failed ASSERT leaves only this helper; the calling test goes on with its next step.
void ExpectSameHotspot(const CImageMap& read, const CImageMap& written)
{
    EXPECT_EQ(read.GetUrl(), written.GetUrl());
    EXPECT_EQ(read.GetAltText(), written.GetAltText());
    EXPECT_EQ(read.GetShape(), written.GetShape());
    EXPECT_EQ(read.GetRect(), written.GetRect());
    // Both must have points or both must lack them before either pointer is followed, and the
    // sizes must agree before the points are compared by index.
    ASSERT_EQ(read.GetPoints() != nullptr, written.GetPoints() != nullptr);
    if (!written.GetPoints()) return;
    ASSERT_EQ(read.GetPoints()->GetSize(), written.GetPoints()->GetSize());
    for (int i = 0; i < written.GetPoints()->GetSize(); ++i) EXPECT_EQ((*read.GetPoints())[i], (*written.GetPoints())[i]);
}

} // namespace

TEST(WebMapProperties, HotspotsRoundTripWithAndWithoutPointsAndEveryValue)
{
    CImageMap ellipse(CImageMap::Ellipse, CRect(2, 3, 12, 33), nullptr);
    // The characters &, < and > have a meaning in XML, so the address comes back intact only if
    // they are escaped.
    ellipse.SetUrl("https://example.org/a?b=1&c=<2>");
    const CArrayPoint triangle = Points({{1, 1}, {9, 1}, {5, 8}, {1, 1}});
    CImageMap polygon(CImageMap::Polygon, CRect(), &triangle);
    polygon.SetAltText("Triangle");
    for (const bool everyValue : {false, true})
        for (const CImageMap* written : {&ellipse, &polygon}) {
            const auto tree = ThroughXml(*written, everyValue);
            ASSERT_NE(tree, nullptr);
            // Empty texts are left out unless every value is asked for.
            EXPECT_EQ(tree->HasValue(written == &ellipse ? "altText" : "Url"), everyValue);
            // With every value asked for, the ellipse writes a "Points" child too, yet the
            // comparison below still expects it to come back without points.
            EXPECT_EQ(tree->GetChild("Points") != nullptr, everyValue || written == &polygon);
            const std::unique_ptr<CImageMap> read = tree->ReadObjectOf<CImageMap>();
            ASSERT_NE(read, nullptr);
            ExpectSameHotspot(*read, *written);
        }
}

TEST(WebMapProperties, AbsentHotspotValuesStayOrResetAndOnlyAPointListReplacesThePoints)
{
    const CArrayPoint line = Points({{0, 0}, {4, 4}});
    for (const bool resets : {false, true}) {
        CImageMap map(CImageMap::Polygon, CRect(), &line);
        map.SetUrl("u");
        IClassProperty list;
        list.SetResetsMissing(resets);
        // The child is there but holds an object of another class, so it must not replace the
        // points, whether or not the reader resets missing values.
        list.AddChild("Points")->WriteObject(CImageSlice());
        ASSERT_TRUE(map.SetProperties(list));
        EXPECT_EQ(map.GetUrl(), resets ? "" : "u");
        EXPECT_EQ(map.GetShape(), resets ? CImageMap::Rectangle : CImageMap::Polygon);
        // The hotspot was made with an empty rectangle; (0, 0, 4, 4) is the box around its two
        // points. A reset empties the rectangle although the points remain.
        EXPECT_EQ(map.GetRect(), resets ? CRect() : CRect(0, 0, 4, 4));
        ASSERT_NE(map.GetPoints(), nullptr);
        EXPECT_EQ(map.GetPoints()->GetSize(), 2);
    }
}

TEST(WebMapProperties, TheHotspotListTakesItsHotspotsInOrderAndReportsAnItemOfAnotherClass)
{
    CImageMapList list;
    // AddImageMap takes ownership and answers the stored hotspot, so its URL can still be set
    // afterwards.
    for (const char* url : {"first", "second"}) list.AddImageMap(std::make_unique<CImageMap>(0, CRect(0, 0, 5, 5), nullptr))->SetUrl(url);
    const auto tree = ThroughXml(list);
    ASSERT_NE(tree, nullptr);
    CImageMapList read;
    // This hotspot is there to be replaced: a reader that only appended would end up with three.
    read.AddImageMap(std::make_unique<CImageMap>());
    ASSERT_TRUE(read.SetProperties(*tree));
    ASSERT_EQ(read.GetImageMapCount(), 2);
    EXPECT_EQ(read.GetImageMap(0)->GetUrl(), "first");
    EXPECT_EQ(read.GetImageMap(1)->GetUrl(), "second");

    // The third item holds a slice cell, so reading must report failure and still take the two
    // hotspots before it.
    tree->GetChild("Maps")->AddChild(IClassProperty::ITEM_TAG)->WriteObject(CImageSlice());
    EXPECT_FALSE(read.SetProperties(*tree));
    EXPECT_EQ(read.GetImageMapCount(), 2);
    // Without "Maps" the list is empty.
    IClassProperty empty;
    // A missing list is not an error, so the result is true although the two hotspots read before
    // are dropped.
    EXPECT_TRUE(read.SetProperties(empty));
    EXPECT_EQ(read.GetImageMapCount(), 0);
}

TEST(WebMapProperties, SliceLinesWriteTheirListOnlyWithPositionsAndReadItSorted)
{
    CSlices none(true);
    EXPECT_EQ(ThroughXml(none)->GetChild("Slices"), nullptr);
    EXPECT_NE(ThroughXml(none, true)->GetChild("Slices"), nullptr);

    CSlices lines(true);
    // The positions are set out of order on purpose, directly and without the grid's sorting, so
    // that the order 10, 40 can only come from the reading side.
    lines.Positions() = {40, 10};
    lines.SetRect(CRect(0, 0, 50, 60));
    const std::unique_ptr<CSlices> read = ThroughXml(lines)->ReadObjectOf<CSlices>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Positions(), (std::vector<std::int32_t>{10, 40}));
    EXPECT_TRUE(read->IsVertical());
    EXPECT_EQ(read->GetRect(), CRect(0, 0, 50, 60));

    // Without "Rect" the rectangle stays, or empties when the reader resets.
    for (const bool resets : {false, true}) {
        // The list read here is empty, so what happens to the rectangle depends on the reset
        // setting alone.
        CSlices target(false);
        target.SetRect(CRect(1, 2, 3, 4));
        IClassProperty list;
        list.SetResetsMissing(resets);
        ASSERT_TRUE(target.SetProperties(list));
        EXPECT_EQ(target.GetRect(), resets ? CRect(0, 0, 0, 0) : CRect(1, 2, 3, 4));
    }
}

TEST(WebMapProperties, TheCellMatrixRoundTripsRowByRowAndKeepsTheRowsItCanRead)
{
    CImageSliceMatrix matrix(2, 3);
    matrix.GetSlice(0, 1)->url = "https://example.org/";
    matrix.GetSlice(1, 2)->altText = "Bottom right";
    const auto tree = ThroughXml(matrix);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->GetChild("SliceArray")->GetItems().size(), 2u);
    // The cells lie one level deeper: each row item has its own "Slices" child, with an item for
    // each of the three columns, empty cells included.
    EXPECT_EQ(tree->GetChild("SliceArray")->GetItems()[0]->GetChild("Slices")->GetItems().size(), 3u);
    CImageSliceMatrix read;
    ASSERT_TRUE(read.SetProperties(*tree));
    EXPECT_TRUE(read == matrix);

    // A single cell where a row is expected makes the read fail, but the two proper rows are still
    // taken, so the matrix equals the original.
    tree->GetChild("SliceArray")->AddChild(IClassProperty::ITEM_TAG)->WriteObject(CImageSlice());
    EXPECT_FALSE(read.SetProperties(*tree));
    EXPECT_TRUE(read == matrix);
    // Without rows and without defaults asked for, not even an empty child is written.
    EXPECT_EQ(ThroughXml(CImageSliceMatrix(0, 0))->GetChild("SliceArray"), nullptr);
}
