#include "platform/ui/tests/QtTestApp.h"
#include "src/filterdialogs/panels/FilterPanels.h"

namespace {
// The panels' templates, as the program installs them at start-up.
struct PanelTemplates : ::testing::Environment {
    void SetUp() override { RegisterFilterPanels(); }
};
} // namespace

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);
const auto* const kTemplates = ::testing::AddGlobalTestEnvironment(new PanelTemplates);
