// The frame's dock farm: palette panes tabbed in one shed right of the view, the media list
// under it, each field folded away as the stored states say, the user's folding kept for the
// next session, and a pane floated out of its field leaving no button on an empty bar.
#include "platform/common/OCRegistry.h"
#include "platform/ui/dock/DockPane.h"
#include "src/corvane/workspace/CorvaneFrame.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CvnFarm.h"
#include "src/corvane/workspace/DockRenderer.h"
#include "src/corvane/workspace/tests/FakeViewSession.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace OndixCorvane {
namespace {

// Holds a frame and the registry file it is configured from. Open may be called more than once:
// the file survives between calls, so a second Open acts as the next session of the same user.
struct PaneFarm {
    FakeViewSession session{300, 200};
    // One file per process: the suite's tests run side by side, each in its own process.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("corvane-pane-farm-test-" + std::to_string(getpid()) + ".reg");
    std::unique_ptr<OCRegistry> registry;
    std::unique_ptr<CCorvaneFrame> frame;

    // Clears away a file that an aborted run with the same process number may have left, whose
    // states would otherwise be loaded.
    PaneFarm() { std::filesystem::remove(file); }
    ~PaneFarm()
    {
        // The frame goes before the registry it was configured from, and the file is removed last,
        // when no object that uses it is left.
        frame.reset();
        registry.reset();
        std::filesystem::remove(file);
    }
    // A frame for three images, its stored states as given (-1: none), with two palettes and
    // the media list, its farm styled by the settings' dock option and fly-out style.
    void Open(int mediaState, int minimizedProfiles, int dockOption = 0, int flyoutStyle = -1)
    {
        frame.reset();
        registry.reset();
        registry = std::make_unique<OCRegistry>(file, false);
        // A negative argument writes nothing, so a value saved earlier in the same file stays in
        // force. Reopening with -1, -1 depends on this.
        if (mediaState >= 0) registry->Set("Corvane", "MediaPaneState", DWORD(mediaState));
        if (minimizedProfiles >= 0) registry->Set("Corvane", "MinimizedProfiles", DWORD(minimizedProfiles));
        frame = std::make_unique<CCorvaneFrame>(session, false);
        // The states are loaded and the farm's style is set before the farm is created, so that it
        // is built with both.
        frame->LoadConfiguration(registry.get(), 3);
        frame->SetFarmStyle(dockOption, flyoutStyle);
        const CCorvaneFrame::PaneContent media{new QLabel("media"), "Images", QSize(250, 130)};
        frame->CreatePaneFarm({{new QLabel("one"), "Favourites", QSize(180, 300)}, {new QLabel("two"), "Effects", QSize(200, 300)}}, &media);
        frame->resize(900, 600);
        frame->show();
        // Starts the layout and gives its queued steps a chance to run. They may still be
        // unfinished on return, so tests that depend on them wait with qWaitFor.
        frame->GetFarm()->UpdateLayout();
        QApplication::processEvents();
        QApplication::processEvents();
    }
    OUI::Dock::Farm& Farm() const { return *frame->GetFarm(); }
};

} // namespace

TEST(CorvaneFramePaneFarm, PalettesShareAShedRightOfTheViewAndTheMediaListLiesUnderIt)
{
    PaneFarm f;
    f.Open(-1, -1);
    const auto& palettes = f.frame->GetPalettePanes();
    ASSERT_EQ(palettes.size(), 2u);
    // Asking for the shed of one palette returns both, in the order in which they were given to
    // CreatePaneFarm.
    EXPECT_EQ(f.Farm().GetShed(palettes[0]), palettes) << "one tab each";
    EXPECT_EQ(f.Farm().GetActivePane(palettes[1]), palettes[0]) << "the first palette shows";
    EXPECT_EQ(f.Farm().GetPaneField(palettes[0]), OUI::Dock::kFieldRight);
    EXPECT_EQ(f.Farm().GetPaneField(f.frame->GetMediaPane()), OUI::Dock::kFieldBottom);
    EXPECT_EQ(f.frame->GetMediaPane()->GetTitle(), "Images");
    const QWidget& view = *f.frame->GetView();
    // View and panes may have different parents, so the positions are mapped to the frame before
    // they are compared.
    const int viewRight = view.mapTo(f.frame.get(), QPoint(view.width(), 0)).x();
    EXPECT_LE(viewRight, palettes[0]->mapTo(f.frame.get(), QPoint(0, 0)).x()) << "right of the view";
    EXPECT_LE(view.mapTo(f.frame.get(), QPoint(0, view.height())).y(), f.frame->GetMediaPane()->mapTo(f.frame.get(), QPoint(0, 0)).y())
        << "under the view";
    // The farm's layout steps are queued: on a busy machine they may come after Open's events.
    QTest::qWaitFor([&] { return f.frame->GetMediaPane()->height() >= 100; }, 2000);
    EXPECT_GE(f.frame->GetMediaPane()->height(), 100) << "open: the session holds three images";
    EXPECT_NE(dynamic_cast<DockRenderer*>(f.Farm().GetRenderer()), nullptr) << "drawn by the workspace's renderer";
}

