#pragma once
// CToolsAndViews: the strip of buttons above the image view: the pan and crop tools, undo and
// redo, the single, split and tile views, zoom out, the zoom box (a percent, or "Full Image"
// to fit), zoom in and the zoom rectangle. Every button runs its command on the view; undo
// and redo go to whoever holds the session.
#include <QWidget>

#include <functional>
#include <map>

class QAbstractButton;
class QLineEdit;

namespace OndixCorvane {

class CCorvaneScrollView;

class CToolsAndViews : public QWidget {
public:
    // The bar's thickness in pixels.
    static constexpr int kPreferredHeight = 18;
    // The zoom box's command.
    static constexpr int ID_CRVN_ZOOMCOMBO = 1046;
    static constexpr int ID_CRVN_PAN = 1361;
    static constexpr int ID_CRVN_ZOOMRECT = 17083;

    explicit CToolsAndViews(QWidget* parent = nullptr);

    void SetView(CCorvaneScrollView* view);
    // Lays the buttons out top to bottom (a bar docked at the left) or left to right.
    void SetVertical(bool vertical);
    // Runs the command of a button; false for a command the bar does not have or without view.
    bool OnCommand(int id);
    // The zoom typed in the box: "Full Image" in any case fits, a number is the percent
    // (rounded, kept within the view's range); anything else changes nothing.
    void SetZoom(const QString& text);
    // Enables and checks the buttons and shows the zoom as the view stands.
    void UpdateControls();
    QAbstractButton* GetButton(int id) const;
    QLineEdit* GetZoomBox() const { return m_zoomBox; }
    // Undo and redo of the session.
    std::function<void(int id)> m_sessionCommand;

private:
    // A button found by its name (the view's style name) and showing its text.
    void AddButton(int id, const QString& name, const QString& text, bool checkable);

    CCorvaneScrollView* m_view = nullptr;
    std::map<int, QAbstractButton*> m_buttons;
    QLineEdit* m_zoomBox;
};

} // namespace OndixCorvane
