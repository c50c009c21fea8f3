// The adjustment objects of older documents: their defaults, names, stored form and the
// parameter objects they turn into.
#include "platform/afx/Archive.h"
#include "platform/common/ResString.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/document/layer/LegacyAdjustmentFilters.h"
#include "src/util/KArray.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using LegacyWrite = std::function<void(CArchive&)>;

// The archive lives in an inner block so that it is closed, and its buffer written out, before
// Detach takes the bytes from the file.
std::vector<BYTE> LegacyStored(const LegacyWrite& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    return file.Detach();
}

// The class recorded in the bytes decides which object is made, so callers needn't name it. The
// caller owns the result; damaged input leaves as an exception from the read, before anything is
// returned.
std::unique_ptr<CAdjustmentFilter> LegacyRead(std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    CAdjustmentFilter* read = nullptr;
    ar >> read;
    return std::unique_ptr<CAdjustmentFilter>(read);
}

// Starts from default parameters, so a case spells out just the fields that should differ and the
// comparison still covers the defaults of the others. P has to be named in the call, since it
// can't be deduced from a lambda.
template <class P>
std::unique_ptr<CFilterParams> Made(const std::function<void(P&)>& set)
{
    auto params = std::make_unique<P>();
    set(*params);
    return params;
}

// One class of the family: its name, a change of its values, and the parameters it makes before
// and after that change.
struct LegacyCase {
    const CRuntimeClass* cls;
    // The string id under which the test installs the name before it asks the filter for it.
    UINT nameId;
    const char* name;
    // Changes the filter in place, between the check of its defaults and the round trip through an
    // archive.
    std::function<void(CAdjustmentFilter&)> change;
    // Called with false for the fresh filter and with true for the one read back; it builds new
    // parameters at each call.
    std::function<std::unique_ptr<CFilterParams>(bool changed)> expected;
};

// Lets setters for different classes share one signature in the table. The cast is to a reference,
// so a row that pairs a class with the wrong setter throws std::bad_cast instead of writing into a
// foreign object.
template <class F>
std::function<void(CAdjustmentFilter&)> Change(std::function<void(F&)> set)
{
    return [set](CAdjustmentFilter& filter) { set(dynamic_cast<F&>(filter)); };
}

