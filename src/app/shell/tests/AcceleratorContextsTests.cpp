/*
 * Checks the four shortcut contexts, from their ids, names and rows to the default keys and the
 * path of a key message through GetShortcut and TranslateShortcut to a command. The fixture builds
 * the contexts before each of its tests and calls InitAccelerators with nulls afterwards. The
 * plain tests do their own setup, either because something must be installed before the build or
 * because they prepare a small hand-made context. The contexts and the current one are shared
 * state, so a test that builds them itself also ends with that call.
 */
#include "src/app/shell/AcceleratorContexts.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/commands/view/ViewCommandIds.h"
#include "src/tools/ToolCommandIds.h"
#include "src/app/shell/CommandTables.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/CorvaneResources.h"

#include "platform/common/ResString.h"
#include "platform/crop/Cropper.h"

#include "platform/ui/core/AccelResource.h"
#include "platform/ui/core/Accelerators.h"
#include "platform/ui/core/VirtualKeys.h"

#include <gtest/gtest.h>

using namespace OndixACC;

namespace {

// Looks only in the main context, at index 0. A command without a row and a row without keys both
// give an empty list, so an empty answer does not tell them apart.
std::vector<KeyBinding> KeysOf(UINT command)
{
    const AcceleratorDef* row = GetAcceleratorContexts()[0].FindAcceleratorByCommand(int(command));
    return row ? row->GetDefaultKeys() : std::vector<KeyBinding>{};
}

struct Contexts : ::testing::Test {
    void SetUp() override { InitAcceleratorContexts(); }
    void TearDown() override { InitAccelerators(nullptr, nullptr); }
};

} // namespace

TEST_F(Contexts, FourContextsInIdOrderWithTheirNames)
{
    const ContextList& contexts = GetAcceleratorContexts();
    ASSERT_EQ(contexts.size(), 4u);
    const char* names[] = {"Menus and Toolbars", "Crop", "Quenvel", "Filter Gallery"};
    // Each id equals its position, which lets the other tests index the list with constants such
    // as kQuenvelContext.
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(contexts[id].m_contextId, id);
        EXPECT_EQ(contexts[id].m_name, names[id]);
    }
    EXPECT_EQ(contexts[kCropperContext].m_module, OndixCrop::Cropper::GetResourceModule());
    EXPECT_EQ(contexts[kQuenvelContext].m_module, OndixCorvane::GetResourceModule());
    // Quenvel and Filter Gallery share one module, so the module alone cannot tell the two
    // contexts apart.
    EXPECT_EQ(contexts[kFilterGalleryContext].m_module, OndixCorvane::GetResourceModule());
    EXPECT_EQ(OndixCorvane::Corvane::GetAcceleratorContext(), kFilterGalleryContext);
    EXPECT_EQ(OndixCrop::Cropper::GetAcceleratorContext(), kCropperContext);
}

TEST_F(Contexts, TheSessionsOfferTheShortcutsOfTheToolsTheyShow)
{
    const ContextList& contexts = GetAcceleratorContexts();
    // Counts the rows of the first sub-context only; at(0) throws if a context has none.
    auto rows = [&](int id) { return contexts[id].m_subContexts.at(0).m_rows.size(); };
    EXPECT_EQ(rows(kQuenvelContext), 14u); // no histogram: it is a panel
    EXPECT_EQ(rows(kFilterGalleryContext), 10u); // no tools, histogram or mask
    ContextDef& quenvel = contexts[kQuenvelContext];
    EXPECT_EQ(quenvel.FindAcceleratorByCommand(OndixCorvane::ID_CRVN_HISTOGRAM), nullptr);
    ASSERT_NE(quenvel.FindAcceleratorByCommand(OndixCorvane::ID_CRVN_MASK), nullptr); // through mask groups
    ContextDef& gallery = contexts[kFilterGalleryContext];
    EXPECT_EQ(gallery.FindAcceleratorByCommand(OndixCorvane::ID_CRVN_CROP), nullptr);
    EXPECT_EQ(gallery.FindAcceleratorByCommand(OndixCorvane::ID_CRVN_MASK), nullptr);

    const AcceleratorDef* undo = quenvel.FindAcceleratorByCommand(OndixCorvane::ID_CRVN_UNDO);
    ASSERT_NE(undo, nullptr);
    // The context's name leads the row's name, so one command id used in two sessions still gives
    // two distinct names.
    EXPECT_EQ(undo->m_name, "Quenvel_CRVN_UNDO");
    EXPECT_EQ(gallery.FindAcceleratorByCommand(OndixCorvane::ID_CRVN_UNDO)->m_name, "Filter Gallery_CRVN_UNDO");
    EXPECT_EQ(contexts[kCropperContext].FindAcceleratorByCommand(OndixCrop::ID_CROP_ACCEPT)->m_name,
              "Crop_CROP_ACCEPT");
}

