// One table over every kind the factory holds: defaults, copies and both stored forms follow
// each class's schema, read values are clamped, and every kind runs on small bitmaps of every
// format it accepts.
#include "src/filters/FilterFactory.h"

#include "platform/afx/File.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/OwnParams.h"
#include "platform/raster/filters/SpatialParams.h"
#include "platform/schema/OCFF.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<BYTE> Stored(CFilterParams& params)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        params.Serialize(ar);
    }
    return file.Detach();
}

void Load(const std::vector<BYTE>& bytes, CFilterParams& params)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    params.Serialize(ar);
}

// Gives every named field a value drawn from a little beyond its range, so that clamping is
// exercised too.
void Randomise(CFilterParams& params, std::mt19937& random)
{
    IClassProperty list;
    for (const FilterFieldInfo& field : params.GetFields()) {
        if (!field.name) continue;
        const bool ranged = field.low <= field.high;
        const double low = ranged ? field.low : -1000, high = ranged ? field.high : 1000;
        const double span = high - low;
        std::uniform_real_distribution<double> pick(low - span / 4 - 1, high + span / 4 + 1);
        switch (field.kind) {
        case FilterFieldInfo::Flag: list.SetValue(field.name, CVariant(random() % 2 == 0)); break;
        case FilterFieldInfo::Integer: list.SetValue(field.name, CVariant(int(pick(random)))); break;
        case FilterFieldInfo::Colour: list.SetValue(field.name, CVariant(unsigned(random() & 0xFFFFFF))); break;
        case FilterFieldInfo::Real: list.SetValue(field.name, CVariant(pick(random))); break;
        case FilterFieldInfo::Text: break;
        case FilterFieldInfo::Map: break;
        }
    }
    ASSERT_TRUE(params.SetProperties(list)) << params.GetType();
}

} // namespace

TEST(FilterParamsSchema, EveryKindStartsAtItsSchemaDefaultsAndRoundTripsItsStoredForms)
{
    std::mt19937 random(41);
    for (const FilterFactoryEntry& entry : GetFilterFactory().GetEntries()) {
        const int type = entry.prototype->GetType();
        SCOPED_TRACE(type);
        auto params = entry.prototype->Clone();

        // A fresh object holds every default: its property form is empty.
        IClassProperty fresh;
        ASSERT_TRUE(params->GetProperties(fresh));
        EXPECT_TRUE(fresh.Values().empty());

        Randomise(*params, random);
        for (const FilterFieldInfo& field : params->GetFields()) {
            if (!field.name || field.low > field.high) continue;
            CVariant value;
            IClassProperty list;
            params->GetProperties(list);
            if (!list.GetValue(field.name, value)) continue;
            const double v = *value.AsDouble();
            EXPECT_GE(v, field.low) << field.name;
            EXPECT_LE(v, field.high) << field.name;
        }

        const auto clone = params->Clone();
        EXPECT_TRUE(*clone == *params);
        EXPECT_EQ(clone->GetType(), type);

        auto loaded = entry.prototype->Clone();
        Load(Stored(*params), *loaded);
        EXPECT_TRUE(*loaded == *params);

        IClassProperty list;
        ASSERT_TRUE(params->GetProperties(list));
        auto fromProperties = entry.prototype->Clone();
        ASSERT_TRUE(fromProperties->SetProperties(list));
        EXPECT_TRUE(*fromProperties == *params);

        auto assigned = entry.prototype->Clone();
        ASSERT_TRUE(assigned->Assign(*params));
        EXPECT_TRUE(*assigned == *params);

        params->Reset();
        EXPECT_TRUE(*params == *entry.prototype);
    }
}

TEST(FilterParamsSchema, ValuesOutOfRangeInAFileAreClamped)
{
    CGaussianBlurParams blur;
    blur.m_radius = 9999;
    CAddNoiseParams noise;
    noise.m_amount = -7;
    noise.m_channel = 12;

    CGaussianBlurParams blurBack;
    Load(Stored(blur), blurBack);
    EXPECT_EQ(blurBack.m_radius, 250.0);
    CAddNoiseParams noiseBack;
    Load(Stored(noise), noiseBack);
    EXPECT_EQ(noiseBack.m_amount, 0);
    // The last channel is CMYK's fourth.
    EXPECT_EQ(noiseBack.m_channel, 4);
}