std::vector<LegacyCase> LegacyCases()
{
    // The rows change values away from the defaults, so a field lost in the archive shows up as a
    // difference. The invert row has nothing to change and expects the same parameters both times.
    return {
        {RUNTIME_CLASS(CHueSaturationFilter), 630, "Hue/Saturation/Lightness",
         Change<CHueSaturationFilter>([](CHueSaturationFilter& f) {
             // The three arrays are changed at different indices, 0, 3 and 6, so that mixed-up
             // arrays or a shifted index can't go unnoticed.
             f.m_hue[0] = -20;
             f.m_saturation[3] = 40;
             f.m_lightness[6] = -5;
             f.m_limits[2] = {10, 20, 30, 40};
             f.m_flag = true;
             // These three values are expected as the colourize hue, saturation and lightness,
             // apart from the per-range arrays above.
             f.m_values = {200, 60, -10};
         }),
         [](bool changed) {
             return Made<CHSLParams>([&](CHSLParams& p) {
                 if (!changed) return;
                 p.m_hue[0] = -20;
                 p.m_saturation[3] = 40;
                 p.m_lightness[6] = -5;
                 p.m_bounds[2] = {10, 20, 30, 40};
                 p.m_colourize = true;
                 p.m_colourizeHue = 200;
                 p.m_colourizeSaturation = 60;
                 p.m_colourizeLightness = -10;
             });
         }},
        {RUNTIME_CLASS(CBrightnessContrastFilter), 629, "Brightness/Contrast",
         Change<CBrightnessContrastFilter>([](CBrightnessContrastFilter& f) {
             f.m_brightness = 30;
             f.m_contrast = -12;
         }),
         [](bool changed) {
             return Made<CBrightnessContrastParams>([&](CBrightnessContrastParams& p) {
                 p.m_brightness = changed ? 30 : 0;
                 p.m_contrast = changed ? -12 : 0;
                 // Set in both states: the older filter has to turn into the non-modern variant
                 // whether or not its values were changed.
                 p.m_modern = false;
             });
         }},
        {RUNTIME_CLASS(CChannelMixerFilter), 625, "Channel Mixer",
         Change<CChannelMixerFilter>([](CChannelMixerFilter& f) {
             f.m_flag = true;
             f.m_matrix[1] = {10, 20, 30, 40};
         }),
         [](bool changed) {
             return Made<CChannelMixerParams>([&](CChannelMixerParams& p) {
                 p.m_monochrome = changed;
                 // A parameter row has five entries but the older matrix row has four. The right
                 // side is built before the assignment, so the fifth entry keeps its default and
                 // row 1 becomes 10, 20, 30, 40 and that default.
                 if (changed) p.m_values[1] = {10, 20, 30, 40, p.m_values[1][4]};
             });
         }},
        {RUNTIME_CLASS(CColourBalanceFilter), 628, "Colour Balance",
         Change<CColourBalanceFilter>([](CColourBalanceFilter& f) {
             f.m_groups = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
             // This number comes out as the preserve-luminosity switch: 1 turns it on, and the
             // untouched filter is expected to have it off.
             f.m_further = 1;
         }),
         [](bool changed) {
             return Made<CColourBalanceParams>([&](CColourBalanceParams& p) {
                 if (changed) p.m_values = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
                 p.m_preserveLuminosity = changed;
             });
         }},
        {RUNTIME_CLASS(CCurvesFilter), 626, "Curves",
         Change<CCurvesFilter>([](CCurvesFilter& f) { f.m_curves[2].AddKnot(0.5, 0.75); }),
         [](bool changed) {
             return Made<CCurvesParams>([&](CCurvesParams& p) {
                 if (changed) p.m_curves[2].AddKnot(0.5, 0.75);
             });
         }},
        {RUNTIME_CLASS(CGradientMapFilter), 740, "Gradient Map",
         Change<CGradientMapFilter>([](CGradientMapFilter& f) {
             f.m_reverse = true;
             // The gradient that comes back from the archive is another object than this one, so
             // the later comparison can succeed only by content, not by address.
             f.m_gradient = new Kernel::CGradientSolid(0xffff0000, 0xff0000ff);
         }),
         [](bool changed) {
             return Made<CGradientMapParams>([&](CGradientMapParams& p) {
                 p.m_reverse = changed;
                 const Kernel::CPtr<Kernel::CGradient> redToBlue(new Kernel::CGradientSolid(0xffff0000, 0xff0000ff));
                 if (changed) p.SetGradient(redToBlue.get());
             });
         }},
        {RUNTIME_CLASS(CInvertFilter), 126, "Negative Image", [](CAdjustmentFilter&) {},
         [](bool) { return Made<CInvertParams>([](CInvertParams&) {}); }},
        {RUNTIME_CLASS(CLevelsFilter), 627, "Levels",
         Change<CLevelsFilter>([](CLevelsFilter& f) { f.m_entries[3] = {10, 200, 1.5f, 5, 250}; }),
         [](bool changed) {
             return Made<CLevelsParams>([&](CLevelsParams& p) {
                 if (!changed) return;
                 p.SetInput1(3, 10);
                 p.SetInput2(3, 200);
                 // The filter's entry holds input 1, input 2, gamma and then the two outputs. Its
                 // gamma is a float, and 1.5 is exact in both float and double, so no rounding
                 // disturbs the comparison.
                 p.m_gamma[3] = 1.5;
                 p.m_outputBlack[3] = 5;
                 p.m_outputWhite[3] = 250;
             });
         }},
        {RUNTIME_CLASS(CPosterizeFilter), 127, "Posterize",
         Change<CPosterizeFilter>([](CPosterizeFilter& f) { f.m_level = 7; }),
         [](bool changed) { return Made<CPosterizeParams>([&](CPosterizeParams& p) { p.m_levels = changed ? 7 : 2; }); }},
        {RUNTIME_CLASS(CSelectiveColourFilter), 741, "Selective Colour",
         Change<CSelectiveColourFilter>([](CSelectiveColourFilter& f) {
             f.m_values[8] = {-100, 50, 0, 100};
             f.m_relative = false;
         }),
         [](bool changed) {
             return Made<CSelectiveColourParams>([&](CSelectiveColourParams& p) {
                 if (changed) p.m_values[8] = {-100, 50, 0, 100};
                 // Relative is the default here, so the changed state is the one with the switch
                 // off.
                 p.m_relative = !changed;
             });
         }},
        {RUNTIME_CLASS(CThresholdFilter), 16256, "Threshold Filter",
         Change<CThresholdFilter>([](CThresholdFilter& f) { f.m_level = 77; }),
         [](bool changed) { return Made<CThresholdParams>([&](CThresholdParams& p) { p.m_level = changed ? 77 : 128; }); }},
    };
}

