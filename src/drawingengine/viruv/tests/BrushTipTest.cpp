/*
 * Checks how brush tips are stored, how their values are rounded and clamped, and which pixels
 * their masks hold. Tips travel between archives as byte vectors: BtStored writes one, BtLoad
 * reads one, and BtOldArchive builds the layout of an earlier schema field by field. BtSample
 * reads a mask at either depth, so 8-bit and 16-bit masks go through the same checks. Comparing
 * mask pointers tells a cached mask from a rebuilt one; this holds because the tests keep the
 * earlier mask referenced, so its address cannot be used again.
 */
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/raster/TargetClones.h"
#include "platform/schema/OCFF.h"
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/util/bitmap/LockedLTB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Writes a tip archive of an older schema by hand: the fields that schema holds, in order.
std::vector<BYTE> BtOldArchive(int schema, int value)
{
    CMemFile file;
    {
        // The inner block destroys the archive before the bytes are taken, so that everything it
        // still buffers has reached the file.
        CArchive ar(&file, CArchive::store);
        int s = schema;
        OCFF::SerializeSchema(ar, s);
        int v = value;
        for (int field = 3; field <= 30; ++field) {
            // Fields have no tags in the stream, so one written for a schema that lacks it would
            // shift all that follow. Field 6 exists from schema 13, field 30 from schema 12.
            if (field == 6 && schema < 13) continue;
            if (field == 30 && schema < 12) continue;
            if (field == 19 || field == 24 || field == 28) {
                bool flag = true;
                OCFF::Serialize(ar, flag);
            } else if (field == 25) {
                ar.WriteObject(nullptr);
            } else if (field == 5 || field == 9 || field == 12 || field == 16 || field == 18 || field == 23 ||
                       field == 29) {
                // 3 reads back as DynamicsController::Random, which the test of older archives
                // expects of the size controller.
                int controller = 3;
                OCFF::Serialize(ar, controller);
            } else {
                OCFF::Serialize(ar, v);
            }
        }
    }
    return file.Data();
}

// A bitmap that writes itself as LockedLTB's stream form holding an embedded image of bytes no
// codec reads, as a damaged item file does: it reads as a bitmap without pixels.
class BtUnreadableEmbeddedImage : public LockedLTB {
public:
    // The archive stores the class named here, so loading creates a plain LockedLTB and this class
    // is needed only for writing.
    const CRuntimeClass* GetRuntimeClass() const override { return LockedLTB::GetThisClass(); }
    void Serialize(CArchive& ar) override
    {
        // Calls the base of LockedLTB directly, to replace the image part LockedLTB would write
        // with the length and bytes below.
        LockedBitmap::Serialize(ar);
        const char bytes[] = "GIF87a, cut short";
        // sizeof counts the closing zero as well, 18 bytes in all. The length and the write must
        // use the same count, or the reader would go on at the wrong place in the stream.
        ar << LONG(sizeof bytes);
        ar.Write(bytes, sizeof bytes);
    }
};

// The tip is not const because Serialize both reads and writes. As above, the archive must be gone
// before the file's bytes are taken.
std::vector<BYTE> BtStored(VirUVBrushTip& tip)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        tip.Serialize(ar);
    }
    return file.Data();
}

// Lets whatever Serialize throws reach the caller, so a test can wrap the call in ASSERT_NO_THROW.
void BtLoad(VirUVBrushTip& tip, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    tip.Serialize(ar);
}

// Returns the raw value, so full strength is 255 at 8 bits and 65535 at 16; a comparison across
// depths has to divide the latter by 257.
unsigned BtSample(const CMemoryBitmap& dab, int x, int y)
{
    const BYTE* p = dab.GetBits(CPoint(x, y));
    if (dab.GetBitsPerPixel() == 8) return *p;
    std::uint16_t v;
    // Copied bytewise, since a BYTE pointer promises no alignment for a 16-bit read.
    std::memcpy(&v, p, 2);
    return v;
}

} // namespace