// Not on the fixture, because the clashing texts must be in the program's table before
// InitAcceleratorContexts runs, and SetUp would already have run it.
TEST(SessionContexts, TextsAndKeysComeFromTheLibrarysOwnModule)
{
    // The program's table holds other texts under the library's ids.
    OCStringTable::Instance().Install({{OndixCorvane::IDS_CORVANE, "Program text 1072"},
                                       {OndixCorvane::IDS_ACCEL_REDEYE, "Program text 3012"}});
    InitAcceleratorContexts();
    ContextDef& quenvel = GetAcceleratorContexts()[kQuenvelContext];
    EXPECT_EQ(quenvel.m_subContexts[0].m_name, "Corvane");
    EXPECT_EQ(quenvel.FindAcceleratorByCommand(OndixCorvane::ID_CRVN_REDEYE)->m_displayText, "Red Eye");
    EXPECT_EQ(quenvel.FindAcceleratorByCommand(OndixCorvane::ID_CRVN_ZOOMTOFIT)->m_displayText, "Zoom to fit");
    EXPECT_EQ(GetAcceleratorContexts()[kCropperContext].FindAcceleratorByCommand(OndixCrop::ID_CROP_ACCEPT)->m_displayText,
              "Accept");

    using K = std::vector<KeyBinding>;
    EXPECT_EQ(quenvel.FindAcceleratorByCommand(OndixCorvane::ID_CRVN_UNDO)->GetDefaultKeys(), (K{{'Z', MOD_CONTROL}}));
    EXPECT_EQ(quenvel.FindAcceleratorByCommand(OndixCorvane::ID_CRVN_ZOOMTOFIT)->GetDefaultKeys(),
              (K{{VK_HOME, MOD_EXTENDED}, {'3', MOD_CONTROL}}));
    // A row can exist without a key: crop is found here, and its list is empty.
    EXPECT_TRUE(quenvel.FindAcceleratorByCommand(OndixCorvane::ID_CRVN_CROP)->GetDefaultKeys().empty());

    // Ctrl+Z undoes in the session and in the main window, each its own command.
    SetContext(kQuenvelContext);
    Shortcut shortcut;
    ASSERT_TRUE(GetShortcut(MSG{nullptr, WM_KEYDOWN, 'Z', 0, MK_KEY_CONTROL}, 'Z', 0, shortcut));
    EXPECT_EQ(TranslateShortcut(shortcut), OndixCorvane::ID_CRVN_UNDO);
    SetContext(kMainContext);
    // The same Shortcut is translated a second time, so only the change of context accounts for
    // the different command.
    EXPECT_EQ(TranslateShortcut(shortcut), int(ID_EDIT_UNDO));
    InitAccelerators(nullptr, nullptr);
}

