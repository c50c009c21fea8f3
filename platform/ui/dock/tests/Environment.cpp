/*
 * Gives the test program one QApplication, made before the first test runs and destroyed after the
 * last, because widgets cannot be created without one.
 */
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class DockTestApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QApplication keeps a reference to argc and uses argv for its whole life, so both are
        // static.
        static int argc = 1;
        static char name[] = "ondix_ui_dock_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

// Registered while globals are initialised, before the tests run; GoogleTest takes ownership of
// the object.
const auto* const kDockEnvironment = ::testing::AddGlobalTestEnvironment(new DockTestApp);

} // namespace