// A null result ends this helper before the dereference below. The fatal assertion returns from
// the helper alone, so the calling test goes on with its next case.
void ExpectSameParams(const CFilterParams* made, const CFilterParams& expected)
{
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsEqual(expected)) << typeid(*made).name();
}

} // namespace

TEST(LegacyAdjustmentFilter, EachClassNamesItselfMakesItsParametersAndKeepsThemThroughItsArchive)
{
    for (const LegacyCase& c : LegacyCases()) {
        SCOPED_TRACE(c.cls->m_lpszClassName);
        // The name comes from the string table, so the entry has to be there before GetName is
        // called.
        OCStringTable::Instance().Install({{c.nameId, c.name}});
        const std::unique_ptr<CAdjustmentFilter> filter(static_cast<CAdjustmentFilter*>(c.cls->CreateObject()));
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->GetName(), c.name);
        // Checked before the change, so this covers the defaults of a filter made through its
        // runtime class.
        ExpectSameParams(filter->CreateParams().get(), *c.expected(false));

        c.change(*filter);
        // WriteObject stores the class along with the fields, which is what lets LegacyRead create
        // the right filter without being told.
        const std::unique_ptr<CAdjustmentFilter> read =
            LegacyRead(LegacyStored([&](CArchive& ar) { ar.WriteObject(filter.get()); }));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetRuntimeClass(), c.cls);
        ExpectSameParams(read->CreateParams().get(), *c.expected(true));
    }
    // The base class has neither a name nor parameters of its own, so callers of CreateParams must
    // be ready for null.
    const CAdjustmentFilter base;
    EXPECT_EQ(base.GetName(), "");
    EXPECT_EQ(base.CreateParams(), nullptr);
}

TEST(LegacyAdjustmentFilter, LevelsAlwaysGiveTheUnstoredClipValues)
{
    CLevelsFilter levels;
    // A value other than the expected 0.5, so the test would notice if the clip fields travelled
    // through the archive.
    levels.m_clipBlacks = levels.m_clipWhites = 3.0;
    const std::unique_ptr<CAdjustmentFilter> read =
        LegacyRead(LegacyStored([&](CArchive& ar) { ar.WriteObject(&levels); }));
    const std::unique_ptr<CFilterParams> made = read->CreateParams();
    const auto& params = dynamic_cast<const CLevelsParams&>(*made);
    EXPECT_EQ(params.GetType(), FilterType::Levels);
    EXPECT_EQ(params.m_gamma[0], 1.0);
    EXPECT_EQ(params.m_clipBlacks, 0.5);
    EXPECT_EQ(params.m_clipWhites, 0.5);
}