TEST_F(Contexts, TheMainContextIsBuiltPreparedAndCurrent)
{
    const ContextList& contexts = GetAcceleratorContexts();
    ContextDef& main = contexts[0];
    EXPECT_EQ(main.m_contextId, kMainContext);
    EXPECT_EQ(main.m_name, "Menus and Toolbars");
    // Compares addresses: the current context is the list's own element, not a copy of it.
    EXPECT_EQ(GetCurrentContext(), &main);
    // Asserted rather than expected, since the checks below index up to 9.
    ASSERT_EQ(main.m_subContexts.size(), 10u);
    EXPECT_EQ(main.m_subContexts[0].m_name, "File Menu");
    EXPECT_EQ(main.m_subContexts[9].m_name, "Toolbars");

    const AcceleratorDef* fileNew = main.FindAcceleratorByCommand(ID_FILE_NEW);
    ASSERT_NE(fileNew, nullptr);
    EXPECT_EQ(fileNew->m_name, "Menus and Toolbars_FILE_NEW");
    EXPECT_EQ(fileNew->m_displayText, "New");
    // Rows that share a display text keep distinct names.
    EXPECT_EQ(main.FindAcceleratorByCommand(ID_EDIT_GUIDES)->m_displayText, "Guides");
    EXPECT_EQ(main.FindAcceleratorByCommand(ID_VIEW_GUIDES)->m_displayText, "Guides");
    EXPECT_EQ(main.FindAcceleratorByCommand(ID_EDIT_GUIDES)->m_name, "Menus and Toolbars_EDIT_GUIDES");
    EXPECT_EQ(main.FindAcceleratorByCommand(ID_VIEW_GUIDES)->m_name, "Menus and Toolbars_VIEW_GUIDES");
    EXPECT_EQ(main.FindAcceleratorByCommand(ID_ARTISTIC_EXPRESSIONIST)->m_displayText, "Expressionist");
}

TEST_F(Contexts, DefaultKeysComeFromTheAcceleratorTable)
{
    using K = std::vector<KeyBinding>;
    // The comparison covers the order of the keys as well as their content. Insert and Delete
    // carry MOD_EXTENDED beside their modifiers, while Backspace below does not.
    EXPECT_EQ(KeysOf(ID_EDIT_COPY), (K{{'C', MOD_CONTROL}, {VK_INSERT, MOD_CONTROL | MOD_EXTENDED}}));
    EXPECT_EQ(KeysOf(ID_EDIT_CUT), (K{{VK_DELETE, MOD_SHIFT | MOD_EXTENDED}, {'X', MOD_CONTROL}}));
    EXPECT_EQ(KeysOf(ID_EDIT_UNDO), (K{{VK_BACK, MOD_ALT}, {'Z', MOD_CONTROL}}));
    EXPECT_EQ(KeysOf(ID_EDIT_REDO), (K{{'Y', MOD_CONTROL}, {'Z', MOD_CONTROL | MOD_SHIFT}})); // and the desktop's Redo
    EXPECT_EQ(KeysOf(ID_ZOOM_IN), (K{{VK_ADD, MOD_CONTROL}, {VK_OEM_PLUS, MOD_CONTROL}}));
    EXPECT_EQ(KeysOf(ID_ZOOM_OUT), (K{{VK_OEM_MINUS, MOD_CONTROL}, {VK_SUBTRACT, MOD_CONTROL}}));
    // As a number, 6 is Ctrl (2) plus Alt (4); the 3 in the next check is Ctrl (2) plus Shift (1).
    EXPECT_EQ(KeysOf(ID_VIEW_NORMAL), (K{{'0', 6}}));             // Ctrl+Alt
    EXPECT_EQ(KeysOf(ID_EDIT_COPY_MERGED), (K{{'C', 3}}));        // Ctrl+Shift
    EXPECT_EQ(KeysOf(ID_TOOL_PAINTBRUSH), (K{{'B', 0}}));         // a plain letter
    EXPECT_EQ(KeysOf(ID_DECREASE_BRUSH_SIZE), (K{{VK_OEM_4, 0}}));
    EXPECT_EQ(KeysOf(ID_FILE_CLOSE), (K{{'W', MOD_CONTROL}, {VK_F1 + 3, MOD_CONTROL}})); // and the desktop's Ctrl+F4

    // Table entries of commands without a row (Page Up, F6, ...) give no key to any row.
    std::size_t keys = 0, entriesWithRow = 0;
    // Adds up the keys over all rows, to compare with the number of table entries whose command
    // has a row. A key lost or added on the way to the rows would make the two totals differ.
    for (const SubContextDef& sub : GetAcceleratorContexts()[0].m_subContexts)
        for (const AcceleratorDef& row : sub.m_rows) keys += row.GetDefaultKeys().size();
    for (const ACCEL& entry : LoadAcceleratorResource(128))
        entriesWithRow += GetAcceleratorContexts()[0].FindAcceleratorByCommand(entry.cmd) ? 1 : 0;
    EXPECT_EQ(keys, entriesWithRow);
    // The fixed total catches what lowers both counts together, such as a row removed along with
    // its keys. It has to be updated when the table or the rows change on purpose.
    EXPECT_EQ(keys, 61u);
}

