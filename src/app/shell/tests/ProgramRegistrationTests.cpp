#include "src/app/shell/ProgramRegistration.h"

#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/filters/FilterRegistry.h"
#include "src/undo/core/CommandRegistry.h"
#include "src/undo/core/UndoRecordRegistry.h"
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

#include <gtest/gtest.h>

// Two libraries filing a factory under one key leave one of them unreachable; start-up
// registering twice must not count as such a clash either.
TEST(ProgramRegistration, NoTwoPartsShareAKey)
{
    RegisterProgramParts();
    RegisterProgramParts();
    EXPECT_EQ(ProgramUndoRecords().Clashes(), std::vector<int>{});
    EXPECT_EQ(ProgramCommands().Clashes(), std::vector<std::string>{});
    EXPECT_EQ(ProgramFilters().Clashes(), std::vector<int>{});
    EXPECT_EQ(ProgramMouseTools().Clashes(), std::vector<int>{});
    EXPECT_EQ(ProgramCommandTargets().Clashes(), std::vector<int>{});
    EXPECT_EQ(ProgramStudioTabs().Clashes(), std::vector<int>{});
    EXPECT_FALSE(ProgramCommandTargets().Entries().empty());
}
