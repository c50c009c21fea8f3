#include "src/app/shell/AcceleratorContexts.h"
#include "src/app/shell/CommandIds.h"
#include "src/app/shell/CommandTables.h"

#include "platform/ui/core/AccelResource.h"
#include "platform/ui/core/Accelerators.h"
#include "platform/ui/core/VirtualKeys.h"

#include <gtest/gtest.h>

using namespace OndixACC;

namespace {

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

TEST_F(Contexts, TheMainContextIsBuiltPreparedAndCurrent)
{
    const ContextList& contexts = GetAcceleratorContexts();
    ASSERT_EQ(contexts.size(), 1u);
    ContextDef& main = contexts[0];
    EXPECT_EQ(main.m_contextId, kMainContext);
    EXPECT_EQ(main.m_name, "Menus and Toolbars");
    EXPECT_EQ(GetCurrentContext(), &main);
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
    EXPECT_EQ(KeysOf(ID_EDIT_COPY), (K{{'C', MOD_CONTROL}, {VK_INSERT, MOD_CONTROL | MOD_EXTENDED}}));
    EXPECT_EQ(KeysOf(ID_EDIT_CUT), (K{{VK_DELETE, MOD_SHIFT | MOD_EXTENDED}, {'X', MOD_CONTROL}}));
    EXPECT_EQ(KeysOf(ID_EDIT_UNDO), (K{{VK_BACK, MOD_ALT}, {'Z', MOD_CONTROL}}));
    EXPECT_EQ(KeysOf(ID_ZOOM_IN), (K{{VK_ADD, MOD_CONTROL}, {VK_OEM_PLUS, MOD_CONTROL}}));
    EXPECT_EQ(KeysOf(ID_ZOOM_OUT), (K{{VK_OEM_MINUS, MOD_CONTROL}, {VK_SUBTRACT, MOD_CONTROL}}));
    EXPECT_EQ(KeysOf(ID_VIEW_NORMAL), (K{{'0', 6}}));             // Ctrl+Alt
    EXPECT_EQ(KeysOf(ID_EDIT_COPY_MERGED), (K{{'C', 3}}));        // Ctrl+Shift
    EXPECT_EQ(KeysOf(ID_TOOL_PAINTBRUSH), (K{{'B', 0}}));         // a plain letter
    EXPECT_EQ(KeysOf(ID_DECREASE_BRUSH_SIZE), (K{{VK_OEM_4, 0}}));
    EXPECT_TRUE(KeysOf(ID_FILE_CLOSE).empty());

    // Table entries of commands without a row (Page Up, F6, ...) give no key to any row.
    std::size_t keys = 0, entriesWithRow = 0;
    for (const SubContextDef& sub : GetAcceleratorContexts()[0].m_subContexts)
        for (const AcceleratorDef& row : sub.m_rows) keys += row.GetDefaultKeys().size();
    for (const ACCEL& entry : LoadAcceleratorResource(128))
        entriesWithRow += GetAcceleratorContexts()[0].FindAcceleratorByCommand(entry.cmd) ? 1 : 0;
    EXPECT_EQ(keys, entriesWithRow);
    EXPECT_EQ(keys, 58u);
}

TEST_F(Contexts, CtrlCReachesCopyInTheMainContext)
{
    Shortcut shortcut;
    ASSERT_TRUE(GetShortcut(MSG{nullptr, WM_KEYDOWN, 'C', 0, MK_KEY_CONTROL}, 'C', 0, shortcut));
    EXPECT_EQ(TranslateShortcut(shortcut), int(ID_EDIT_COPY));
    ASSERT_TRUE(GetShortcut(MSG{nullptr, WM_KEYDOWN, VK_SPACE, 0, 0}, VK_SPACE, 0, shortcut));
    EXPECT_FALSE(GetCurrentContext()->AllowShortcut(shortcut));
}

TEST(PrepareContextDef, ANamedContextKeepsItsNameAndAContextWithoutTableGetsNoKeys)
{
    std::vector<AcceleratorDef> rows{{int(ID_FILE_NEW), "FILE_NEW", int(ID_FILE_NEW)},
                                     {-1, "UNTOUCHED", 5}};
    std::vector<SubContextDef> subs;
    subs.emplace_back(1635, std::move(rows));
    ContextDef quenvel(5117, kQuenvelContext, -1, std::move(subs), {});
    quenvel.m_name = "Quenvel";
    PrepareContextDef(quenvel);
    EXPECT_EQ(quenvel.m_name, "Quenvel");
    EXPECT_EQ(quenvel.m_subContexts[0].m_name, "File Menu");
    EXPECT_EQ(quenvel.m_subContexts[0].m_rows[0].m_name, "Quenvel_FILE_NEW");
    EXPECT_TRUE(quenvel.m_subContexts[0].m_rows[0].GetDefaultKeys().empty());
    EXPECT_EQ(quenvel.m_subContexts[0].m_rows[1].m_name, "UNTOUCHED");
    EXPECT_EQ(quenvel.m_subContexts[0].m_rows[1].m_displayText, "");
}

TEST(PrepareContextDef, KeysOfATableInTableOrder)
{
    InstallAcceleratorResource(9100, {{FVIRTKEY | FCONTROL | FALT, 'Q', 7}, {FVIRTKEY, VK_HOME, 7}, {FVIRTKEY, 'Z', 8}});
    std::vector<SubContextDef> subs;
    subs.emplace_back(1, std::vector<AcceleratorDef>{{7, "SEVEN", 7}});
    ContextDef context(1648, 9, 9100, std::move(subs), {});
    PrepareContextDef(context);
    EXPECT_EQ(context.m_subContexts[0].m_rows[0].GetDefaultKeys(),
              (std::vector<KeyBinding>{{'Q', MOD_CONTROL | MOD_ALT}, {VK_HOME, MOD_EXTENDED}}));
}
