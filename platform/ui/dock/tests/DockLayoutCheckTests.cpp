/*
 * Checks which saved dock layouts are accepted and which are refused. The blocks come either from
 * a real window's saveState or from small writers that put the same markers and numbers into a
 * QDataStream. DockSection wraps area writers in a header and a trailer, and Docks cuts that
 * header off again so that WholeBlock can place the section among others. CheckedDockLayout
 * answers the part of the block to restore, or nothing, while IsSoundWindowLayout answers yes or
 * no for a whole block of a given version.
 */
#include "platform/ui/dock/DockLayoutCheck.h"

#include <QDataStream>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using OUI::Dock::CheckedDockLayout;
using OUI::Dock::IsSoundWindowLayout;

namespace {

// A window with a tab group of two panes on the right, a pane at the bottom, a floating pane
// and a toolbar.
struct Window {
    QMainWindow frame;
    Window()
    {
        frame.setCentralWidget(new QLabel("centre"));
        frame.addToolBar("bar")->setObjectName("bar");
        QDockWidget* panes[4];
        for (int i = 0; i < 4; ++i) {
            panes[i] = new QDockWidget(QString::number(i), &frame);
            panes[i]->setObjectName(QString::number(100 + i));
            panes[i]->setWidget(new QLabel(QString::number(i)));
        }
        frame.addDockWidget(Qt::RightDockWidgetArea, panes[0]);
        frame.tabifyDockWidget(panes[0], panes[1]);
        frame.addDockWidget(Qt::BottomDockWidgetArea, panes[2]);
        frame.addDockWidget(Qt::LeftDockWidgetArea, panes[3]);
        // Floating is set after the pane has been docked on the left, so the saved state also
        // holds a pane that lies outside the four areas.
        panes[3]->setFloating(true);
    }
};

// A dock section written as the window writes it, with parts a test may spoil.
QByteArray DockSection(const std::function<void(QDataStream&)>& areas, qint32 areaCount = 1, qint32 corner = 8)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The area count is written as given, whatever the callback writes after it, so a test can
    // announce 5 areas and supply 1.
    out << qint32(0xff) << qint32(0) << quint8(0xfd) << areaCount;
    areas(out);
    out << qint32(400) << qint32(300); // the central widget
    // The four corners hold Qt's dock area flags: 4 is the top and 8 the bottom. Each must be a
    // single area, so a test passes 3, which is left and right together.
    out << qint32(4) << qint32(4) << qint32(8) << corner;
    return bytes;
}

// The name's length counts bytes, two for each UTF-16 character: the default 6 writes three
// characters.
void Pane(QDataStream& out, qint32 nameBytes = 6)
{
    out << quint8(0xfb) << nameBytes;
    for (int i = 0; i < nameBytes / 2 && nameBytes > 0; ++i) out << quint16('1');
    out << quint8(1) << qint32(0) << qint32(100) << qint32(50) << qint32(1000);
}

void Area(QDataStream& out, qint32 area)
{
    // The area's number and size, then a vertical group that announces one item, which the pane
    // below supplies.
    out << area << qint32(250) << qint32(300) << quint8(0xfc) << quint8(Qt::Vertical) << qint32(1);
    Pane(out);
}

// A whole block of the version: the window's marker, then the sections as written.
QByteArray WholeBlock(const std::function<void(QDataStream&)>& sections, qint32 version = 1)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(0xff) << version;
    sections(out);
    return bytes;
}

// A dock section with one area, from its marker on.
void Docks(QDataStream& out, qint32 area = 1)
{
    const QByteArray section = DockSection([area](QDataStream& areas) { Area(areas, area); });
    // Skips the two 4-byte numbers at the front, the marker 0xff and the version, so that the data
    // starts at 0xfd. WholeBlock writes its own pair there.
    out.writeRawData(section.constData() + 8, int(section.size() - 8));
}

// A toolbar section (extended: two packed numbers a toolbar) of one row of toolbars.
void ToolBars(QDataStream& out, qint32 area = 0, qint32 count = 1, bool extended = true)
{
    out << quint8(extended ? 0xfc : 0xfe) << qint32(1) << area << count;
    // The announced count goes out unchanged, but at most two toolbars follow. A count of 1 << 20
    // thus promises over a million and supplies two.
    for (qint32 i = 0; i < std::min(count, 2); ++i) {
        out << QString("bar") << quint8(1) << qint32(0) << qint32(120) << quint32(0);
        if (extended) out << quint32(0);
    }
}

// A floating tab group: its geometry and a tab group of one pane.
void FloatingGroup(QDataStream& out)
{
    out << quint8(0xf9) << qint32(10) << qint32(10) << qint32(300) << qint32(200) << quint8(0xfa) << qint32(0)
        << quint8(Qt::Horizontal) << qint32(1);
    Pane(out);
}

} // namespace

