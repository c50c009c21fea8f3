#pragma once
// FarmSplitters: the farm's splitters drawn by its renderer: the bars between each field and
// the window's centre, and on each bar a button that folds the field away or brings it back.
// The frame's style draws the bars through the renderer; the buttons are small windows kept
// over the bars as the frame lays itself out.
#include <QObject>

#include <memory>
#include <vector>

class QMainWindow;
class QStyle;
class QWidget;

namespace OUI::Dock {

class Farm;
class FieldButton;
class Renderer;

class FarmSplitters : public QObject {
public:
    FarmSplitters(Farm& farm, QMainWindow& frame, Renderer& renderer);
    ~FarmSplitters() override;

    // The button of a field, null when the field has none.
    QWidget* GetButton(int fieldId) const;
    // Puts every field's button over its bar (hidden when the field shows no pane).
    void PlaceButtons();
    // Watches a pane's moves and resizes, which move its field's bar.
    void Watch(QWidget& pane);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldButton* ButtonOf(int fieldId);

    Farm& m_farm;
    QMainWindow& m_frame;
    Renderer& m_renderer;
    std::unique_ptr<QStyle> m_style;
    std::vector<FieldButton*> m_buttons; // children of the frame
    bool m_placing = false;
};

} // namespace OUI::Dock