TEST_F(Contexts, CtrlCReachesCopyInTheMainContext)
{
    Shortcut shortcut;
    ASSERT_TRUE(GetShortcut(MSG{nullptr, WM_KEYDOWN, 'C', 0, MK_KEY_CONTROL}, 'C', 0, shortcut));
    EXPECT_EQ(TranslateShortcut(shortcut), int(ID_EDIT_COPY));
    ASSERT_TRUE(GetShortcut(MSG{nullptr, WM_KEYDOWN, VK_SPACE, 0, 0}, VK_SPACE, 0, shortcut));
    // Reading the key and accepting it are separate decisions: GetShortcut succeeds for a plain
    // space, and the context then refuses it.
    EXPECT_FALSE(GetCurrentContext()->AllowShortcut(shortcut));
}

TEST(PrepareContextDef, ANamedContextKeepsItsNameAndAContextWithoutTableGetsNoKeys)
{
    // The second row has the command -1, which PrepareContextDef passes over: its name gets no
    // prefix and its display text stays empty.
    std::vector<AcceleratorDef> rows{{int(ID_FILE_NEW), "FILE_NEW", int(ID_FILE_NEW)},
                                     {-1, "UNTOUCHED", 5}};
    std::vector<SubContextDef> subs;
    subs.emplace_back(1635, std::move(rows));
    // The third argument is the accelerator table's id; -1 means no table, hence the empty key
    // list below.
    ContextDef quenvel(5117, kQuenvelContext, -1, std::move(subs), {});
    quenvel.m_name = "Quenvel";
    PrepareContextDef(quenvel);
    EXPECT_EQ(quenvel.m_name, "Quenvel");
    // Only the context's own name was preset; the sub-context still takes its name from its text
    // id, 1635.
    EXPECT_EQ(quenvel.m_subContexts[0].m_name, "File Menu");
    EXPECT_EQ(quenvel.m_subContexts[0].m_rows[0].m_name, "Quenvel_FILE_NEW");
    EXPECT_TRUE(quenvel.m_subContexts[0].m_rows[0].GetDefaultKeys().empty());
    EXPECT_EQ(quenvel.m_subContexts[0].m_rows[1].m_name, "UNTOUCHED");
    EXPECT_EQ(quenvel.m_subContexts[0].m_rows[1].m_displayText, "");
}

TEST(PrepareContextDef, KeysOfATableInTableOrder)
{
    // Two entries for command 7 surround the cases of interest: Ctrl+Alt+Q must come first, as in
    // the table, and Home gains MOD_EXTENDED although its entry has no such flag. The entry for
    // command 8 has no row and must not show up. The id 9100 differs from 128, the table the main
    // context's key test reads, so installing it does not replace that one.
    InstallAcceleratorResource(9100, {{FVIRTKEY | FCONTROL | FALT, 'Q', 7}, {FVIRTKEY, VK_HOME, 7}, {FVIRTKEY, 'Z', 8}});
    std::vector<SubContextDef> subs;
    subs.emplace_back(1, std::vector<AcceleratorDef>{{7, "SEVEN", 7}});
    ContextDef context(1648, 9, 9100, std::move(subs), {});
    PrepareContextDef(context);
    EXPECT_EQ(context.m_subContexts[0].m_rows[0].GetDefaultKeys(),
              (std::vector<KeyBinding>{{'Q', MOD_CONTROL | MOD_ALT}, {VK_HOME, MOD_EXTENDED}}));
}
