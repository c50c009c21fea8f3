#pragma once
// One QApplication for the whole test program (offscreen), and a loop helper.
#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

class QtTestApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "ondix_ui_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

// Processes events until done() or two seconds have passed.
template <class Done>
void ProcessEventsUntil(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
