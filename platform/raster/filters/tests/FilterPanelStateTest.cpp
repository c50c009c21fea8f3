// What a filter editor keeps on the parameters beside their values: whether its panel is open,
// the named outline they act through, and the parametric curves flag. It travels with copies and
// both stored forms, and an object without it keeps the stored form the builds before it read.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/tests/FilterTestSupport.h"
#include "platform/schema/OCFF.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Makes a new mask with a single polygon. Right and bottom corners are exclusive when it is
// filled, so corners at x = 0 and x = 4 cover columns 0 to 3.
Kernel::CPtr<CFilterParamsMask> PsMask(const char* name, std::initializer_list<CPoint> corners)
{
    Kernel::CPtr<CFilterParamsMask> mask(new CFilterParamsMask(name));
    O2DPolyPolygon outline;
    outline.AddPolygon(O2DArrayPoint(corners));
    mask->SetOutline(outline);
    return mask;
}

// Parameters of the same class at their defaults, panel state included.
std::unique_ptr<CFilterParams> PsFresh(const CFilterParams& p)
{
    // Cloning gives the right class without knowing it. The open state and the mask are then set
    // by hand, so that nothing from the original can make a form that lost them look complete.
    std::unique_ptr<CFilterParams> fresh = p.Clone();
    fresh->Reset();
    fresh->SetExpanded(true);
    fresh->SetMask(nullptr);
    return fresh;
}

// The parameters as given and the three ways they come back.
using Form = std::function<std::unique_ptr<CFilterParams>(const CFilterParams&)>;
// The checks inside these functions are EXPECT and not ASSERT because ASSERT returns without a
// value, which a function returning a pointer can't do.
std::vector<std::pair<const char*, Form>> PsForms()
{
    return {
        {"clone", [](const CFilterParams& p) { return p.Clone(); }},
        {"archive",
         [](const CFilterParams& p) {
             std::unique_ptr<CFilterParams> read = PsFresh(p);
             // p is const, so a modifiable clone is what gets written. The temporary lives until
             // the end of the statement, long enough for the bytes to be stored and loaded again.
             LoadForm(StoredForm(*p.Clone()), *read);
             return read;
         }},
        {"properties",
         [](const CFilterParams& p) {
             std::unique_ptr<CFilterParams> read = PsFresh(p);
             IClassProperty list;
             EXPECT_TRUE(p.GetProperties(list));
             EXPECT_TRUE(read->SetProperties(list));
             return read;
         }},
    };
}

// The schema word comes first in the stored form, so it can be read without loading the fields
// behind it.
int PsSchemaWord(CFilterParams& params)
{
    CMemFile file(StoredForm(params));
    CArchive ar(&file, CArchive::load);
    int schema = 0;
    OCFF::SerializeSchema(ar, schema);
    return schema;
}

} // namespace