TEST(CorvaneFramePaneFarm, StoredStatesFoldTheFieldsAndTheUsersFoldingIsKept)
{
    struct Case {
        int mediaState;
        int minimizedProfiles;
        bool mediaFolded;
        bool palettesFolded;
    };
    // With three images and nothing stored, or 0, the media list is open; 2 folds it and 3 opens
    // it. For the palettes 1 means folded, and 0 or nothing means open.
    for (const Case& c : {Case{-1, -1, false, false}, Case{2, 0, true, false}, Case{3, 1, false, true}, Case{0, 0, false, false}}) {
        PaneFarm f;
        f.Open(c.mediaState, c.minimizedProfiles);
        // The farm folds its fields in queued layout steps, which a busy machine runs late.
        const auto folded = [&](bool media, bool palettes) {
            // Waits at most two seconds for both fields together. The callers ignore the result
            // because the checks that follow name the field that is wrong.
            return QTest::qWaitFor([&] {
                return f.Farm().IsFieldCollapsed(OUI::Dock::kFieldBottom) == media &&
                       f.Farm().IsFieldCollapsed(OUI::Dock::kFieldRight) == palettes;
            }, 2000);
        };
        folded(c.mediaFolded, c.palettesFolded);
        EXPECT_EQ(f.Farm().IsFieldCollapsed(OUI::Dock::kFieldBottom), c.mediaFolded) << c.mediaState;
        EXPECT_EQ(f.Farm().IsFieldCollapsed(OUI::Dock::kFieldRight), c.palettesFolded) << c.minimizedProfiles;

        // The user folds or opens the media list and the palettes with their buttons.
        QWidget* mediaButton = f.Farm().GetFieldButton(OUI::Dock::kFieldBottom);
        QWidget* paletteButton = f.Farm().GetFieldButton(OUI::Dock::kFieldRight);
        ASSERT_TRUE(mediaButton && paletteButton);
        // Each button toggles its field, so from here on both expectations are the opposite of the
        // case's values.
        QTest::mouseClick(mediaButton, Qt::LeftButton);
        QTest::mouseClick(paletteButton, Qt::LeftButton);
        EXPECT_EQ(f.frame->GetMediaPaneState(), c.mediaFolded ? CCorvaneFrame::OpenedByUser : CCorvaneFrame::MinimisedByUser);
        f.frame->SaveConfiguration(f.registry.get());
        // The user's choice is stored as 3 for opened and 2 for minimised, no longer as a state
        // that follows from the number of images.
        EXPECT_EQ(f.registry->GetInt("Corvane", "MediaPaneState", -1), c.mediaFolded ? 3 : 2);
        EXPECT_EQ(f.registry->GetBool("Corvane", "MinimizedProfiles", !c.palettesFolded), !c.palettesFolded);

        // The next session starts as the user left it.
        f.Open(-1, -1);
        // Only the saved file can bring this about, because Open destroyed the old frame and
        // passed no states of its own.
        folded(!c.mediaFolded, !c.palettesFolded);
        EXPECT_EQ(f.Farm().IsFieldCollapsed(OUI::Dock::kFieldBottom), !c.mediaFolded);
        EXPECT_EQ(f.Farm().IsFieldCollapsed(OUI::Dock::kFieldRight), !c.palettesFolded);
    }
}

TEST(CorvaneFramePaneFarm, AFieldWhosePanesFloatHasNoButtonOnItsBar)
{
    PaneFarm f;
    f.Open(-1, -1);
    // The same button is watched throughout: it is hidden while the pane floats and shown again
    // afterwards, not built anew.
    QWidget* button = f.Farm().GetFieldButton(OUI::Dock::kFieldBottom);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isVisible());
    f.frame->GetMediaPane()->setFloating(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !button->isVisible(); }, 2000));
    f.frame->GetMediaPane()->setFloating(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible(); }, 2000)) << "docked again";
}

