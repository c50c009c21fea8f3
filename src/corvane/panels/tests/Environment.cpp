#include "platform/ui/tests/QtTestApp.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"

namespace {
// The panel classes and templates, as start-up files them.
struct PanelsEnvironment : ::testing::Environment {
    void SetUp() override { OndixCorvane::RegisterCorvanePanels(); }
};
} // namespace

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);
const auto* const kPanels = ::testing::AddGlobalTestEnvironment(new PanelsEnvironment);
