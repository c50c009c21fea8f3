#pragma once
// MaskDialog: the mask brush's panel ("Mask Brush"). A mask session sets up the Mask tool over
// the current image and loads the mask to edit: a new one, the panel's own mask, or a copy of
// another named mask. The panel offers the brush (add or remove regions, size, grow), the mode
// (Select: filters act on the painted regions; Protect: on the rest) and the refinements
// (feather, expand or contract, opacity); every change is one undoable step of the session,
// a refinement's quick changes of one kind one step together. Refined previews render on a
// worker. Accepted, the mask goes into the profile as one undoable step.
#include "src/corvane/workspace/MaskThread.h"
#include "src/corvane/workspace/MaskUndoRecords.h"
#include "src/corvane/workspace/ToolDialog.h"

#include <QTimer>

#include <functional>
#include <memory>

class QComboBox;
class QSlider;
class QSpinBox;

namespace OndixCorvane {

class Mask;
class Profile;
class CvnPlugin;

constexpr UINT IDC_MASK_BRUSH_SIZE = 1218;
constexpr UINT IDC_MASK_GROW = 1219;
constexpr UINT IDC_MASK_FEATHER = 1375;
constexpr UINT IDC_MASK_OPACITY = 1377;
constexpr UINT IDC_MASK_EXPAND = 1379;
constexpr UINT IDC_MASK_MODE = 1223;
constexpr UINT IDC_MASK_ADD = 1222;
constexpr UINT IDC_MASK_REMOVE = 1055;
// The frames of the pictures of modes Select and Protect.
constexpr UINT IDC_MASK_PICTURE_SELECT = 4112;
constexpr UINT IDC_MASK_PICTURE_PROTECT = 4113;

class MaskDialog : public ToolDialog {
public:
    explicit MaskDialog(Corvane& session, QWidget* parent = nullptr);
    ~MaskDialog() override;

    // The session starts: false when the tool cannot work on the current image.
    bool StartSession();
    // The session ends: the worker stops before the tool goes.
    void EndSession();
    // The session ends with its changes kept: the mask goes into the profile.
    void CommitMask();
    void Reset() override;

    // Settings, shown in the controls; refinements stored in the mask with their undo record.
    void SetBrushSize(int size);
    void ApplyBrushSizeFromSlider();
    void SetGrow(int grow);
    void SetOpacity(int opacity, bool undo);
    void SetFeather(int feather, bool undo);
    void SetExpand(int expand, bool undo);
    // 1 Select, 0 Protect.
    void SetSelectMode(int mode);
    void SetBrushMode(int mode);

    // From the tool: a quick preview while painting; the regions' outline, taken on the
    // window thread after the caller returns.
    void SwitchToQuickPreview();
    void PostOutline(O2DPolyPolygon outline);
    // Undo and redo.
    void RestoreRegions(const O2DPolyPolygon& regions);
    void RestoreParameter(UndoMaskParameter::Kind kind, int value);
    void RestoreMask(const CFilterParamsMask* source);

    // A name no mask of the profile has: name when free, else base 1, base 2, ... (an empty
    // base is "Mask").
    static std::string MakeUniqueName(const Profile& profile, std::string name, std::string base);

    // A kept mask that no panel edits starts a mask group of its own here.
    std::function<void(const Kernel::CPtr<CFilterParamsMask>&)> m_onNewGroup;

    Mask* GetMask() const { return m_mask.get(); }
    const Kernel::CPtr<CFilterParamsMask>& GetParams() const { return m_params; }
    QSlider* Slider(UINT id) const;
    QSpinBox* Box(UINT id) const;
    QComboBox* ModeBox() const { return m_modeBox; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* RemoveButton() const { return m_remove; }
    bool IsOutlineShown() const { return m_outlineShown; }

private:
    struct Row {
        UINT id;
        QSlider* slider;
        QSpinBox* box;
    };
    void AddRow(UINT id, const char* label, int minimum, int maximum, int row);
    void Show(UINT id, int value);
    // A slider or box moved by the user.
    void OnValue(UINT id, int value);
    void OnMode(int entry);
    void LoadMask(const CFilterParamsMask* source, bool undo);
    void StoreToParams();
    void AddParameterUndo(int before, int after, UndoMaskParameter::Kind kind);
    void RequestRefined();
    void OnOutline(const O2DPolyPolygon& outline);
    void OnWorkerFinished();
    void UpdateBrushButtons();

    std::unique_ptr<Mask> m_mask;
    std::unique_ptr<MaskThread> m_worker;
    CvnPlugin* m_plugin = nullptr;
    Kernel::CPtr<CFilterParamsMask> m_params;
    Kernel::CPtr<CFilterParamsMask> m_startMask;
    std::vector<Row> m_rows;
    QComboBox* m_modeBox;
    QPushButton* m_add;
    QPushButton* m_remove;
    UndoMaskParameter* m_lastParameterUndo = nullptr; // the newest, which a change of its kind extends
    bool m_outlineShown = false;
    bool m_refineActive = false;
    QTimer m_ants;
};

} // namespace OndixCorvane
