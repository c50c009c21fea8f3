// Levels, Curves, Colour Balance, Selective Colour and Channel Mixer once stored one channel's
// (or tone's, or range's) values and the channel they applied to; their forms now hold every
// channel. The older archives read onto the channel they named; property lists that use the
// older names are refused, leaving the parameters as they were.
#include "platform/afx/File.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "platform/schema/OCFF.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The schema word of the one-channel forms, the base's muted flag, then the old fields.
std::vector<BYTE> OneChannelForm(const std::function<void(CArchive&)>& fields)
{
    CMemFile file;
    {
        // The inner block ends the archive before Detach runs, so whatever the archive still
        // buffers reaches the file before the bytes are taken out.
        CArchive ar(&file, CArchive::store);
        int schema = 10;
        OCFF::SerializeSchema(ar, schema);
        bool muted = false;
        OCFF::Serialize(ar, muted);
        fields(ar);
    }
    return file.Detach();
}

void WriteInts(CArchive& ar, std::initializer_list<int> values)
{
    // The values go out one after another with no count in front, so the list has to follow
    // exactly the order in which the older form is read back.
    for (int v : values) {
        int value = v;
        OCFF::Serialize(ar, value);
    }
}

void WriteFlag(CArchive& ar, bool value) { OCFF::Serialize(ar, value); }

// Each older form with the values it held, and what it reads as.
struct OlderCase {
    // Starts with default values and is the object the archive is read into, so whatever the
    // archive does not name has to keep its default.
    std::unique_ptr<CFilterParams> params;
    std::vector<BYTE> archive;
    // Casts down to the concrete parameters without a check, so it must be paired with params of
    // that same type.
    std::function<bool(const CFilterParams&)> mapped;
    const char* retiredName;
};

// Builds new cases on each call because both tests load into the params they get; a shared list
// would carry one test's values into the next.
std::vector<OlderCase> OlderCases()
{
    std::vector<OlderCase> cases;
    cases.push_back({std::make_unique<CLevelsParams>(), OneChannelForm([](CArchive& ar) {
                         // The filter type comes first, then channel 2, input black 10 and input
                         // white 200. Gamma follows as a double, which is why the ints are written
                         // in two runs, and the outputs 5 and 250 close the form.
                         WriteInts(ar, {FilterType::Levels, 2, 10, 200});
                         double gamma = 1.5;
                         OCFF::Serialize(ar, gamma);
                         WriteInts(ar, {5, 250});
                     }),
                     [](const CFilterParams& p) {
                         const auto& levels = static_cast<const CLevelsParams&>(p);
                         // Starting from defaults and filling index 2 alone makes IsEqual also
                         // prove that the other channels were left as they were.
                         CLevelsParams expected;
                         expected.m_inputBlack[2] = 10;
                         expected.m_inputWhite[2] = 200;
                         expected.m_gamma[2] = 1.5;
                         expected.m_outputBlack[2] = 5;
                         expected.m_outputWhite[2] = 250;
                         return levels.IsEqual(expected);
                     },
                     "Channel"});
    Kernel::CSpline curve;
    curve.AddKnot(0.5, 0.8);
    cases.push_back({std::make_unique<CCurvesParams>(), OneChannelForm([curve](CArchive& ar) {
                         // Here the channel, 3, comes directly before the spline, with no filter
                         // type in front as Levels has.
                         WriteInts(ar, {3});
                         // The captured curve is const inside the lambda, so a local copy goes
                         // through Serialize, which may need an object it can change.
                         Kernel::CSpline stored = curve;
                         stored.Serialize(ar);
                     }),
                     [curve](const CFilterParams& p) {
                         const auto& curves = static_cast<const CCurvesParams&>(p);
                         return curves.m_curves[3] == curve && curves.m_curves[0] == Kernel::CSpline() &&
                                curves.m_curves[1] == Kernel::CSpline();
                     },
                     "Channel"});
    cases.push_back({std::make_unique<CColourBalanceParams>(), OneChannelForm([](CArchive& ar) {
                         // The tonal range comes last here: 40, -20 and 10 are the three values
                         // and 2 is the range they belong to.
                         WriteInts(ar, {40, -20, 10, 2});
                         WriteFlag(ar, false);
                     }),
                     [](const CFilterParams& p) {
                         const auto& balance = static_cast<const CColourBalanceParams&>(p);
                         // The first index is the value and the second the range, so the three
                         // numbers fill the last column: m_values[0][2] is 40, m_values[1][2] is
                         // -20 and m_values[2][2] is 10.
                         const std::array<std::array<int, 3>, 3> expected{{{0, 0, 40}, {0, 0, -20}, {0, 0, 10}}};
                         return balance.m_values == expected && !balance.m_preserveLuminosity;
                     },
                     "TonalRange"});
    cases.push_back({std::make_unique<CSelectiveColourParams>(), OneChannelForm([](CArchive& ar) {
                         // The range, 4, comes first and picks the row that takes the next four
                         // values. It also becomes the selected range, while row 0 has to stay
                         // zero.
                         WriteInts(ar, {4, 10, -20, 30, -40});
                         WriteFlag(ar, false);
                     }),
                     [](const CFilterParams& p) {
                         const auto& selective = static_cast<const CSelectiveColourParams&>(p);
                         return selective.m_values[4] == std::array<int, 4>{10, -20, 30, -40} &&
                                selective.m_values[0] == std::array<int, 4>{} && !selective.m_relative &&
                                selective.m_selectedRange == 4;
                     },
                     "Colour"});
    cases.push_back({std::make_unique<CChannelMixerParams>(), OneChannelForm([](CArchive& ar) {
                         // Output channel 1 comes first, then the four values for its row.
                         WriteInts(ar, {1, 30, 50, 20, -10});
                         WriteFlag(ar, true);
                     }),
                     [](const CFilterParams& p) {
                         const auto& mixer = static_cast<const CChannelMixerParams&>(p);
                         using Row = std::array<int, CChannelMixerParams::kSize>;
                         // The stored row has four values and the current one a fifth, which reads
                         // as 0, so -10 stays in the fourth place. Rows 0 and 2 keep their
                         // defaults, 100 on their own channel.
                         return mixer.m_values[1] == Row{30, 50, 20, -10, 0} && mixer.m_values[0] == Row{100, 0, 0, 0, 0} &&
                                mixer.m_values[2] == Row{0, 0, 100, 0, 0} && mixer.m_monochrome;
                     },
                     "OutputChannel"});
    return cases;
}

} // namespace

