// Hiding inks of a CMYK document with the Channels tab's eyes, in the running program,
// offscreen: the view draws the picture as if the hidden inks were not laid, no bitmap check
// fails, and hiding is the view's own state, not an edit of the document.
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/tests/RunningProgram.h"

#include "platform/common/Assert.h"
#include "platform/gdi/colour/CMYKMapper.h"
#include "platform/kernel/ColourOrder.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/document/doc/EditTarget.h"
#include "src/panels/channels/ChannelItem.h"
#include "src/panels/channels/ChannelsCommandIds.h"
#include "src/panels/channels/ChannelsTabDlg.h"
#include "src/panels/channels/ChannelsTreeModel.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/view/docview/TavrinView.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The hook's lambda captures nothing, so the messages go to this global list instead of a fixture
// member.
std::vector<std::string> g_failedInkChecks;

struct CmykInkDisplay : RunningProgram {
    // The middle of the 20 by 12 picture that the first test opens.
    static constexpr CPoint kAt{10, 6};

    // Collects the bitmap checks that fail from now on (the start-up sets a hook of its own).
    static void CatchFailedChecks()
    {
        g_failedInkChecks.clear();
        // The hook receives only a view of the text, so emplace_back builds a string of its own
        // that outlives the call.
        OCSetRegressionAssertHook([](std::string_view message) { g_failedInkChecks.emplace_back(message); });
    }
    void TearDown() override
    {
        // The hook comes off before the base class tears down, so a check that fails while the
        // program closes is not added to the list.
        OCSetRegressionAssertHook(nullptr);
        RunningProgram::TearDown();
    }
    CChannelsTreeModel& Tree()
    {
        auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        CChannelsTreeModel& tree = dynamic_cast<CChannelsTabDlg*>(frame->GetStudioTab(CChannelsTabDlg::kPaneId))->GetTreeModel();
        // The clicks below take their points from the rows' rectangles, so the tree is given a
        // fixed size before any row is looked up.
        tree.SetClientSize(CSize(200, 400));
        return tree;
    }
    // Clicks the eye of an ink's row (the composite's row comes first).
    void ClickEye(int ink)
    {
        CChannelsTreeModel& tree = Tree();
        const auto& row = static_cast<const CChannelsTreeCtrlItem&>(*tree.GetRoot().GetChildren()[size_t(ink + 1)]);
        // Guards the offset of one for the composite: ink 3 must be found at child 4. ASSERT_EQ
        // returns from the enclosing function, which therefore has to be void.
        ASSERT_EQ(row.GetChannel(), ink);
        const CRect eye = row.GetEye()->GetRect();
        // Press and release at one point make the click. The eye is a toggle, so the tests call
        // this a second time to show the ink again.
        tree.OnLButtonDown(0, CPoint(eye.left + 3, eye.top + 3));
        tree.OnLButtonUp(0, CPoint(eye.left + 3, eye.top + 3));
    }
    // Clicks the name of an ink's row, which makes that ink the only one edited.
    void ClickName(int ink)
    {
        CChannelsTreeModel& tree = Tree();
        const auto& row = static_cast<const CChannelsTreeCtrlItem&>(*tree.GetRoot().GetChildren()[size_t(ink + 1)]);
        const CRect r = row.GetNameButton()->GetRect();
        tree.OnLButtonDown(0, CPoint(r.left + 2, r.top + 2));
        tree.OnLButtonUp(0, CPoint(r.left + 2, r.top + 2));
    }
    // The layer's inks at the point, as 16-bit values, and the colour the mapper gives them
    // with the inks of the mask taken away.
    std::vector<unsigned> Inks(CPoint at)
    {
        const LockedBitmap* bitmap = Active()->GetLayer(0)->GetBitmap();
        const Kernel::PixelLayout layout = bitmap->GetLayout();
        const BYTE* pixel = bitmap->GetBits(at);
        std::vector<unsigned> inks;
        for (int i = 0; i < 4; ++i) {
            const unsigned v = Kernel::ReadSample(pixel, i, layout.BytesPerSample());
            // Multiplying by 257 stretches 8 bits over the full 16-bit range, 255 becoming 65535
            // and 128 becoming 32896, so both depths share the same expectations.
            inks.push_back(layout.bitsPerChannel == 8 ? v * 257 : v);
        }
        return inks;
    }
    static QRgb MappedWithout(std::vector<unsigned> inks, const std::set<int>& hidden)
    {
        WORD cmyka[5] = {};
        // A hidden ink counts as 0, no ink laid, while the others keep their 16-bit values.
        for (int i = 0; i < 4; ++i) cmyka[i] = hidden.count(i) ? 0 : WORD(inks[size_t(i)]);
        // The fifth sample is alpha, set to fully opaque.
        cmyka[4] = 65535;
        WORD bgra[4] = {};
        OndixGDI::CCMYK_Mapper::Instance().CmykaToBgra(reinterpret_cast<const BYTE*>(cmyka),
                                                        reinterpret_cast<BYTE*>(bgra), 1, 16);
        // The mapper writes blue first, so red is read from index 2. Dividing by 257 brings 65535
        // back to 255.
        return qRgb(bgra[2] / 257, bgra[1] / 257, bgra[0] / 257);
    }
    static bool Near(QRgb a, QRgb b, int tolerance)
    {
        return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
               std::abs(qBlue(a) - qBlue(b)) <= tolerance;
    }
    // The mask drops the alpha byte. Leading zeros are not padded, so pure green reads ff00.
    static std::string Hex(QRgb c) { return QString::number(c & 0xFFFFFF, 16).toStdString(); }
};

} // namespace