TEST(BrushTip, DefaultsRoundingAndControllers)
{
    VirUVBrushTip tip;
    EXPECT_EQ(tip.m_Spacing, 1);
    EXPECT_EQ(tip.m_DabCount, 1);
    EXPECT_EQ(tip.m_Roundness, 100);
    tip.m_Spacing = 25;
    tip.SetDiameter(10);
    EXPECT_DOUBLE_EQ(tip.GetSpacing(), 2.5);
    // Halves go up, towards positive infinity: 2.5 becomes 3 but -2.5 becomes -2, while -2.7 still
    // goes to the nearer -3.
    for (const auto& [value, stored] : {std::pair{2.5, 3}, {-2.5, -2}, {-2.7, -3}}) {
        tip.SetDiameter(value);
        EXPECT_EQ(tip.m_Diameter, stored) << value;
    }
    tip.SetController(VirUVBrushTip::OpacityQuantity, DynamicsController::Fade);
    // 7 names no quantity: setting it changes nothing, and asking for it gives None.
    tip.SetController(7, DynamicsController::Random);
    EXPECT_EQ(tip.m_OpacityController, DynamicsController::Fade);
    EXPECT_EQ(tip.GetController(7), DynamicsController::None);
}

TEST(BrushTip, OlderArchivesRestoreWhatTheyHold)
{
    for (const int schema : {10, 12, 15}) {
        const std::vector<BYTE> bytes = BtOldArchive(schema, 7);
        VirUVBrushTip tip;
        // Values the archive does not hold, so that a field left alone by an older schema can be
        // told from one that was read.
        tip.m_SizeFade = 99;
        tip.m_WetEdges = false;
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        if (schema == 15) {
            // The two flag bytes of schema 15 follow the opacity fade.
            std::vector<BYTE> full = bytes;
            // The wet edges and airbrush flags, which BtOldArchive does not write.
            full.push_back(1);
            full.push_back(1);
            CMemFile fullFile(full);
            CArchive fullArchive(&fullFile, CArchive::load);
            tip.Serialize(fullArchive);
            EXPECT_EQ(tip.m_SizeFade, 7);
            EXPECT_TRUE(tip.m_WetEdges);
            EXPECT_TRUE(tip.m_Airbrush);
            continue;
        }
        tip.Serialize(ar);
        EXPECT_EQ(tip.m_Spacing, 7) << schema;
        if (schema == 10) {
            // At schema 10 the diameter comes back as 0, although the spacing is read as 7.
            EXPECT_EQ(tip.m_Diameter, 0);
            continue;
        }
        EXPECT_EQ(tip.m_Diameter, 7);
        EXPECT_EQ(tip.m_OpacityFade, 7);
        EXPECT_EQ(tip.m_SizeController, DynamicsController::Random);
        EXPECT_TRUE(tip.m_Invert);
        EXPECT_EQ(tip.m_SizeFade, 99) << "schema 12 holds no size fade";
        EXPECT_FALSE(tip.m_WetEdges);
    }
}

TEST(BrushTip, StoredValuesThatWouldDivideByZeroOrRunAwayAreClamped)
{
    IClassProperty list;
    // The number fits in an int, so it arrives intact and it is the clamp in SetProperties that
    // brings it down.
    list.SetValue("Diameter", CVariant(2000000000));
    list.SetValue("DabCount", CVariant(2000000000));
    list.SetValue("Scale", CVariant(0));
    VirUVRoundBrushTip tip;
    tip.SetProperties(list);
    EXPECT_EQ(tip.m_Diameter, VirUVBrushTip::kMaxDiameter);
    EXPECT_EQ(tip.m_DabCount, VirUVBrushTip::kMaxDabCount);
    EXPECT_EQ(tip.m_Scale, 1);

    VirUVPictureBrushTip picture;
    IClassProperty cells;
    // No rows and an empty cell are raised to 1, so that later divisions by them stay defined.
    cells.SetValue("Rows", CVariant(0));
    cells.SetValue("Size", CVariant(CSize(0, 0)));
    picture.SetProperties(cells);
    EXPECT_EQ(picture.m_Rows, 1);
    EXPECT_EQ(picture.m_CellSize, CSize(1, 1));
}

