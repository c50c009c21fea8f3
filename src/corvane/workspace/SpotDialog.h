#pragma once
// SpotDialog: the spot repair tool's panel: the brush's size and opacity (slider and box each),
// its type (heal or clone) and a button deleting the view's selected spot. A change goes to the
// session, which passes it to the view's selected spot; a slider drag, a box entry or a type
// choice is one undoable change of that spot. Changes made in the view come back to the panel.
#include "src/corvane/engine/ToolPanels.h"
#include "src/corvane/workspace/ToolDialog.h"

#include <QTimer>

class QComboBox;
class QSlider;
class QSpinBox;

namespace OndixCorvane {

constexpr UINT IDC_SPOT_SIZE_SLIDER = 1009;
constexpr UINT IDC_SPOT_SIZE_BOX = 1075;
constexpr UINT IDC_SPOT_OPACITY_SLIDER = 1022;
constexpr UINT IDC_SPOT_OPACITY_BOX = 1085;
constexpr UINT IDC_SPOT_TYPE = 1070;

class SpotDialog : public ToolDialog, public SpotPanel {
public:
    explicit SpotDialog(Corvane& session, QWidget* parent = nullptr);
    ~SpotDialog() override;

    // Type box entries: 0 heal, 1 clone.
    static int EntryOfType(SpotType type) { return type == SpotClone ? 1 : 0; }
    static SpotType TypeOfEntry(int entry) { return entry == 1 ? SpotClone : SpotHeal; }

    void Reset() override;
    // SpotPanel.
    void Refresh() override;
    void ShowSize(int size) override;
    void ShowOpacity(int opacity) override;
    void ShowType(SpotType type) override;

    QSlider* SizeSlider() const { return m_sizeSlider; }
    QSpinBox* SizeBox() const { return m_sizeBox; }
    QSlider* OpacitySlider() const { return m_opacitySlider; }
    QSpinBox* OpacityBox() const { return m_opacityBox; }
    QComboBox* TypeBox() const { return m_type; }
    QPushButton* DeleteButton() const { return m_delete; }

private:
    // A slider moved: the change is bracketed until the slider rests for a moment.
    void OnSlider();
    void OnSizeBox(int size);
    void OnOpacityBox(int opacity);
    void OnType(int entry);

    bool m_sliderActive = false;
    QTimer m_sliderRest;
    QSlider* m_sizeSlider;
    QSpinBox* m_sizeBox;
    QSlider* m_opacitySlider;
    QSpinBox* m_opacityBox;
    QComboBox* m_type;
    QPushButton* m_delete;
};

} // namespace OndixCorvane
