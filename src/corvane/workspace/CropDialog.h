#pragma once
// CropDialog: the crop-and-straighten tool's panel: an aspect list of seven presets with a
// landscape/portrait toggle and an aspect lock, a button that lets the view take a clip of the
// chosen aspect, a straighten button that lets it take a horizon line, and an angle slider
// (0 to 900) with an edit (-45 to 45 degrees). It holds no crop of its own: every action goes
// to the session, which changes the image's crop and tells the panel back (Refresh,
// ReleaseStraighten, ReleaseAspect). Each change of the angle is one undoable transform: a
// whole slider drag, one edit, or one key or page step of the slider.
#include "platform/ui/Wnd.h"
#include "src/corvane/engine/CropPanel.h"
#include "src/corvane/workspace/CropPanelRules.h"

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSlider;

namespace OndixCorvane {

class Corvane;

// Control ids of the panel.
constexpr UINT IDC_CROP_LOCK = 1050;
constexpr UINT IDC_CROP_ORIENTATION = 1054;
constexpr UINT IDC_CROP_STRAIGHTEN = 1066;
constexpr UINT IDC_CROP_ANGLE_SLIDER = 1020;
constexpr UINT IDC_CROP_ANGLE_EDIT = 1073;
constexpr UINT IDC_CROP_ASPECT_LIST = 1079;
constexpr UINT IDC_CROP_SET_ASPECT = 1069;

class CropDialog : public QWidget, public CWnd, public CropPanel {
public:
    CropDialog(Corvane& session, QWidget* parent = nullptr);
    ~CropDialog() override;

    void Refresh() override;
    void ReleaseStraighten() override;
    void ReleaseAspect() override;
    // The tool header's reset: the whole image again.
    void Reset();

    QComboBox* AspectList() const { return m_list; }
    QSlider* AngleSlider() const { return m_slider; }
    QDoubleSpinBox* AngleEdit() const { return m_edit; }
    QPushButton* OrientationButton() const { return m_orientation; }
    QPushButton* LockButton() const { return m_lock; }
    QPushButton* StraightenButton() const { return m_straighten; }
    QPushButton* SetAspectButton() const { return m_setAspect; }

private:
    void FillList();
    void OnAspectChosen(int index);
    void OnOrientation();
    void OnStraighten();
    // Lets the view take the next drag as a clip of the chosen ratio, or gives that up.
    void OnSetAspect();
    void OnSliderMoved(int position);
    void OnAngleEdited(double degrees);
    // The view shows the picture at the turn now set.
    void ShowTurn();
    void ShowAngle(double degrees);

    Corvane& m_session;
    CropPanelRules m_rules;
    bool m_straightening = false;
    bool m_aspectDrawing = false;
    QComboBox* m_list;
    QPushButton* m_lock;
    QPushButton* m_orientation;
    QPushButton* m_straighten;
    QPushButton* m_setAspect;
    QSlider* m_slider;
    QDoubleSpinBox* m_edit;
};

} // namespace OndixCorvane
