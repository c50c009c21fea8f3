#include "platform/ui/tests/QtTestApp.h"
#include "src/app/shell/ProgramStrings.h"

#include <cstdlib>

namespace {

// The program's table as start-up composes it, for every test of the shell.
class ProgramStringsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        InstallProgramStrings();
        // The program started by a test serves automation only on a bus the test started.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
};

} // namespace

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);
const auto* const kStrings = ::testing::AddGlobalTestEnvironment(new ProgramStringsEnvironment);