TEST(DockLayoutCheck, TheWindowsOwnLayoutPassesWithoutItsToolbarSectionAndRestores)
{
    Window saved;
    const QByteArray state = saved.frame.saveState();
    const std::optional<QByteArray> checked = CheckedDockLayout(state);
    ASSERT_TRUE(checked);
    // What is answered must be a plain prefix of the saved bytes, not a rewritten block.
    EXPECT_TRUE(state.startsWith(*checked));
    EXPECT_LT(checked->size(), state.size()) << "the toolbar section is left out";
    Window restored;
    // Qt itself has to accept the shortened block, since a layout that passes the check but cannot
    // be restored would be of no use.
    EXPECT_TRUE(restored.frame.restoreState(*checked));
    // The handwritten block passes while unspoiled, so a refusal in the next test comes from the
    // spoiled part and not from the writers.
    EXPECT_TRUE(CheckedDockLayout(DockSection([](QDataStream& out) { Area(out, 1); })));
}

TEST(DockLayoutCheck, BlocksOutOfRangeOrCutShortAreRefused)
{
    const QByteArray own = Window().frame.saveState();
    // Each row but the last three writes a block with one thing wrong. The row for another version
    // has 1 in its second number, where DockSection writes 0.
    const struct {
        const char* what;
        QByteArray state;
    } refused[] = {
        {"an area number past the four areas", DockSection([](QDataStream& out) { Area(out, 0x350000); })},
        {"a negative area number", DockSection([](QDataStream& out) { Area(out, -1); })},
        {"an area given twice", DockSection([](QDataStream& out) { Area(out, 1), Area(out, 1); }, 2)},
        {"more areas than there are", DockSection([](QDataStream& out) { Area(out, 1); }, 5)},
        {"a corner that is no dock area", DockSection([](QDataStream& out) { Area(out, 1); }, 1, 3)},
        {"a name longer than the block",
         DockSection([](QDataStream& out) {
             // The pane announces a name of 1 << 30 bytes, while only the 24 bytes of the trailer
             // follow.
             out << qint32(1) << qint32(250) << qint32(300) << quint8(0xfc) << quint8(Qt::Vertical) << qint32(1);
             out << quint8(0xfb) << qint32(1 << 30);
         })},
        {"an unknown item marker",
         DockSection([](QDataStream& out) {
             out << qint32(1) << qint32(250) << qint32(300) << quint8(0xfc) << quint8(Qt::Vertical) << qint32(1)
                 << quint8(0x77);
         })},
        {"groups nested without end",
         DockSection([](QDataStream& out) {
             // Every level is a group of one item, and that item opens the next group, so the
             // nesting grows to 100 levels without any pane.
             out << qint32(1) << qint32(250) << qint32(300);
             for (int depth = 0; depth < 100; ++depth)
                 out << quint8(0xfc) << quint8(Qt::Vertical) << qint32(1) << quint8(0xfc) << qint32(0) << qint32(0)
                     << qint32(0) << qint32(0);
         })},
        {"the window's own block cut in half", own.left(own.size() / 2)},
        {"another version", QByteArray::fromHex("000000ff00000001fd00000000")},
        {"nothing", QByteArray()},
    };
    for (const auto& block : refused) EXPECT_FALSE(CheckedDockLayout(block.state)) << block.what;
}

// The toolbars' saved layout is the window's whole block: every section is walked.
TEST(DockLayoutCheck, WholeBlocksPassOnlyWhenEverySectionIsInRange)
{
    Window saved;
    const QByteArray own = saved.frame.saveState(1);
    EXPECT_TRUE(IsSoundWindowLayout(own, 1));
    EXPECT_TRUE(IsSoundWindowLayout(WholeBlock([](QDataStream& out) {
        // Toolbar sections stand before and after the docks, in both the plain and the extended
        // form, with a floating group between them.
        ToolBars(out, 2, 2, false), FloatingGroup(out), Docks(out), ToolBars(out, 3);
    }), 1));
    EXPECT_TRUE(IsSoundWindowLayout(WholeBlock([](QDataStream&) {}), 1)) << "no section at all";

    const struct {
        const char* what;
        QByteArray state;
        // Rows that leave the version out are checked against 1, the version WholeBlock writes.
        // The first row asks for 0 with a block saved as 1.
        int version = 1;
    } refused[] = {
        {"another version", own, 0},
        {"a toolbar row past the four areas", WholeBlock([](QDataStream& out) { Docks(out), ToolBars(out, 4); })},
        {"a toolbar row in a negative area", WholeBlock([](QDataStream& out) { ToolBars(out, -1); })},
        {"more toolbars in a row than the data holds", WholeBlock([](QDataStream& out) { ToolBars(out, 0, 1 << 20); })},
        {"a dock area past the four areas", WholeBlock([](QDataStream& out) { Docks(out, 0x350000), ToolBars(out); })},
        {"a floating group cut short", WholeBlock([](QDataStream& out) { out << quint8(0xf9) << qint32(10); })},
        {"an unknown section", WholeBlock([](QDataStream& out) { Docks(out), out << quint8(0x42); })},
        {"the window's own block cut short", own.left(own.size() - 3)},
    };
    for (const auto& block : refused) EXPECT_FALSE(IsSoundWindowLayout(block.state, block.version)) << block.what;
}