TEST(BrushTip, PropertiesRoundTripAndDefaultsZero)
{
    VirUVRoundBrushTip tip(12, 40, 25);
    tip.m_ScatterController = DynamicsController::Pressure;
    tip.m_WetEdges = true;
    IClassProperty list;
    tip.GetProperties(list);
    // By default a list leaves out what is at its default: a controller of None and a missing
    // texture leave no entry.
    EXPECT_FALSE(list.HasValue("SizeController"));
    EXPECT_EQ(list.GetChild("TextureBitmap"), nullptr);
    VirUVRoundBrushTip read;
    read.SetProperties(list);
    EXPECT_EQ(read.m_Diameter, 12);
    EXPECT_EQ(read.m_Hardness, 40);
    EXPECT_EQ(read.m_ScatterController, DynamicsController::Pressure);
    EXPECT_TRUE(read.m_WetEdges);

    IClassProperty every;
    // With defaults written, the None controller appears by name and the texture gets a child even
    // though the tip has none.
    every.SetWritesDefaults(true);
    tip.GetProperties(every);
    std::string name;
    EXPECT_TRUE(GetPropString(every, "SizeController", name));
    EXPECT_EQ(name, "None");
    EXPECT_NE(every.GetChild("TextureBitmap"), nullptr);

    IClassProperty empty;
    // Properties missing from the list now go to zero, not to the values of a new tip: the
    // roundness becomes 0 and not 100, the dab count 0 and not 1.
    empty.SetResetsMissing(true);
    read.SetProperties(empty);
    EXPECT_EQ(read.m_Roundness, 0);
    EXPECT_EQ(read.m_DabCount, 0);
    EXPECT_EQ(read.m_Depth, 0);
    EXPECT_EQ(read.m_ScatterController, DynamicsController::None);
}

TEST(BrushTip, TextureMaskFollowsDepthAndInvertAndCopiesOwnIt)
{
    Kernel::CPtr<CMemoryBitmap> texture(new CMemoryBitmap);
    ASSERT_TRUE(texture->CreateBitmap(2, 1, 32, Kernel::ColourOrder::BGR, 0, true, 0));
    texture->Clear(0xFFFFFFFF);
    VirUVBrushTip tip;
    tip.SetTexture(texture.get());
    EXPECT_EQ(tip.GetTextureMask()->GetBits(CPoint(0, 0))[0], 253); // (76 + 150 + 28) x 255 >> 8
    tip.SetTextureInvert(true);
    // Inverting gives 255 - 253 = 2.
    EXPECT_EQ(tip.GetTextureMask()->GetBits(CPoint(0, 0))[0], 2);
    tip.SetTextureDepth(0);
    // At depth 0 the mask is 255 whatever the texture and the invert flag say, so the texture
    // takes nothing from the dab.
    EXPECT_EQ(tip.GetTextureMask()->GetBits(CPoint(0, 0))[0], 255);
    VirUVBrushTip copy;
    copy.Copy(tip);
    EXPECT_EQ(copy.GetTexture(), tip.GetTexture());
    // The copy shares the texture but has a mask of its own, because the mask depends on each
    // tip's depth and invert settings.
    EXPECT_NE(copy.GetTextureMask(), tip.GetTextureMask());
}

