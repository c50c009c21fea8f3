#pragma once
// CAnimationEffectsDlg: "Animation Effects". The user picks one of fifteen effects, sets its
// start and end values in two panels, sees both in previews (and the transition played in the
// end preview), and on OK the effect is rendered across the chosen frames; the records of what
// changed go to the caller's list. The rules are CAnimationEffectsModel's.
#include "platform/kernel/RefCount.h"
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/panels/animation/AnimationEffectsModel.h"

#include <memory>
#include <vector>

class CFilterDialog;
class CFilterParams;
class FlexiDlgButton;
class CImagePreviewWnd;
class CSchemaParamsPanel;
class CTavrinDoc;
class CUndoEvent;
class LockedBitmap;
class QFrame;
class QTimer;

class CAnimationEffectsDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 316;
    static constexpr UINT IDC_EFFECTS = 1886;
    static constexpr UINT IDC_CREATE_NEW = 1202;
    static constexpr UINT IDC_PING_PONG = 1211;
    static constexpr UINT IDC_FRAME_COUNT = 1338;
    static constexpr UINT IDC_DELAY = 1160;
    static constexpr UINT IDC_ZOOM_TEXT = 1103;
    static constexpr UINT IDC_PLAY = 1171;
    static constexpr UINT IDC_STOP = 1170;
    static constexpr UINT IDC_ZOOM_IN = 1099;
    static constexpr UINT IDC_ZOOM_OUT = 1101;
    static constexpr UINT IDC_PANEL_AREA = 1143;
    static constexpr UINT IDC_START_AREA = 1184;
    static constexpr UINT IDC_END_AREA = 1121;

    // first and last: the frame range the command chose (equal: new frames from there).
    CAnimationEffectsDlg(CTavrinDoc& document, int first, int last, std::vector<Kernel::CPtr<CUndoEvent>>* records);
    ~CAnimationEffectsDlg() override;
    static void InstallTemplates();

    const CAnimationEffectsModel& GetModel() const { return m_model; }
    int GetEffectCount() const { return int(m_effects.size()); }
    int GetSelectedEffect() const { return m_selected; }
    void SelectEffect(int index);
    bool IsStartSelected() const { return m_startSelected; }
    void SelectPreview(bool start);
    // The effect's start or end values as its panel holds them.
    const CFilterParams* GetParams(int effect, bool start) const;
    // Puts values into a panel, as typing them would.
    void SetParams(int effect, bool start, const CFilterParams& params);
    QWidget* GetPanel(int effect, bool start) const;
    CImagePreviewWnd* GetPreview(bool start) const { return start ? m_startPreview : m_endPreview; }
    // Centres both previews on one point of the picture: scrolling one scrolls the other.
    void ScrollPreviewsTo(QPoint centre);
    LockedBitmap* GetResult(bool start) const;
    // Play, Stop, Zoom In and Zoom Out.
    FlexiDlgButton* GetImageButton(UINT id) const;
    // One tick of the preview playback.
    void OnPlaybackTick();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Takes the panels' preview requests.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One panel: a filter panel of the factory's class, or the schema editor for a kind
    // without one.
    struct EffectPanel {
        QWidget* widget = nullptr;
        CFilterDialog* panel = nullptr;
        CSchemaParamsPanel* schema = nullptr;
    };
    struct Effect {
        EffectPanel start;
        EffectPanel end;
    };

    EffectPanel MakePanel(int type, const CPoint& topLeft);
    void MakePreviews();
    void MakeButtons();
    void FitPanels(const CRect& area);
    void ShowSelectedPanel();
    void RenderPreview(bool start);
    void RenderBoth();
    void OnPlay();
    void OnStop();
    void OnZoom(bool in);
    void OnDelayChanged();
    void OnFrameCountChanged();
    void UpdateZoom();
    // A drag in a preview scrolls both.
    void DragPreview(QPoint at);
    const CFilterParams* ParamsOf(const EffectPanel& panel) const;

    CTavrinDoc& m_document;
    std::vector<Kernel::CPtr<CUndoEvent>>* m_records;
    CAnimationEffectsModel m_model;
    std::vector<Effect> m_effects;
    int m_selected = 0;
    bool m_startSelected = false;
    bool m_initialising = false;
    Kernel::CPtr<LockedBitmap> m_source;
    Kernel::CPtr<LockedBitmap> m_startResult;
    Kernel::CPtr<LockedBitmap> m_endResult;
    CImagePreviewWnd* m_startPreview = nullptr;
    CImagePreviewWnd* m_endPreview = nullptr;
    QFrame* m_startFrame = nullptr;
    QFrame* m_endFrame = nullptr;
    QTimer* m_playTimer = nullptr;
    QPoint m_dragFrom;
    QPoint m_dragCentre;
    std::vector<FlexiDlgButton*> m_imageButtons;
};

// Makes the animation effects command open this dialog.
void RegisterAnimationEffectsDialog();
