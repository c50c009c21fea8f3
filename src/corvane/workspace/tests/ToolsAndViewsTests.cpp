// The tools-and-views bar: which buttons the session's settings show, the zoom box's text,
// the views split button, and the pictures the buttons draw.
#include "platform/ui/bars/XTPControlPopup.h"
#include "src/corvane/engine/UISettings.h"
#include "src/corvane/workspace/CorvaneFrame.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/ToolsAndViews.h"
#include "src/corvane/workspace/ToolsAndViewsRows.h"
#include "src/corvane/workspace/ZoomCombo.h"
#include "src/corvane/workspace/tests/FakeViewSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace OndixCorvane {
namespace {

// The shown commands in order, "|" where a group begins and "*" after the views split button.
std::string Layout(const std::vector<BarItem>& items)
{
    std::string text;
    // An item is followed by a blank, so the expected strings end in one too. Two items of which
    // the first begins a group read "| 1091 1100 ".
    for (const BarItem& item : items)
        text += std::string(item.beginGroup ? "| " : "") + std::to_string(item.row.command) + (item.viewsPopup ? "* " : " ");
    return text;
}

// Each case changes a few settings from their defaults and compares the whole bar as text. A bar
// never starts with a group mark, even when the group that normally comes first is gone, and a
// group left without buttons takes its mark with it. Command 1361 stays as long as one of the
// three tools is shown.
TEST(ToolsAndViewsRows, SettingsDecideTheButtonsAndAGroupNeverBeginsTwice)
{
    const struct {
        const char* name;
        std::function<void(UISettings&)> set;
        const char* layout;
    } cases[] = {
        {"defaults", [](UISettings&) {},
         "1361 1074 1071 1067 | 1091 1100 | 1051 1055* | 1057 1046 1053 17083 | 1000 1089 "},
        {"views as buttons", [](UISettings& s) { s.m_bSplitMenu = false; },
         "1361 1074 1071 1067 | 1091 1100 | 1051 1055 1060 1062 1065 | 1057 1046 1053 17083 | 1000 1089 "},
        {"no tools: no pan either", [](UISettings& s) { s.m_bCrop = s.m_bSpot = s.m_bRedEye = false; },
         "1091 1100 | 1051 1055* | 1057 1046 1053 17083 | 1000 1089 "},
        {"spot alone keeps pan", [](UISettings& s) { s.m_bCrop = s.m_bRedEye = false; },
         "1361 1071 | 1091 1100 | 1051 1055* | 1057 1046 1053 17083 | 1000 1089 "},
        {"no views, zooms, mask or histogram",
         [](UISettings& s) { s.m_bCompare = s.m_bZoom = s.m_bMaskButton = s.m_bHistogramButton = false; },
         "1361 1074 1071 1067 | 1091 1100 "},
        {"histogram panel, mask groups",
         [](UISettings& s) { s.m_bHistogramPanel = true, s.m_bMaskButton = false, s.m_bMaskGroups = true; },
         "1361 1074 1071 1067 | 1091 1100 | 1051 1055* | 1057 1046 1053 17083 | 1000 "},
    };
    for (const auto& c : cases) {
        // Fresh settings for each case, so one case's changes do not reach the next.
        UISettings settings;
        c.set(settings);
        EXPECT_EQ(Layout(BarItemsFor(&settings, ID_CRVN_SPLITH)), c.layout) << c.name;
    }
    // The second argument decides which view the split button stands for: the tile command gives
    // 1065* where the cases above have 1055*. A null settings pointer is allowed.
    EXPECT_EQ(Layout(BarItemsFor(nullptr, ID_CRVN_TILEV)),
              "1361 1074 1071 1067 | 1091 1100 | 1051 1065* | 1057 1046 1053 17083 | 1000 1089 ")
        << "without settings every button, the views as one split button";
}

// Numbers are rounded and then held between 5 and 5000: 12.5 becomes 13, 2.5 is raised to 5 and
// 9000 is cut to 5000. Blanks around the text and a percent sign are accepted, but the rest must
// be a number as a whole, so 12abc is ignored. So are inf and nan, although number parsers
// commonly accept them.
TEST(ZoomCombo, ReadsFullImageInAnyCaseAndNumbersWithinTheZoomRange)
{
    using Entry = ZoomCombo::Entry;
    const struct {
        const char* typed;
        Entry::Kind kind;
        int percent;
    } cases[] = {
        {"250", Entry::Percent, 250},   {"12.5", Entry::Percent, 13},    {"2.5", Entry::Percent, 5},
        {" 150% ", Entry::Percent, 150}, {"9000", Entry::Percent, 5000}, {"1", Entry::Percent, 5},
        {"-30", Entry::Percent, 5},      {"fULL iMAGE", Entry::Fit, 0},   {"Full Image ", Entry::Fit, 0},
        {"garbage", Entry::Ignored, 0},  {"", Entry::Ignored, 0},         {"%", Entry::Ignored, 0},
        {"inf", Entry::Ignored, 0},      {"nan", Entry::Ignored, 0},      {"12abc", Entry::Ignored, 0},
    };
    for (const auto& c : cases) {
        const Entry entry = ZoomCombo::ReadZoom(c.typed);
        EXPECT_EQ(entry.kind, c.kind) << c.typed;
        // The percentage has a meaning for Percent entries only; the 0 in the other rows is a
        // filler.
        if (c.kind == Entry::Percent) EXPECT_EQ(entry.percent, c.percent) << c.typed;
    }
}

// A frame with its bar and view over a fake session, ready for clicks and typing.
struct BarFixture {
    BarFixture() : frame(session, false)
    {
        // The frame gets its size and is shown before the bitmap is set, so the view already has
        // its real dimensions. The bar is updated last, once there is a picture for it to reflect.
        frame.resize(600, 400);
        frame.show();
        QApplication::processEvents();
        frame.GetView()->SetBitmap(session.GetCurrentBitmap(true), true);
        bar().UpdateControls();
    }
    CToolsAndViews& bar() { return *frame.GetToolsAndViews(); }
    CCorvaneScrollView& view() { return *frame.GetView(); }
    // Must stay above the frame: members are built in order of declaration, and the frame's
    // constructor takes the session.
    FakeViewSession session{300, 200};
    CCorvaneFrame frame;
};

TEST(ToolsAndViews, TextTypedInTheZoomBoxAndEnteredZoomsTheView)
{
    BarFixture f;
    QLineEdit* edit = f.bar().GetZoomCombo()->GetWidget()->findChild<QComboBox*>()->lineEdit();
    ASSERT_NE(edit, nullptr) << "the zoom box takes typing";
    edit->setFocus();
    // Selects the current text so that the typed digits replace it rather than being inserted into
    // it.
    edit->selectAll();
    QTest::keyClicks(edit, "250");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(f.view().GetZoomPercent(), 250);
    // The box rewrites the entry in its own form, with the percent sign that was not typed.
    EXPECT_EQ(edit->text(), "250%");
    EXPECT_TRUE(f.view().hasFocus()) << "the view takes the focus back";

    // A choice from the list.
    QComboBox* list = f.bar().GetZoomCombo()->GetWidget()->findChild<QComboBox*>();
    // Sent by hand, because Qt sends activated only when a user picks an entry, not when code
    // changes the index.
    emit list->activated(list->findText("50%"));
    EXPECT_EQ(f.view().GetZoomPercent(), 50);
}

TEST(ToolsAndViews, ChoosingAViewFromTheSplitButtonsMenuShowsItAndTheButtonTakesIt)
{
    BarFixture f;
    // The split button is found under the command it stands for at first. Choosing another view
    // changes its id, so later lookups use the new command.
    auto* popup = dynamic_cast<CXTPControlPopup*>(f.bar().GetDialog().GetToolBar()->GetControls()->FindControl(ID_CRVN_SPLITH));
    ASSERT_NE(popup, nullptr);
    // Grabbed before the choice, to compare with the button's picture after it.
    const QImage splitPicture = f.bar().GetButton(ID_CRVN_SPLITH)->grab().toImage();
    popup->GetCommandBar()->GetControls()->FindControl(ID_CRVN_TILEV)->GetAction()->trigger();
    EXPECT_EQ(f.view().GetDisplayMode(), CCorvaneScrollView::TileV);
    EXPECT_EQ(popup->GetID(), ID_CRVN_TILEV);
    ASSERT_NE(f.bar().GetButton(ID_CRVN_TILEV), nullptr);
    EXPECT_NE(f.bar().GetButton(ID_CRVN_TILEV)->grab().toImage(), splitPicture) << "the button shows the tile picture";
    // Its own press shows the view it stands for.
    f.bar().GetButton(ID_CRVN_LOUPE)->click();
    f.bar().GetButton(ID_CRVN_TILEV)->click();
    EXPECT_EQ(f.view().GetDisplayMode(), CCorvaneScrollView::TileV);
}

TEST(ToolsAndViews, ButtonsDrawTheirPicturesAndNoCaptions)
{
    BarFixture f;
    // The single view's picture is a blue frame; the crop's is black marks.
    const struct {
        int command;
        bool blue;
    } cases[] = {{ID_CRVN_LOUPE, true}, {ID_CRVN_CROP, false}, {ID_CRVN_ZOOMIN, false}};
    for (const auto& c : cases) {
        QAbstractButton* button = f.bar().GetButton(c.command);
        ASSERT_NE(button, nullptr) << c.command;
        auto* tool = qobject_cast<QToolButton*>(button);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonIconOnly) << c.command;
        const QImage shown = button->grab().toImage();
        // A comparison adds 1 when true, so these count pixels. Pure blue counts as blue but not
        // as dark, because a colour's value is its largest channel, 255 there. Black counts as
        // dark only.
        int blue = 0, dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                blue += pixel.blue() > 150 && pixel.red() < 100;
                dark += pixel.value() < 80;
            }
        // Checks both directions: the single view's button needs more than 20 blue pixels, and the
        // other two must not have that many.
        EXPECT_EQ(blue > 20, c.blue) << c.command;
        // Dark marks are expected on all three buttons, so an empty picture fails even where no
        // blue is wanted.
        EXPECT_GT(dark, 10) << c.command;
    }
    // With no caption on the button, the tooltip is where its name can be read.
    EXPECT_FALSE(f.bar().GetButton(ID_CRVN_CROP)->toolTip().isEmpty());
}

} // namespace
} // namespace OndixCorvane
