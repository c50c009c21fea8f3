// The unit edit's rules: wrapping round a turn, spin steps, reading and storing typed values.
#include "src/dialogs/controls/EditUnitModel.h"

#include <gtest/gtest.h>

namespace {

constexpr int kDegrees = 8; // hundredths of a degree
constexpr int kNumber = 13;

CEditUnitModel Angle()
{
    CEditUnitModel model;
    model.InitUnit(kDegrees, -1, 0);
    return model;
}

// Unreadable text comes back as -1, so a test using this helper has to expect some other number.
double Value(const CEditUnitModel& model, const std::string& text) { return model.Parse(text).value_or(-1); }

} // namespace

TEST(EditUnitModelTest, AFullTurnWrapsBothWays)
{
    CEditUnitModel model = Angle();
    // The range is in hundredths, so 36000 is the full turn and the step of 100 is one degree.
    model.SetRange(0, 36000);
    model.SetSpinStep(100);
    ASSERT_TRUE(model.Wraps());
    // Direction 0 steps up: 35950 + 100 = 36050, less a turn, is 50. Direction 1 steps down from
    // 50 to -50, which becomes 35950.
    EXPECT_NEAR(Value(model, model.Step(model.Format(35950), 0)), 50, 1e-3);
    EXPECT_NEAR(Value(model, model.Step(model.Format(50), 1)), 35950, 1e-3);
}

TEST(EditUnitModelTest, ATurnEndingAt35999WrapsOnlyWhenADialogLoadsIt)
{
    CEditUnitModel model = Angle();
    model.SetRange(0, 35999);
    EXPECT_FALSE(model.Wraps());
    // The last argument tells loading (true) from saving (false). Only a load sets the wrap flag
    // anew, so a later load with half a turn clears it.
    model.SetExchangeRange(0, 35999, false);
    EXPECT_FALSE(model.Wraps()) << "saving leaves the flag";
    model.SetExchangeRange(0, 35999, true);
    EXPECT_TRUE(model.Wraps());
    model.SetExchangeRange(0, 18000, true);
    EXPECT_FALSE(model.Wraps());
}

TEST(EditUnitModelTest, SpinStepsRoundUpToTheSeriesOrStayAboveIt)
{
    CEditUnitModel model;
    model.InitUnit(kNumber, 0, 0);
    const struct {
        double asked, expected;
    } cases[] = {{0.3, 0.5}, {-0.3, -0.5}, {1, 1}, {7, 10}, {100, 100}, {150, 150}};
    for (const auto& c : cases) {
        // The step is handed over in the model's own units, hence the division by the scale here
        // and the multiplication when reading it back.
        model.SetSpinStep(c.asked / model.GetScale());
        EXPECT_DOUBLE_EQ(model.GetStep() * model.GetScale(), c.expected) << c.asked;
    }
}

TEST(EditUnitModelTest, TextThatDoesNotReadStepsFromTheLastValidValue)
{
    CEditUnitModel model;
    model.InitUnit(kNumber, 0, 0);
    model.SetRange(0, 100);
    model.SetLastValid(40);
    // The last valid value 40 plus a step of 1 gives 41. The next line gives 41 again, not 42, so
    // Step does not store its result as the last valid value.
    EXPECT_DOUBLE_EQ(Value(model, model.Step("abc", 0)), 41);
    EXPECT_DOUBLE_EQ(Value(model, model.Step("500", 0)), 41) << "out of range";
    EXPECT_DOUBLE_EQ(Value(model, model.Step("100", 0)), 100) << "clamped";
    EXPECT_EQ(model.Commit("abc"), "abc") << "a commit keeps bad text as typed";
    EXPECT_EQ(model.Commit(" 7"), model.Format(7));
    model.SetPlaceholder("--");
    // 500 lies outside 0 to 100, so the placeholder is shown. Neither this nor the commits before
    // it change the last valid value.
    EXPECT_EQ(model.ShowValue(500), "--");
    EXPECT_DOUBLE_EQ(model.GetLastValid(), 40);
}

TEST(EditUnitModelTest, StoredValuesRoundOrTruncateByTheirType)
{
    // Int rounds halves upwards, so 2.5 gives 3 but -2.5 gives -2. Word drops the fraction and
    // keeps 16 bits: 65537.5 becomes 65537, then 65537 - 65536 = 1.
    EXPECT_EQ(StoreUnitValue(2.5, UnitValueType::Int), 3);
    EXPECT_EQ(StoreUnitValue(-2.5, UnitValueType::Int), -2);
    EXPECT_EQ(StoreUnitValue(2.9, UnitValueType::Word), 2);
    EXPECT_EQ(StoreUnitValue(65537.5, UnitValueType::Word), 1);
    EXPECT_EQ(StoreUnitValue(2.9, UnitValueType::Double), 2.9);
}

TEST(EditUnitModelTest, TextBeyondSixtyThreeCharactersIsCut)
{
    CEditUnitModel model;
    model.InitUnit(kNumber, 0, 0);
    // 62 blanks and the digit make exactly 63 characters and read as 7. One more blank pushes the
    // digit past the cut, and blanks alone are no number.
    EXPECT_DOUBLE_EQ(Value(model, std::string(62, ' ') + "7"), 7);
    EXPECT_FALSE(model.Parse(std::string(63, ' ') + "7"));
}