TEST(RoundBrushTip, MasksFollowTheExactDiameterAndHardness)
{
    VirUVRoundBrushTip tip(10.4, 0, 25);
    EXPECT_EQ(tip.m_Diameter, 10);
    EXPECT_EQ(tip.GetSize(), CSize(10, 10));
    const auto soft = tip.GetDabBitmap(8);
    ASSERT_TRUE(soft);
    // The mask goes by the exact 10.4, rounded up to 11 so the rim fits, while m_Diameter and
    // GetSize use the rounded 10.
    EXPECT_EQ(soft->GetSize(), CSize(11, 11));
    EXPECT_EQ(tip.GetDabBitmap(8), soft) << "the mask is cached";
    tip.SetDiameter(10.4005);
    EXPECT_EQ(tip.GetDabBitmap(8), soft) << "a change of 0.001 or less keeps it";

    // Hardness 0: full at the centre, falling smoothly to almost nothing at the rim.
    VirUVRoundBrushTip centred(11, 0, 25);
    const auto falloff = centred.GetDabBitmap(8);
    // An odd size of 11 puts a pixel right on the centre, where the falloff is at its full 255.
    EXPECT_EQ(BtSample(*falloff, 5, 5), 255u);
    EXPECT_GT(BtSample(*falloff, 3, 5), BtSample(*falloff, 1, 5));
    EXPECT_LE(BtSample(*falloff, 0, 5), 3u);

    for (const int bits : {8, 16}) {
        VirUVRoundBrushTip hard(9, 100, 25);
        const auto dab = hard.GetDabBitmap(bits);
        ASSERT_TRUE(dab);
        const unsigned full = bits == 8 ? 255 : 65535;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                const unsigned v = BtSample(*dab, x, y);
                // At hardness 100 the rim is a plain cut with no values between none and full, at
                // either depth.
                EXPECT_TRUE(v == 0 || v == full) << bits << " " << x << "," << y;
            }
        EXPECT_EQ(BtSample(*dab, 4, 4), full);
        EXPECT_EQ(BtSample(*dab, 0, 0), 0u);
    }
    VirUVRoundBrushTip flat(10, 100, 25);
    flat.SetRoundness(0);
    const auto line = flat.GetDabBitmap(8);
    EXPECT_EQ(BtSample(*line, 5, 5), 255u) << "roundness 0 keeps a minor axis of one pixel";
    EXPECT_EQ(BtSample(*line, 5, 8), 0u);
}

TEST(RoundBrushTip, RecentDiametersKeepTheirMasksUntilAnotherSettingChanges)
{
    VirUVRoundBrushTip tip(50, 50, 25);
    // The mask of the first size asked for; it has to survive the change to another diameter and
    // back.
    const auto own = tip.GetDabBitmap(8);
    tip.SetDiameter(20.25);
    const auto dab = tip.GetDabBitmap(8);
    EXPECT_EQ(dab->GetSize(), CSize(21, 21));
    tip.SetDiameter(50);
    EXPECT_EQ(tip.GetDabBitmap(8), own) << "back to the stroke's own size";
    tip.SetDiameter(20.25);
    EXPECT_EQ(tip.GetDabBitmap(8), dab);
    EXPECT_NE(tip.GetDabBitmap(16), dab) << "another depth is another mask";

    // Older diameters give way to newer ones, and come back with the same pixels.
    for (const double diameter : {21.0, 22.0, 23.0, 24.0, 50.0}) {
        tip.SetDiameter(diameter);
        tip.GetDabBitmap(8);
    }
    tip.SetDiameter(20.25);
    const auto rebuilt = tip.GetDabBitmap(8);
    // The other diameters have pushed the mask of 20.25 out. The test still holds the old one, so
    // a different pointer proves a new mask.
    EXPECT_NE(rebuilt, dab);
    // Compares whole scanlines, padding included, for the 21 rows of a mask of diameter 20.25.
    EXPECT_EQ(std::memcmp(rebuilt->GetBits(), dab->GetBits(), size_t(dab->GetBytesPerScanline()) * 21), 0);

    tip.SetHardness(80);
    const auto harder = tip.GetDabBitmap(8);
    EXPECT_NE(harder, rebuilt);
    // Pixel 16 lies about six tenths of the way from the centre to the rim, where the falloff has
    // begun at hardness 50, so a harder tip shows as a higher value.
    EXPECT_GT(BtSample(*harder, 16, 10), BtSample(*rebuilt, 16, 10));
}

// The largest difference in levels between the 8-bit masks of two diameters of one size.
int BtMaskDifference(double one, double other, int hardness)
{
    VirUVRoundBrushTip first(one, hardness, 25), second(other, hardness, 25);
    const auto a = first.GetDabBitmap(8), b = second.GetDabBitmap(8);
    // No two bytes differ by more than 255, so 256 marks masks of different sizes, which cannot be
    // compared pixel by pixel.
    if (a->GetSize() != b->GetSize()) return 256;
    int worst = 0;
    for (int y = 0; y < a->Height(); ++y)
        for (int x = 0; x < a->Width(); ++x) worst = std::max(worst, std::abs(int(BtSample(*a, x, y)) - int(BtSample(*b, x, y))));
    return worst;
}