TEST(CorvaneFramePaneFarm, APanesMenuOffersManageFavouritesAndHandsItsCommandOn)
{
    PaneFarm f;
    f.Open(-1, -1);
    std::vector<UINT> commands;
    f.frame->GetFarm()->m_onCommand = [&](UINT command) { commands.push_back(command); };
    OUI::Dock::Pane& palette = *f.frame->GetPalettePanes().front();
    std::vector<std::string> entries;
    // Must be queued before the context menu event is sent. The menu runs its own event loop
    // inside sendEvent, so code after that call would not run until the menu has closed; the timer
    // fires within that loop and chooses the entry.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // The texts are copied because the checks run after the menu has closed.
        for (const QAction* action : menu->actions()) entries.push_back(action->text().toStdString());
        menu->setActiveAction(menu->actions().front());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // Sent straight to the palette with both its local and its global position, so the real mouse
    // pointer plays no part.
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(10, 5), palette.mapToGlobal(QPoint(10, 5)));
    QApplication::sendEvent(&palette, &press);
    EXPECT_EQ(entries, std::vector<std::string>{"Manage Favourites..."});
    EXPECT_EQ(commands, std::vector<UINT>{1319});
}

} // namespace OndixCorvane

namespace OndixCorvane {

TEST(CorvaneFramePaneFarm, TheDockOptionLetsAFoldedFieldsButtonSpanItsBarAndTheFlyoutStyleIsPassedOn)
{
    struct Case {
        int dockOption, flyoutStyle;
        bool fullBar;
        int farmFlyout;
    };
    // Dock options 1 and 5 let the button span the bar and 0 does not. Fly-out styles 2 and 3
    // reach the farm unchanged, while -1, for none given, leaves it at 0.
    for (const Case& c : {Case{0, -1, false, 0}, Case{1, 2, true, 2}, Case{0, 3, false, 3}, Case{5, -1, true, 0}}) {
        PaneFarm f;
        f.Open(-1, -1, c.dockOption, c.flyoutStyle);
        EXPECT_EQ(f.Farm().GetExpandFullBar(), c.fullBar) << c.dockOption;
        EXPECT_EQ(f.Farm().GetFlyoutStyle(), c.farmFlyout) << c.flyoutStyle;
        // The palettes' field, right of the view: its bar runs down the frame.
        QWidget* button = f.Farm().GetFieldButton(OUI::Dock::kFieldRight);
        ASSERT_TRUE(button);
        // The button is short only beside an open field, so its place and size are measured once
        // the field is open.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Farm().IsFieldCollapsed(OUI::Dock::kFieldRight); }, 2000));
        EXPECT_LE(button->height(), 40) << "an open field's button stays short";
        // Beside the palette shown, not the one behind its tab, which sits outside the frame.
        const QRect shown = f.frame->GetPalettePanes().front()->geometry();
        // The button sits on the left edge of the palette shown, halfway down; the tolerances
        // allow for rounding and for the width of the splitter.
        EXPECT_NEAR(button->geometry().center().y(), shown.center().y(), 2);
        EXPECT_NEAR(button->geometry().center().x(), shown.left(), 8);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(f.Farm().IsFieldCollapsed(OUI::Dock::kFieldRight));
        // This bar runs vertically, so its full length is the height of the farm's frame.
        const int side = f.Farm().GetFrame().height();
        // Waits until the button has the size this case expects: the whole side with the full bar,
        // anything else without it. The result is not used, as the checks below report a wrong
        // size.
        QTest::qWaitFor([&] { return (button->height() == side) == c.fullBar; }, 2000);
        if (c.fullBar)
            EXPECT_EQ(button->geometry(), QRect(button->x(), 0, button->width(), side)) << "folded: the whole side brings it back";
        else
            EXPECT_LE(button->height(), 40);
    }
}

TEST(CorvaneFramePaneFarm, ASplitterButtonDrawsItsArrowGreyWhileTheMouseIsOverIt)
{
    PaneFarm f;
    f.Open(-1, -1);
    QWidget* button = f.Farm().GetFieldButton(OUI::Dock::kFieldBottom);
    ASSERT_TRUE(button && button->isVisible());
    // Counts the pixels of exactly 0x555555. The mask drops the alpha byte, which would otherwise
    // make every comparison fail.
    const auto greyPixels = [](const QImage& picture) {
        int grey = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) grey += (picture.pixel(x, y) & 0xFFFFFF) == 0x555555;
        return grey;
    };
    const QImage cold = button->grab().toImage();
    // No such grey may occur at rest, or the count under the mouse would prove nothing.
    EXPECT_EQ(greyPixels(cold), 0);
    // The events are sent by hand, so the outcome does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 3), QPointF(5, 3), button->mapToGlobal(QPointF(5, 3)));
    QApplication::sendEvent(button, &enter);
    const QImage hot = button->grab().toImage();
    EXPECT_NE(hot, cold);
    EXPECT_GT(greyPixels(hot), 0) << "the arrow in grey under the mouse";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(button->grab().toImage(), cold) << "as before once the mouse has left";
}

} // namespace OndixCorvane
