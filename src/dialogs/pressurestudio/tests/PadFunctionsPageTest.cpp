// The pressure dialog on the pads the Qt tablet backend reads from the X server (their events
// replayed): a pad gives the dialog its Functions page with the pad's keys, ring and strip,
// and the pad's events, handed to the main window as the backend does, light the key and move
// the ring's pointer while the dialog is open.
#include "src/dialogs/pressurestudio/tests/PressureStudioFixture.h"

#include "platform/tablet/QtTabletBackend.h"
#include "platform/ui/Wnd.h"

#include <QImage>
#include <QTabBar>
#include <QWidget>

namespace {

// The main window's part: extension packets go to the tablet input, which hands them to the
// open dialog.
class PadMainWindow : public QWidget, public CWnd {
public:
    PadMainWindow() : CWnd(this) {}
    CTabletInput* input = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WT_PACKETEXT && input) return input->OnTabletPacketExt(UINT(wParam), reinterpret_cast<HCTX>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

constexpr int kPadDevice = 12;

struct PadFunctionsPage : PressureStudio {
    std::shared_ptr<QtTabletBackend> backend = std::make_shared<QtTabletBackend>();
    PadMainWindow window;

    // A pad of four keys, a ring of 0 to 71 and a strip of 0 to 4096, or none.
    void StartWithPads(std::vector<PadLayout> pads)
    {
        backend->SetPads(std::move(pads));
        WinTabSetBackend(backend);
        input = std::make_unique<CTabletInput>();
        window.input = input.get();
        input->Start(&window, false);
    }
    void Pad(const XiPadEvent& event) { backend->PadEvent(event); }
};

TEST_F(PadFunctionsPage, APadGivesTheFunctionsPageWhoseControlsFollowThePad)
{
    StartWithPads({{kPadDevice, 4, {{5, 0, 71}}, {{3, 0, 4096}}}});
    Run(
        [&](CPressureStudioDlg& dialog) {
            ASSERT_EQ(dialog.GetTabs()->count(), 2);
            EXPECT_EQ(dialog.GetTabs()->tabText(1), "Functions");
            dialog.GetTabs()->setCurrentIndex(1);
            CPressureFunctionsWnd& page = dialog.GetFunctionsPage();
            ASSERT_TRUE(page.isVisible());
            ASSERT_EQ(page.GetControls().size(), 6u) << "four keys, the ring and the strip";
            for (UINT id = 18000; id <= 18005; ++id) EXPECT_NE(page.FindList(id), nullptr) << id;
            EXPECT_EQ(page.FindList(18006), nullptr) << "one mode each for the ring and the strip";

            const CRect key = page.GetControls()[0]->GetBounds();
            const QRgb normal = page.grab().toImage().pixel(int(key.left) + 10, int(key.top) + 8);
            Pad({XiPadEvent::Kind::ButtonPress, kPadDevice, 1, {}});
            EXPECT_NE(page.grab().toImage().pixel(int(key.left) + 10, int(key.top) + 8), normal) << "the pressed key lights";
            Pad({XiPadEvent::Kind::ButtonRelease, kPadDevice, 1, {}});
            EXPECT_EQ(page.grab().toImage().pixel(int(key.left) + 10, int(key.top) + 8), normal);

            const CRect ring = page.GetControls()[4]->GetBounds();
            const QPoint centre(ring.left + 48, ring.top + 48);
            const auto pointsAt = [&](int dx) {
                return (page.grab().toImage().pixel(centre.x() + dx, centre.y()) & 0xFFFFFF) == CTabletControl::kPointerColour;
            };
            EXPECT_FALSE(pointsAt(30)) << "untouched";
            Pad({XiPadEvent::Kind::Motion, kPadDevice, 0, {{5, 35.5}}}); // half way round
            EXPECT_TRUE(pointsAt(30)) << "the pointer points right";
            EXPECT_FALSE(pointsAt(-30));
        },
        IDCANCEL);
}

TEST_F(PadFunctionsPage, WithoutAPadThereIsNoFunctionsPage)
{
    StartWithPads({});
    Run([](CPressureStudioDlg& dialog) { EXPECT_EQ(dialog.GetTabs()->count(), 1); }, IDCANCEL);
}

} // namespace
