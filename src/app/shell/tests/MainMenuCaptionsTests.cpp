#include "FrameFixture.h"

#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPPopupBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {

// The popup of the menu bar whose caption is given.
CXTPControlPopup* MenuBarPopup(CMainFrame* frame, const std::string& caption)
{
    CXTPControls* menus = frame->GetCommandBars()->GetMenuBar()->GetControls();
    for (int i = 0; i < menus->GetCount(); ++i)
        if (menus->GetAt(i)->GetCaption() == caption) return dynamic_cast<CXTPControlPopup*>(menus->GetAt(i));
    return nullptr;
}

QMenu* OpenMenu(CXTPControlPopup* popup)
{
    QMenu* menu = static_cast<CXTPPopupBar*>(popup->GetCommandBar())->GetMenu();
    menu->popup(QPoint(0, 0));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    return menu;
}

} // namespace

TEST_F(FrameTest, TheMainMenuShowsEachItemsCaptionWithItsMnemonicAndKeys)
{
    Load();
    struct Case {
        const char* menu;
        int id;
        const char* text; // as the item shows it, key text after the tab
    };
    const Case cases[] = {
        {"&File", 57600, "&New\tCtrl+N"},
        {"&File", 57601, "&Open...\tCtrl+O"},
        {"&File", 57604, "Save &As..."},
        {"&File", 12533, "&Start"},        // in the Screen Capture popup
        {"&File", 57602, "Close\tCtrl+W"}, // no caption of its own: the command's name, and its first key
        {"&Image", 12097, "Ca&lculations..."},
        {"&Image", 11850, "&Image Size..."},
        {"&Image", 12051, "&Curves...\tCtrl+Shift+U"}, // in the Adjust popup
        {"&Image", 12670, "RGB 8 Bits/Channel"},
        {"Effe&cts", 12747, "Quor&vist..."}, // in the Artistic popup
        {"&Select", 11779, "Select &All\tCtrl+A"},
        {"&Select", 11780, "&Deselect\tCtrl+D"},
        {"&Select", 12159, "Paint to Select &Options..."},
        {"&Select", 11817, "&Feather..."}, // in the Modify popup
    };
    for (const Case& c : cases) {
        CXTPControlPopup* popup = MenuBarPopup(frame, c.menu);
        ASSERT_NE(popup, nullptr) << c.menu;
        QMenu* menu = OpenMenu(popup);
        CXTPControl* item = popup->GetCommandBar()->GetControls()->FindControl(0, c.id, false, true);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->GetAction()->text().toStdString(), c.text) << c.menu << " " << c.id;
        menu->hide();
    }
}