TEST(AdjustmentStoredForm, OneChannelArchivesReadOntoTheChannelTheyNamed)
{
    for (OlderCase& c : OlderCases()) {
        // The file is declared before the archive that points to it, so the archive is destroyed
        // first.
        CMemFile file(c.archive);
        CArchive ar(&file, CArchive::load);
        ASSERT_NO_THROW(c.params->Serialize(ar)) << c.params->GetType();
        EXPECT_TRUE(c.mapped(*c.params)) << c.params->GetType();
    }
}

TEST(AdjustmentStoredForm, ACutShortOlderArchiveOrARetiredPropertyNameChangesNothing)
{
    for (OlderCase& c : OlderCases()) {
        const std::unique_ptr<CFilterParams> before = c.params->Clone();
        std::vector<BYTE> cut = c.archive;
        // Cutting at the end lets the load get through the schema and the first fields before it
        // runs out of bytes. A Serialize that assigned members while still reading would then
        // leave some of them changed, and the comparison with the clone would show it.
        cut.resize(cut.size() - 3);
        CMemFile file(cut);
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(c.params->Serialize(ar), CArchiveException) << c.params->GetType();
        EXPECT_TRUE(c.params->IsEqual(*before)) << c.params->GetType();

        // One list serves all the types: the retired name of the case together with two further
        // entries. SetProperties has to refuse it as a whole, so no entry may be applied before
        // the refusal.
        IClassProperty list;
        list.SetValue(c.retiredName, CVariant(2));
        list.SetValue("PreserveLuminosity", CVariant(false));
        list.SetValue("InputBlack", CVariant(30));
        EXPECT_FALSE(c.params->SetProperties(list)) << c.params->GetType();
        EXPECT_TRUE(c.params->IsEqual(*before)) << c.params->GetType();
    }
}