TEST(FilterParamsSchema, TheOwnClassesKeepTheirArchiveForms)
{
    // Find Edges: schema word, the base's flag, the direction as 32 bits.
    CFindEdgesParams edges(1);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        int schema = 10, direction = 1;
        bool muted = false;
        OCFF::SerializeSchema(ar, schema);
        OCFF::Serialize(ar, muted);
        OCFF::SerializeAsDWord(ar, direction);
    }
    EXPECT_EQ(Stored(edges), file.Detach());
    EXPECT_EQ(edges.GetType(), 46);
    EXPECT_EQ(CFindEdgesParams(0).GetType(), 45);

    // Calculations keep nothing of their own: reloaded, they are default.
    CCalculationsFilterParams calculations;
    calculations.m_opacity = 40;
    calculations.m_targetChannel = 2;
    CCalculationsFilterParams calculationsBack;
    Load(Stored(calculations), calculationsBack);
    EXPECT_EQ(calculationsBack.GetType(), 88);
    EXPECT_TRUE(calculationsBack == CCalculationsFilterParams());

    // The custom kernel survives a round trip; an archive of schema 10 (before the kernel was
    // stored) reads the start kernel, and the flag starts false either way.
    CCustomParams custom;
    custom.m_kernel.weights[0] = 9;
    custom.m_kernel.divisor = 23;
    custom.m_kernel.offset = -4;
    CCustomParams customBack;
    customBack.m_kernel.weights[4] = 3;
    Load(Stored(custom), customBack);
    EXPECT_TRUE(SameKernel(customBack.m_kernel, custom.m_kernel));
    EXPECT_FALSE(customBack.GetFilterFlag());
    CMemFile schema10;
    {
        CArchive ar(&schema10, CArchive::store);
        int schema = 10;
        bool muted = false;
        OCFF::SerializeSchema(ar, schema);
        OCFF::Serialize(ar, muted);
    }
    Load(schema10.Detach(), customBack);
    EXPECT_TRUE(SameKernel(customBack.m_kernel, CustomStartKernel()));

    // A shear stored before it had a direction keeps its fields and curve and moves rows.
    CShearParams oldShear;
    oldShear.m_undefinedAreas = 2;
    oldShear.m_curve.AddKnot(0.3, 0.8);
    CMemFile shear10;
    {
        CArchive ar(&shear10, CArchive::store);
        int schema = 10;
        bool muted = false;
        OCFF::SerializeSchema(ar, schema);
        OCFF::Serialize(ar, muted);
        OCFF::Serialize(ar, oldShear.m_undefinedAreas);
        oldShear.m_curve.Serialize(ar);
    }
    CShearParams shearBack;
    shearBack.m_direction = 1;
    Load(shear10.Detach(), shearBack);
    EXPECT_EQ(shearBack.m_direction, 0);
    EXPECT_EQ(shearBack.m_undefinedAreas, 2);
    EXPECT_TRUE(shearBack.m_curve == oldShear.m_curve);

    // A 7 by 7 kernel, as the dialog makes, is copied, compared and stored whole.
    CCustomParams wide;
    wide.m_kernel = CSpatialFilterKernel::OfSize(7);
    wide.m_kernel.weights[0] = 5;         // a corner, outside the centre
    wide.m_kernel.weights[2 * 7 + 2] = 4; // the centre's top left
    CCustomParams copy;
    EXPECT_TRUE(copy.Assign(wide));
    EXPECT_TRUE(SameKernel(copy.m_kernel, wide.m_kernel));
    copy.m_kernel.weights[0] = 6;
    EXPECT_FALSE(copy == wide);
    Load(Stored(wide), customBack);
    EXPECT_TRUE(SameKernel(customBack.m_kernel, wide.m_kernel));
    // The side sits just before the 49 weights at the archive's end.
    std::vector<BYTE> tooWide = Stored(wide);
    const int huge = 99;
    ASSERT_GE(tooWide.size(), 50 * sizeof(int));
    std::copy_n(reinterpret_cast<const BYTE*>(&huge), sizeof huge, tooWide.end() - 50 * sizeof(int));
    EXPECT_THROW(Load(tooWide, customBack), CArchiveException) << "a side beyond the limit";

    // Clones keep the base's part: a muted blur stays muted (and renders nothing).
    std::unique_ptr<CFilterParams> blurs[] = {std::make_unique<CBlurParams>(), std::make_unique<CBlurMoreParams>()};
    for (const auto& muted : blurs) {
        muted->SetMuted(true, true);
        const auto clone = muted->Clone();
        EXPECT_TRUE(clone->IsMuted());
        EXPECT_EQ(clone->CreateFilter(), nullptr);
    }
    EXPECT_TRUE(CFindEdgesParams(1).Clone()->GetType() == 46);

    CSolidColourParams colour(0x80112233);
    CSolidColourParams colourBack;
    Load(Stored(colour), colourBack);
    EXPECT_EQ(colourBack.m_colour, 0x80112233u);
}