// At each bit depth the picture is converted, every case hides its inks and shows them again, and
// one undo returns to RGB for the next depth. The expected colours come from the layer's own
// samples put through the mapper, not from fixed numbers.
TEST_F(CmykInkDisplay, HiddenInksDrawAsIfNotLaidAndOneInkAloneAsGrey)
{
    struct Case {
        const char* name;
        std::set<int> hidden;
        bool inColour;   // Show Channels in Colour on
    };
    const Case cases[] = {
        {"black hidden", {3}, false},
        {"cyan hidden", {0}, false},
        {"cyan and black hidden", {0, 3}, false},
        {"black alone, in colour", {0, 1, 2}, true},
        {"black alone, grey", {0, 1, 2}, false},
        {"cyan alone, grey", {1, 2, 3}, false},
    };
    Start(QSize(20, 12), qRgb(150, 110, 80));
    CatchFailedChecks();
    CTavrinView* view = CTavrinView::GetMDIActiveView();
    for (UINT mode : {ID_COLOUR_MODE_CMYK_8BPC, ID_COLOUR_MODE_CMYK_16BPC}) {
        Command(mode);
        ASSERT_EQ(Active()->GetColourMode(), ColourMode::CMYK);
        // At 1:1 one document pixel is one view pixel, so the colour read at the point is not a
        // blend of scaled neighbours.
        view->SetZoom(1, 1);
        const std::vector<unsigned> inks = Inks(kAt);
        const QRgb all = Shown(kAt);
        // Ties the view to the mapper with all inks shown, before any hiding. Without this
        // baseline a later mismatch could not be put down to the hidden inks.
        ASSERT_TRUE(Near(all, MappedWithout(inks, {}), 2)) << Hex(all);
        // Counted after the mode change, so that the conversion's own step is not taken for one
        // made by hiding.
        const int steps = GetCommandStack(Active())->UndoSize();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode == ID_COLOUR_MODE_CMYK_8BPC ? ", 8-bit" : ", 16-bit"));
            // The command is a toggle: it is sent here to turn colour on and again at the end of
            // the case, so the next case starts with it off.
            if (c.inColour) Command(ID_CHANNELS_SHOW_IN_COLOUR);
            for (int ink : c.hidden) ClickEye(ink);
            std::set<int> shownInks;
            for (int ink = 0; ink < 4; ++ink)
                if (!c.hidden.count(ink)) shownInks.insert(ink);
            EXPECT_EQ(view->GetShownChannels(), shownInks);
            QRgb expected = MappedWithout(inks, c.hidden);
            if (shownInks.size() == 1 && !c.inColour) {
                // A single ink shown without colour is drawn as grey, more ink being darker. An
                // ink of 13107 gives (65535 - 13107) / 257 = 204, no ink gives 255 and full ink
                // gives 0.
                const int level = int(65535 - inks[size_t(*shownInks.begin())]) / 257;
                expected = qRgb(level, level, level);
            }
            const QRgb shown = Shown(kAt);
            EXPECT_TRUE(Near(shown, expected, 2)) << Hex(shown) << " against " << Hex(expected);
            for (int ink : c.hidden) ClickEye(ink);
            if (c.inColour) Command(ID_CHANNELS_SHOW_IN_COLOUR);
            // Compared exactly, without the tolerance: the same inks are drawn by the same view,
            // so nothing may be left over from the hiding.
            EXPECT_EQ(Shown(kAt), all) << "every ink shown again";
        }
        EXPECT_EQ(GetCommandStack(Active())->UndoSize(), steps) << "hiding is the view's, not an edit";
        // One undo must be enough to reach RGB, which holds only while the mode change is the last
        // step on the stack.
        Command(ID_EDIT_UNDO);
        ASSERT_EQ(Active()->GetColourMode(), ColourMode::RGB);
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(g_failedInkChecks.empty()) << g_failedInkChecks.front();
}