// Three kinds of state are spread over the originals: curves carry the parametric flag and a
// closed panel, the blur carries a mask, and the group carries its own mask plus copies of both.
// Each original goes through the three forms alone, and the group's members are then examined
// again inside it.
TEST(FilterPanelState, ExpandedParametricAndMaskSurviveCopiesAndBothStoredForms)
{
    auto curves = std::make_unique<CCurvesParams>();
    curves->m_parametric = true;
    curves->SetExpanded(false);
    auto blur = std::make_unique<CGaussianBlurParams>();
    blur->m_radius = 3;
    blur->SetMask(PsMask("Sky", {CPoint(1, 1), CPoint(9, 2), CPoint(4, 8)}));
    CCompositeFilterParams group;
    group.SetMask(PsMask("Face", {CPoint(0, 0), CPoint(5, 0), CPoint(5, 5), CPoint(0, 5)}));
    // The group takes clones, so curves and blur stay available as originals of their own.
    group.AddParams(curves->Clone());
    group.AddParams(blur->Clone());

    for (const auto& [name, form] : PsForms()) {
        for (const CFilterParams* original : {static_cast<const CFilterParams*>(curves.get()),
                                              static_cast<const CFilterParams*>(blur.get()),
                                              static_cast<const CFilterParams*>(&group)}) {
            const std::unique_ptr<CFilterParams> back = form(*original);
            EXPECT_TRUE(back->IsEqual(*original)) << name << " type " << original->GetType();
            EXPECT_EQ(back->IsExpanded(), original->IsExpanded()) << name << " type " << original->GetType();
            ASSERT_EQ(back->HasMask(), original->HasMask()) << name;
            // Equal values are not enough here: a mask shared between the two objects would let a
            // later SetOutline on one change the other.
            if (original->HasMask()) EXPECT_NE(back->GetMask().get(), original->GetMask().get()) << name << ": a copy";
        }
        const std::unique_ptr<CFilterParams> groupBack = form(group);
        // The cast relies on the forms giving back the class they were given. The count is
        // asserted before the members are reached by index.
        const auto& members = static_cast<const CCompositeFilterParams&>(*groupBack);
        ASSERT_EQ(members.GetParamsCount(), 2) << name;
        EXPECT_TRUE(static_cast<const CCurvesParams*>(members.GetParams(0))->m_parametric) << name;
        EXPECT_FALSE(members.GetParams(0)->IsExpanded()) << name;
        ASSERT_TRUE(members.GetParams(1)->HasMask()) << name;
        EXPECT_EQ(members.GetParams(1)->GetMask()->GetName(), "Sky") << name;
    }
    // A different outline is a different value.
    std::unique_ptr<CFilterParams> moved = blur->Clone();
    // Name and point count stay the same and just one corner moves, from (4, 8) to (5, 8), so
    // IsEqual has to compare the points themselves.
    moved->SetMask(PsMask("Sky", {CPoint(1, 1), CPoint(9, 2), CPoint(5, 8)}));
    EXPECT_FALSE(moved->IsEqual(*blur));
}

// Each object is measured twice, before and after a single piece of state is set: a closed panel
// for the blur, the parametric flag for the curves. Writing the newer word without such state
// would break the comparison with kPanelStateSchema.
TEST(FilterPanelState, ParametersWithoutPanelStateKeepTheOlderSchemaWord)
{
    CGaussianBlurParams plain;
    CCurvesParams curves;
    const int plainWord = PsSchemaWord(plain);
    const int curvesWord = PsSchemaWord(curves);
    EXPECT_LT(plainWord, CFilterParams::kPanelStateSchema);
    EXPECT_LT(curvesWord, CFilterParams::kPanelStateSchema);
    plain.SetExpanded(false);
    EXPECT_GT(PsSchemaWord(plain), plainWord);
    curves.m_parametric = true;
    EXPECT_GT(PsSchemaWord(curves), curvesWord);
}

TEST(FilterPanelState, ADamagedMaskIsRefusedAndChangesNothing)
{
    CGaussianBlurParams blur;
    blur.SetMask(PsMask("Sky", {CPoint(1, 1), CPoint(9, 2), CPoint(4, 8)}));
    // Property form: point counts that do not add up to the points.
    IClassProperty list;
    ASSERT_TRUE(blur.GetProperties(list));
    // The outline has three points, while this single count claims seven. The counts are stored as
    // raw ints, so the bytes of one int make up the whole list.
    const int wrong[] = {7};
    list.GetChild("Mask")->SetValue("Counts", CVariant(std::vector<BYTE>((const BYTE*)wrong, (const BYTE*)(wrong + 1))));
    CGaussianBlurParams listed;
    EXPECT_FALSE(listed.SetProperties(list));
    // The target started without a mask, so finding one now would mean the refused list had been
    // applied in part.
    EXPECT_FALSE(listed.HasMask());
    // Archive form: every cut of it fails as a damaged archive.
    const std::vector<BYTE> stored = StoredForm(blur);
    // Tries lengths 1, 4, 7 and so on, all shorter than the full form. Cuts therefore fall within
    // values as well as between them, and a fresh object for each keeps one failed load from
    // affecting the next.
    for (size_t cut = 1; cut < stored.size(); cut += 3) {
        CGaussianBlurParams read;
        EXPECT_THROW(LoadForm(std::vector<BYTE>(stored.begin(), stored.begin() + long(cut)), read), CArchiveException)
            << cut;
    }
}

