#include "platform/ui/tests/QtTestApp.h"
#include "src/app/shell/ProgramStrings.h"

namespace {

// The program's table as start-up composes it, for every test of the shell.
class ProgramStringsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallProgramStrings(); }
};

} // namespace

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);
const auto* const kStrings = ::testing::AddGlobalTestEnvironment(new ProgramStringsEnvironment);