TEST(RoundBrushTip, QuarterPixelDiametersStayWithinAnEighthOfAPixel)
{
    // Pressure-sized dabs go by quarter pixels: along a ramp, each mask differs from the exact
    // diameter's by no more than a change of an eighth of a pixel makes.
    for (const int hardness : {0, 50, 100})
        for (const double exact : {7.6, 12.38, 20.6, 33.87, 49.7}) {
            // Rounding to a quarter moves a diameter by an eighth at most: 12.38 goes to 12.5,
            // 0.12 away. The larger change of the two directions is therefore the bound.
            const int eighth = std::max(BtMaskDifference(exact, exact - 0.125, hardness),
                                        BtMaskDifference(exact, exact + 0.125, hardness));
            // Each diameter listed must stay in the same whole pixel when moved an eighth either
            // way. 20.1 would not do: 19.975 makes a mask of 20 and 20.225 one of 21.
            ASSERT_LT(eighth, 256) << exact;
            // The extra level allows for the rounding of the mask values to bytes.
            EXPECT_LE(BtMaskDifference(exact, std::round(exact * 4) / 4, hardness), eighth + 1)
                << hardness << " " << exact;
        }
}

TEST(RoundBrushTip, EightBitSoftMasksFollowTheSixteenBitFalloffOnEveryKernel)
{
    // The 8-bit rows go through a table of the falloff and run on vector kernels; the 16-bit
    // rows work the falloff out pixel by pixel. Both kernels (the one the processor picks and
    // the plain one) give the same bytes, each within 2 of the 16-bit value.
    struct PlainKernelsReset {
        // plainKernelsOnly is shared by the whole process. The destructor also runs when an ASSERT
        // leaves the test early, so later tests get the processor's kernels back.
        ~PlainKernelsReset() { plainKernelsOnly = false; }
    } reset;
    struct Shape {
        double diameter;
        int hardness, angle, roundness;
    };
    for (const Shape shape : {Shape{7.25, 0, 0, 100}, Shape{20.5, 50, 0, 100}, Shape{33.75, 99, 0, 100},
                              Shape{25, 30, 33, 40}}) {
        std::vector<unsigned> chosen;
        // The processor's kernel goes first and leaves its bytes in chosen for the plain pass to
        // compare with.
        for (const bool plain : {false, true}) {
            plainKernelsOnly = plain;
            // A new tip for each pass, since a cached mask would hide which kernel made it.
            VirUVRoundBrushTip tip(shape.diameter, shape.hardness, 25);
            tip.SetAngle(shape.angle);
            tip.SetRoundness(shape.roundness);
            const auto eight = tip.GetDabBitmap(8);
            const auto sixteen = tip.GetDabBitmap(16);
            ASSERT_TRUE(eight && sixteen);
            std::vector<unsigned> bytes;
            for (int y = 0; y < eight->Height(); ++y)
                for (int x = 0; x < eight->Width(); ++x) {
                    bytes.push_back(BtSample(*eight, x, y));
                    // 65535 / 257 = 255, which brings the 16-bit value to the 8-bit scale.
                    EXPECT_NEAR(double(bytes.back()), BtSample(*sixteen, x, y) / 257.0, 2)
                        << shape.diameter << " at " << x << "," << y;
                }
            if (plain) {
                EXPECT_EQ(bytes, chosen) << shape.diameter;
            }
            chosen = bytes;
        }
    }
}

