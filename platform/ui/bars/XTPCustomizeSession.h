#pragma once
// CXTPCustomizeSession: while it exists the command bars are in customise mode. It watches
// every mouse event of the application: inside the owner window (the main frame) a press on
// a toolbar selects the button under it as the drag control instead of running it, and any
// other press and every key there are discarded; everything outside the owner (the customise sheet itself)
// works as usual. The toolbars take commands dropped on them: the data of kCommandMimeType is
// the command id as text, and the new button goes before the one under the drop; the data of
// kNewMenuMimeType adds a new menu there instead. A command dropped on a new menu goes into
// its popup, after the commands there. A right
// click on a button shows the customise commands for it. Whenever the owner is activated,
// the sheet takes the keyboard focus back once the activation is done.
#include <QObject>

class CXTPCommandBars;
class CXTPControl;
class CXTPImageGallery;
class QMenu;
class CXTPToolBar;
class QPoint;
class QWidget;

class CXTPCustomizeSession : public QObject {
public:
    static constexpr const char* kCommandMimeType = "application/x-ondix-command-id";
    // A drop of this kind adds a new, empty menu (its data is not read).
    static constexpr const char* kNewMenuMimeType = "application/x-ondix-new-menu";

    // sheet: the customise sheet (null: none); gallery: the images offered by "change image"
    // (null: none).
    CXTPCustomizeSession(CXTPCommandBars& bars, QWidget* owner, QWidget* sheet = nullptr,
                         const CXTPImageGallery* gallery = nullptr);
    ~CXTPCustomizeSession() override;
    CXTPCustomizeSession(const CXTPCustomizeSession&) = delete;
    CXTPCustomizeSession& operator=(const CXTPCustomizeSession&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The control whose button is the target, or lies at a point of the target (a toolbar or
    // a widget on it); null for none.
    static CXTPControl* ControlAt(CXTPToolBar& bar, QWidget* target, QPoint point);
    // The customise commands for the drag control (a right click on a button shows it).
    QMenu* MakeContextMenu(QWidget* parent);
    // The image editor on the drag control's image; OK makes the result its own image.
    void EditDragControlImage(QWidget* parent);

private:
    void SetToolBarsAcceptDrops(bool accept);
    bool OnDrop(CXTPToolBar& bar, QWidget* target, QEvent* event);

    CXTPCommandBars& m_bars;
    QWidget* m_owner;
    QWidget* m_sheet;
    const CXTPImageGallery* m_gallery;
};