// Both polygons run in the same direction, which makes the rule visible: counting windings would
// fill the inner one, while even-odd leaves it open because a point there lies inside two
// outlines.
TEST(FilterPanelState, TheOutlineFillsByTheEvenOddRule)
{
    Kernel::CPtr<CFilterParamsMask> framed = PsMask("Frame", {CPoint(1, 1), CPoint(7, 1), CPoint(7, 6), CPoint(1, 6)});
    // The outline is edited as a local copy, so the added polygon takes effect once SetOutline
    // hands it back.
    O2DPolyPolygon outline = framed->GetOutline();
    outline.AddPolygon(O2DArrayPoint({CPoint(3, 3), CPoint(5, 3), CPoint(5, 4), CPoint(3, 4)}));
    framed->SetOutline(outline);
    const Kernel::CPtr<Kernel::CBaseBitmap> mask = framed->GenerateMask(9, 7);
    ASSERT_TRUE(mask);
    // The outer corners (1, 1) and (7, 6) fill columns 1 to 6 and rows 1 to 5. The inner ones, (3,
    // 3) and (5, 4), clear columns 3 and 4 of row 3 alone.
    EXPECT_EQ(RowsOf(*mask), (std::vector<std::string>{
                                 ".........",
                                 ".######..",
                                 ".######..",
                                 ".##..##..",
                                 ".######..",
                                 ".######..",
                                 ".........",
                             }));
    // A mask without any width is answered with null, so callers must check the result before
    // using it.
    EXPECT_FALSE(framed->GenerateMask(0, 7));
}

TEST(FilterPanelState, AMaskedGroupOrMemberChangesPixelsOnlyInsideItsMask)
{
    const auto picture = [] {
        auto b = MakeBitmap(10, 8, 32, Kernel::ColourOrder::BGR);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                // The largest value is 20 + 90 + 35 + 2 = 147, so nothing wraps. Inversion changes
                // any sample, since v and 255 - v can't be equal for a whole number.
                for (int c = 0; c < 3; ++c) SetSample(*b, x, y, unsigned(20 + 10 * x + 5 * y + c), c);
                SetSample(*b, x, y, 255, 3);
            }
        return b;
    };
    // Covers columns 0 to 3 over all eight rows, and makes a new mask on each call so that the two
    // composites share none.
    const auto left = [] { return PsMask("Left", {CPoint(0, 0), CPoint(4, 0), CPoint(4, 8), CPoint(0, 8)}); };
    // The mask on the group, and on a member of an unmasked composite.
    CCompositeFilterParams maskedGroup;
    maskedGroup.SetMask(left());
    maskedGroup.AddParams(std::make_unique<CInvertParams>());
    CCompositeFilterParams maskedMember;
    auto invert = std::make_unique<CInvertParams>();
    invert->SetMask(left());
    maskedMember.AddParams(std::move(invert));
    // The second, unmasked invert shows that the mask limits its own member and not the rest of
    // the composite.
    maskedMember.AddParams(std::make_unique<CInvertParams>());
    // The member's mask inverts the left twice and the right once.
    struct Case {
        const char* what;
        const CCompositeFilterParams* params;
        bool leftInverted, rightInverted;
    };
    for (const Case& c : {Case{"group", &maskedGroup, true, false}, Case{"member", &maskedMember, false, true}}) {
        const auto original = picture();
        auto b = picture();
        const std::unique_ptr<CEffectFilter> filter = c.params->CreateFilter();
        ASSERT_TRUE(filter) << c.what;
        ASSERT_TRUE(filter->Do(b.get())) << c.what;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inverted = x < 4 ? c.leftInverted : c.rightInverted;
                // Green is checked. At (0, 0) it starts as 21: the masked group gives 234, and the
                // masked member gives 21 again after two inversions. At (4, 0) it starts as 61:
                // the group leaves it, and the member case gives 194.
                const unsigned was = SampleAt(*original, x, y, 1);
                EXPECT_EQ(SampleAt(*b, x, y, 1), inverted ? 255 - was : was) << c.what << " at " << x << "," << y;
            }
    }
}
