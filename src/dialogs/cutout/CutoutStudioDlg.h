#pragma once
// CCutoutStudioDlg: Cutout Studio, the cutout tool the Edit menu's command runs on the active
// layer. The user marks what to keep and what to drop with two brushes; after each stroke the
// layer is cut (CutoutCutter, on a thread of its own) and the cut-out shown on a checkerboard
// when the cut comes. Smoothness and edge refinement cut again at once. OK waits for the cut of
// the latest marks and settings, then hands the layer's pixels back with the cut's cover taken into
// their transparency; Cancel gives nothing.
#include "src/commands/edit/paint/ExtractCmd.h"
#include "src/dialogs/cutout/CutoutCutter.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class CutoutCanvas;
class QDialogButtonBox;
class QRadioButton;
class QSlider;
class QSpinBox;

class CCutoutStudioDlg : public QDialog, public ICutoutTool {
public:
    explicit CCutoutStudioDlg(QWidget* parent = nullptr);
    ~CCutoutStudioDlg() override;

    void SetSourceImage(const LockedBitmap& source, const LockedBitmap* mask, CPoint maskOffset) override;
    // Shows the studio modally; false on Cancel, or with a message for a layer it cannot cut.
    bool DoImage() override;
    int GetOutputType() const override { return m_output ? 1 : 0; }
    const LockedBitmap* GetOutputImage() const override { return m_output.get(); }

    // The window's parts, for tests.
    CutoutCanvas* Canvas() const { return m_canvas; }
    QRadioButton* DropButton() const { return m_drop; }
    QSpinBox* BrushSize() const { return m_brushSize; }
    QSpinBox* EdgeWidth() const { return m_edge; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

protected:
    void accept() override;

private:
    void BuildWindow();
    void UpdateBrush();
    void Recut();
    void ShowCut(const std::vector<std::uint8_t>& cover);
    void ClearMarks();

    Kernel::CPtr<LockedBitmap> m_source, m_output;
    CutoutCutter m_cutter;
    bool m_usable = false;
    std::vector<std::uint8_t> m_cover;
    CutoutCanvas* m_canvas = nullptr;
    QRadioButton* m_keep = nullptr;
    QRadioButton* m_drop = nullptr;
    QSpinBox* m_brushSize = nullptr;
    QSlider* m_smoothness = nullptr;
    QSpinBox* m_edge = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

// Lets Edit > Cutout Studio run the studio over the main window.
void RegisterCutoutStudio();
