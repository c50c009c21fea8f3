// Levels, Curves and Colour Balance once stored one channel's (or one tone's) values and the
// channel they applied to; their forms now hold every channel. The older forms are refused,
// leaving the parameters as they were, rather than read as the new layout.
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
    for (int v : values) {
        int value = v;
        OCFF::Serialize(ar, value);
    }
}

} // namespace

TEST(AdjustmentStoredForm, OneChannelFormsAreRefusedAndLeaveTheParametersAsTheyWere)
{
    struct Case {
        std::unique_ptr<CFilterParams> params;
        std::vector<BYTE> oldArchive;
        const char* retiredName;
    };
    Case cases[3];
    cases[0] = {std::make_unique<CLevelsParams>(), OneChannelForm([](CArchive& ar) {
                    WriteInts(ar, {FilterType::Levels, 2, 10, 200});
                    double gamma = 1.5;
                    OCFF::Serialize(ar, gamma);
                    WriteInts(ar, {0, 255});
                }),
                "Channel"};
    cases[1] = {std::make_unique<CCurvesParams>(), OneChannelForm([](CArchive& ar) { WriteInts(ar, {2}); }), "Channel"};
    cases[2] = {std::make_unique<CColourBalanceParams>(),
                OneChannelForm([](CArchive& ar) { WriteInts(ar, {40, -20, 10, 0, 1}); }), "TonalRange"};

    for (Case& c : cases) {
        const std::unique_ptr<CFilterParams> before = c.params->Clone();
        CMemFile file(c.oldArchive);
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(c.params->Serialize(ar), CArchiveException) << c.params->GetType();
        EXPECT_TRUE(c.params->IsEqual(*before)) << c.params->GetType();

        IClassProperty list;
        list.SetValue(c.retiredName, CVariant(2));
        list.SetValue("PreserveLuminosity", CVariant(false));
        list.SetValue("InputBlack", CVariant(30));
        EXPECT_FALSE(c.params->SetProperties(list)) << c.params->GetType();
        EXPECT_TRUE(c.params->IsEqual(*before)) << c.params->GetType();
    }
}
