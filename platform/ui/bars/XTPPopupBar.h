#pragma once
// Popup bars: CXTPPopupBar is a menu (one control per row); CXTPPopupToolBar lays its
// controls out as buttons in rows of a fixed width. Either can be a tear-off popup, which the
// user drags off into a floating window of its own, titled with the popup's title. Before a
// popup opens it lets its controls rebuild their generated items and asks the site for their
// states.
#include "platform/ui/bars/XTPCommandBar.h"

class QMenu;

class CXTPPopupBar : public CXTPCommandBar {
    DECLARE_DYNCREATE(CXTPPopupBar)
public:
    CXTPPopupBar();

    // A new popup bar of the collection (null: found later through its popup control).
    static CXTPPopupBar* CreatePopupBar(CXTPCommandBars* bars);

    // Makes the popup a tear-off popup: its floating window's title, id and width.
    void SetTearOffPopup(const std::string& title, UINT id, int width);
    bool IsTearOffPopup() const { return m_tearOff; }
    UINT GetTearOffId() const { return m_tearOffId; }
    int GetTearOffWidth() const { return m_tearOffWidth; }

    void Copy(const CXTPCommandBar* source) override;

    // The menu that shows the bar.
    QMenu* GetMenu();

protected:
    QWidget* CreateWidget() override;
    void Rebuild(QWidget* widget) override;
    // Runs before the menu opens.
    void OnPopup();

private:
    bool m_tearOff = false;
    UINT m_tearOffId = 0;
    int m_tearOffWidth = 0;
};

class CXTPPopupToolBar : public CXTPPopupBar {
    DECLARE_DYNCREATE(CXTPPopupToolBar)
public:
    static constexpr int kButtonSize = 24; // width of one button in pixels

    static CXTPPopupToolBar* CreatePopupToolBar(CXTPCommandBars* bars);

    // The width of a row in pixels; the buttons per row follow from it.
    void SetWidth(int width);
    int GetWidth() const { return m_width; }
    int GetColumns() const { return m_width >= kButtonSize ? m_width / kButtonSize : 1; }

    void Copy(const CXTPCommandBar* source) override;

protected:
    void Rebuild(QWidget* widget) override;

private:
    int m_width = 0;
};