// Hand-written archives: the order of the fields and the older schemas.
TEST(LegacyAdjustmentFilter, StoredFormsReadInTheirFieldOrder)
{
    // Writes one curve: the points, then a parallel array with the flag of the point at the same
    // index, then a zero LONG. Both arrays get one entry per pair, so they stay equally long.
    const auto nodes = [](CArchive& ar, std::initializer_list<std::pair<CPoint, short>> points) {
        CArrayPoint at;
        CArrayShort flags;
        for (const auto& [point, flag] : points) {
            at.Add(point);
            flags.Add(flag);
        }
        at.Serialize(ar);
        flags.Serialize(ar);
        ar << LONG(0);
    };
    // The bytes are written field by field here rather than by the filters, because a round trip
    // would still succeed if writer and reader shared the same wrong order.
    const struct {
        const char* what;
        LegacyWrite write;
        std::function<std::unique_ptr<CFilterParams>()> expected;
    } cases[] = {
        {"schema-10 HSL: the picture's values and the flag, default ranges",
         [](CArchive& ar) {
             ar.WriteClass(RUNTIME_CLASS(CHueSaturationFilter));
             // The two LONGs are schema words, followed by hue, saturation, lightness and the
             // flag. Minus 30 is stored as 0xFFFFFFE2 and must come back signed. The values are
             // expected at index 0 of the range arrays even though the flag is on.
             ar << LONG(10) << LONG(10) << DWORD(DWORD(-30)) << DWORD(20) << DWORD(5) << DWORD(1);
         },
         [] {
             return Made<CHSLParams>([](CHSLParams& p) {
                 p.m_hue[0] = -30;
                 p.m_saturation[0] = 20;
                 p.m_lightness[0] = 5;
                 p.m_colourize = true;
             });
         }},
        {"schema-10 curves: only nodes of type 0x10 under 0x70",
         [&](CArchive& ar) {
             ar.WriteClass(RUNTIME_CLASS(CCurvesFilter));
             ar << LONG(10) << LONG(10);
             // The flag is masked with 0x70 before the test: 0x10 and 0x91 both give 0x10 and
             // stay, while 0x30 is dropped. Curve 0 is left with the points (0, 0) and (255, 204).
             nodes(ar, {{{0, 0}, 0x10}, {{51, 102}, 0x30}, {{255, 204}, 0x91}});
             nodes(ar, {{{9, 9}, 0x20}});
             nodes(ar, {});
             nodes(ar, {{{0, 255}, 0x10}, {{255, 0}, 0x10}});
         },
         [] {
             return Made<CCurvesParams>([](CCurvesParams& p) {
                 // Stored values scale by 1/255 as the older program wrote it.
                 constexpr double kStep = 0.00392156862745098;
                 // Multiplied by the same constant as the stored values instead of divided by 255,
                 // so that both sides round alike; 204 becomes about 0.8.
                 const double x0[] = {0, 255 * kStep}, y0[] = {0, 204 * kStep};
                 p.m_curves[0].Set(x0, y0, 2);
                 // Curves 1 and 2 hold fewer than two nodes: they become the straight line,
                 // which can be stored again.
                 const double x3[] = {0, 1}, y3[] = {1, 0};
                 // The last curve keeps both its nodes, (0, 255) and (255, 0), and so becomes a
                 // falling line from 1 to 0.
                 p.m_curves[3].Set(x3, y3, 2);
             });
         }},
        {"colour balance: the three groups interleaved, then the further value",
         [](CArchive& ar) {
             ar.WriteClass(RUNTIME_CLASS(CColourBalanceFilter));
             ar << LONG(10) << LONG(10);
             // Counting from 0, value n belongs to group n % 3 at position n / 3. The 8 is value
             // 5, so it lands in group 2 at position 1. The tenth value, 1, is the luminosity
             // switch.
             for (LONG v : {1, 4, 7, 2, 5, 8, 3, 6, 9, 1}) ar << v;
         },
         [] {
             return Made<CColourBalanceParams>([](CColourBalanceParams& p) {
                 p.m_values = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
                 p.m_preserveLuminosity = true;
             });
         }},
        {"levels: four entries with a float gamma",
         [](CArchive& ar) {
             ar.WriteClass(RUNTIME_CLASS(CLevelsFilter));
             ar << LONG(10) << LONG(10);
             // Entry 2, for example, is stored as 2, 253, 2.5, 4, 250. The numbers vary with c so
             // that swapped entries differ, and the gammas are halves, which a float holds
             // exactly.
             for (int c = 0; c < 4; ++c) ar << LONG(c) << LONG(255 - c) << float(0.5f + c) << LONG(2 * c) << LONG(250);
         },
         [] {
             return Made<CLevelsParams>([](CLevelsParams& p) {
                 for (int c = 0; c < 4; ++c) {
                     p.SetInput1(c, c);
                     p.SetInput2(c, 255 - c);
                     p.m_gamma[size_t(c)] = 0.5 + c;
                     p.m_outputBlack[size_t(c)] = 2 * c;
                     p.m_outputWhite[size_t(c)] = 250;
                 }
             });
         }},
        {"schema-10 channel mixer: no flag before the rows",
         [](CArchive& ar) {
             ar.WriteClass(RUNTIME_CLASS(CChannelMixerFilter));
             ar << LONG(10) << LONG(10);
             // Three rows of four LONGs. The last number of a row, 1, 2 or 3, marks which row it
             // is, and a reader that expected a flag first would shift them all by one.
             for (LONG v : {0, 100, 0, 1, 100, 0, 0, 2, 0, 0, 100, 3}) ar << v;
         },
         [] {
             return Made<CChannelMixerParams>([](CChannelMixerParams& p) {
                 p.m_values[0] = {0, 100, 0, 1, p.m_values[0][4]};
                 p.m_values[1] = {100, 0, 0, 2, p.m_values[1][4]};
                 p.m_values[2] = {0, 0, 100, 3, p.m_values[2][4]};
             });
         }},
        {"selective colour: its own schema word before the base's",
         [](CArchive& ar) {
             ar.WriteClass(RUNTIME_CLASS(CSelectiveColourFilter));
             ar << LONG(10) << LONG(10);
             // 36 values make nine rows of four, so index 1 is row 0, column 1. The DWORD after
             // them is the relative switch, written as 0 because on is the default.
             for (int i = 0; i < 36; ++i) ar << DWORD(i == 1 ? DWORD(-25) : 0);
             ar << DWORD(0);
         },
         [] {
             return Made<CSelectiveColourParams>([](CSelectiveColourParams& p) {
                 p.m_values[0][1] = -25;
                 p.m_relative = false;
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CAdjustmentFilter> read = LegacyRead(LegacyStored(c.write));
        // Unlike the check inside ExpectSameParams, this one leaves the whole test, so the
        // remaining cases don't run after a null.
        ASSERT_NE(read, nullptr);
        const std::unique_ptr<CFilterParams> made = read->CreateParams();
        ExpectSameParams(made.get(), *c.expected());
    }

    // Selective Colour writes its own schema (10) first: a base schema word of 11 there is refused.
    EXPECT_THROW(LegacyRead(LegacyStored([](CArchive& ar) {
                     ar.WriteClass(RUNTIME_CLASS(CSelectiveColourFilter));
                     ar << LONG(11) << LONG(10);
                 })),
                 CArchiveException);
}

TEST(LegacyAdjustmentFilter, CutArchivesAndUnknownClassesAreArchiveErrors)
{
    CHueSaturationFilter hsl;
    const std::vector<BYTE> whole = LegacyStored([&](CArchive& ar) { ar.WriteObject(&hsl); });
    // Tries each cut from the empty archive up to one byte short of the whole, so the end can fall
    // inside the class header as well as inside a field. The full length is left out because it
    // reads normally.
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_THROW(LegacyRead(std::vector<BYTE>(whole.begin(), whole.begin() + std::ptrdiff_t(length))),
                     CArchiveException)
            << length;
    const std::string name = "CVibranceFilter";
    EXPECT_THROW(LegacyRead(LegacyStored([&](CArchive& ar) {
                     // A class header made by hand: 0xFFFF announces a new class, followed by its
                     // schema, the length of its name and the name without a terminating zero. The
                     // name has no runtime class to match, so the read has to fail.
                     ar << WORD(0xFFFF) << WORD(10) << WORD(name.size());
                     ar.Write(name.data(), UINT(name.size()));
                 })),
                 CArchiveException);
}