// Edit > Clear and Edit > Fill with one ink chosen, inside a selection: that ink takes the
// colour's ink there (none for a white background; all cyan for a blue foreground), every other
// sample stays; undo and redo.
TEST_F(CmykInkDisplay, ClearAndFillWithOneInkChosenChangeOnlyThatInkInTheSelection)
{
    struct Case {
        const char* name;
        UINT command;
        // Fill goes through CommandAccepted because it asks in a dialog first; Clear acts at once.
        bool dialog;
        int ink;
        unsigned value; // the ink's new value, in 8 bits
    };
    const Case cases[] = {
        {"Edit > Clear, magenta", ID_EDIT_CLEAR, false, 1, 0},
        {"Edit > Fill, cyan", ID_EDIT_FILL, true, 0, 255},
    };
    Start(QSize(20, 12), qRgb(150, 110, 80));
    CatchFailedChecks();
    GetPreferences().SetBackColour(0xFFFFFF, EditTarget::LayerPixels);
    // The colours are in 0x00BBGGRR order, so 0xFF0000 is blue. Clear uses the background set
    // above and Fill uses this foreground.
    GetPreferences().SetForeColour(0xFF0000, EditTarget::LayerPixels);
    for (UINT mode : {ID_COLOUR_MODE_CMYK_8BPC, ID_COLOUR_MODE_CMYK_16BPC}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode == ID_COLOUR_MODE_CMYK_8BPC ? ", 8-bit" : ", 16-bit"));
            Command(mode);
            ASSERT_EQ(Active()->GetColourMode(), ColourMode::CMYK);
            ClickName(c.ink);
            // The mask has one bit for each ink: magenta, ink 1, gives 2 and cyan, ink 0, gives 1.
            ASSERT_EQ(Active()->GetActiveColourChannelMask(), 1u << c.ink);
            auto selection = std::make_unique<CRegion>(8);
            // The right and bottom edges are exclusive, so columns 2 to 7 and rows 2 to 5 are
            // selected at full strength.
            selection->Create(CRect(2, 2, 8, 6), 255, 8);
            Active()->SetSelectionRegion(std::move(selection));
            const CPoint inside(4, 4), outside(12, 8);
            const std::vector<unsigned> before = Inks(inside);
            // The picture has one colour throughout, which lets the same list serve as the
            // starting value both inside and outside the selection.
            ASSERT_EQ(Inks(outside), before);
            // The ink must not hold the target value already, or a command that did nothing would
            // pass.
            ASSERT_NE(before[size_t(c.ink)], c.value * 257);

            if (c.dialog) CommandAccepted(c.command);
            else Command(c.command);
            std::vector<unsigned> changed = before;
            changed[size_t(c.ink)] = c.value * 257;
            EXPECT_EQ(Inks(inside), changed);
            EXPECT_EQ(Inks(outside), before);
            Command(ID_EDIT_UNDO);
            EXPECT_EQ(Inks(inside), before);
            Command(ID_EDIT_REDO);
            EXPECT_EQ(Inks(inside), changed);

            // The first undo takes back the edit that was just redone, the second the mode change,
            // so each case converts afresh from RGB.
            Command(ID_EDIT_UNDO);
            Command(ID_EDIT_UNDO);
            ASSERT_EQ(Active()->GetColourMode(), ColourMode::RGB);
            // The selection is set and removed directly on the document, not by a command, so it
            // adds no step to the two undone above.
            Active()->SetSelectionRegion(nullptr);
        }
    }
    EXPECT_TRUE(g_failedInkChecks.empty()) << g_failedInkChecks.front();
}