// A fixed-seed walk: every kind, with random values, applied to 17 x 13 bitmaps in every
// format it accepts. Kinds without a filter of their own make none.
TEST(FilterParamsSchema, EveryKindAppliesToSmallBitmapsOfItsFormats)
{
    struct Format {
        int mode, bits, bitsPerPixel, order;
    } formats[] = {{0, 8, 32, Kernel::ColourOrder::BGR},
                   {0, 16, 64, Kernel::ColourOrder::BGR},
                   {3, 8, 8, Kernel::ColourOrder::Grey},
                   {3, 16, 16, Kernel::ColourOrder::Grey},
                   {1, 8, 40, Kernel::ColourOrder::CMYK}};
    std::mt19937 random(1041);
    const CFilterFactory& factory = GetFilterFactory();
    int applied = 0;
    for (const FilterFactoryEntry& entry : factory.GetEntries()) {
        const int type = entry.prototype->GetType();
        for (const Format& format : formats) {
            if (!factory.SupportsFormat(type, format.mode, format.bits)) continue;
            SCOPED_TRACE(::testing::Message() << type << " at " << format.bitsPerPixel);
            auto params = entry.prototype->Clone();
            Randomise(*params, random);
            const auto filter = params->CreateFilter();
            if (!filter) continue;
            CRasterMemoryBitmap bitmap;
            ASSERT_TRUE(bitmap.Create(17, 13, format.bitsPerPixel, format.order, 0));
            BYTE* bits = bitmap.GetBits();
            for (int i = 0; i < bitmap.GetBytesPerScanline() * 13; ++i) bits[i] = BYTE(random());
            FilterParamBlock block;
            block.output = &bitmap;
            EXPECT_EQ(filter->Apply(block), CEffectFilter::kDone);
            ++applied;
        }
    }
    EXPECT_GT(applied, 20);
}

TEST(FilterParamsSchema, APageCurlStoredBeforeItsShadingSwitchReadsWithLegacyShading)
{
    CMemFile older;
    {
        CArchive ar(&older, CArchive::store);
        int schema = 10, horizontal = 40, vertical = 60, radius1 = 30, radius2 = 10, corner = 2;
        bool muted = false, taper = true;
        DWORD colour = 0x336699;
        OCFF::SerializeSchema(ar, schema);
        OCFF::Serialize(ar, muted);
        for (int* value : {&horizontal, &vertical, &radius1, &radius2, &corner}) OCFF::Serialize(ar, *value);
        OCFF::Serialize(ar, taper);
        OCFF::Serialize(ar, colour);
    }
    CPageCurlParams read;
    read.SetLegacyShading(false);
    Load(older.Detach(), read);
    EXPECT_TRUE(read.IsLegacyShading());
    EXPECT_EQ(read.m_curlOrigin, 2);
    EXPECT_EQ(read.m_colour, 0x336699u);

    // Switched off, it stays off through the archive and the property list.
    read.SetLegacyShading(false);
    CPageCurlParams archived, listed;
    Load(Stored(read), archived);
    EXPECT_FALSE(archived.IsLegacyShading());
    IClassProperty list;
    ASSERT_TRUE(read.GetProperties(list));
    ASSERT_TRUE(listed.SetProperties(list));
    EXPECT_FALSE(listed.IsLegacyShading());
}