// A texture or picture read without pixels is dropped: the tip writes a file that reads again.
TEST(PictureBrushTip, ATextureOrPictureReadWithoutPixelsIsDroppedAndTheTipWritesAgain)
{
    Kernel::CPtr<CMemoryBitmap> cells(new CMemoryBitmap);
    ASSERT_TRUE(cells->CreateBitmap(20, 10, 32, Kernel::ColourOrder::BGR, 0, true, 0));
    // One pass damages the texture and keeps a good picture, the other damages the picture and
    // sets no texture.
    for (const bool texture : {true, false}) {
        SCOPED_TRACE(texture ? "texture" : "picture");
        Kernel::CPtr<BtUnreadableEmbeddedImage> unreadable(new BtUnreadableEmbeddedImage);
        VirUVPictureBrushTip tip;
        tip.SetPicture(texture ? static_cast<LockedBitmap*>(cells.get()) : unreadable.get(), 1, 2);
        if (texture) tip.SetTexture(unreadable.get());
        VirUVPictureBrushTip loaded;
        ASSERT_NO_THROW(BtLoad(loaded, BtStored(tip)));
        EXPECT_EQ(loaded.GetTexture(), nullptr);
        EXPECT_EQ(loaded.GetPicture() != nullptr, texture);
        VirUVPictureBrushTip again;
        // Stores the tip that has dropped its image, to show that nothing left behind by the drop
        // spoils the next file.
        ASSERT_NO_THROW(BtLoad(again, BtStored(loaded)));
        EXPECT_EQ(again.GetPicture() != nullptr, texture);
        EXPECT_EQ(again.m_Columns, loaded.m_Columns);
    }
}

// One image without pixels as texture and picture: the stream names it again for the picture
// after the tip dropped it as texture, and that reference must still find it (sanitizer builds
// catch the freed object).
TEST(PictureBrushTip, APictureNamingTheDroppedTextureAgainReadsAsNone)
{
    Kernel::CPtr<BtUnreadableEmbeddedImage> unreadable(new BtUnreadableEmbeddedImage);
    VirUVPictureBrushTip tip;
    tip.SetPicture(unreadable.get(), 1, 1);
    tip.SetTexture(unreadable.get());
    VirUVPictureBrushTip loaded;
    ASSERT_NO_THROW(BtLoad(loaded, BtStored(tip)));
    EXPECT_EQ(loaded.GetTexture(), nullptr);
    EXPECT_EQ(loaded.GetPicture(), nullptr);
}

TEST(PictureBrushTip, CellsAndPaintedSizes)
{
    Kernel::CPtr<CMemoryBitmap> picture(new CMemoryBitmap);
    ASSERT_TRUE(picture->CreateBitmap(300, 200, 32, Kernel::ColourOrder::BGR, 0, true, 0));
    VirUVPictureBrushTip tip;
    tip.SetPicture(picture.get(), 2, 3);
    // 300 x 200 in 2 rows and 3 columns gives cells of 100 x 100, and the diameter follows the
    // cell size.
    EXPECT_EQ(tip.m_CellSize, CSize(100, 100));
    EXPECT_EQ(tip.GetDiameter(), 100);
    EXPECT_EQ(tip.m_Spacing, 1);
    // Cells count from 0 along the rows: 4 is 3 + 1, the second row and second column.
    EXPECT_EQ(tip.GetCellRect(4), CRect(100, 100, 200, 200));
    struct Case {
        CSize cell;
        int display;
        CSize painted;
    };
    // The longer side takes the display size and the other keeps the proportion: 40 x 20 at 100
    // becomes 100 x 50. For 1 x 400 the width would be 0.25 and is raised to 1.
    for (const Case& c : {Case{{40, 20}, 100, {100, 50}}, Case{{20, 40}, 100, {50, 100}}, Case{{1, 400}, 100, {1, 100}}}) {
        tip.m_CellSize = c.cell;
        tip.SetDiameter(c.display);
        EXPECT_EQ(tip.GetSize(), c.painted) << c.cell;
    }
    // Loading resets the display size to the longer cell side.
    tip.m_CellSize = CSize(100, 100);
    // 30 differs from the cell's 100, so the diameter read back shows that the display size does
    // not survive the file.
    tip.SetDiameter(30);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        tip.Serialize(ar);
    }
    // The same file is read again, so it has to be rewound, after the block above has closed the
    // writing archive.
    file.Seek(0, CFile::begin);
    CArchive ar(&file, CArchive::load);
    VirUVPictureBrushTip loaded;
    loaded.Serialize(ar);
    EXPECT_EQ(loaded.GetDiameter(), 100);
    ASSERT_NE(loaded.GetPicture(), nullptr);
    EXPECT_EQ(loaded.GetPicture()->Width(), 300);
}
