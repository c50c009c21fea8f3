#pragma once
// HistogramDlg: the session's histogram window. As a pane of the session dialog's column it
// has a header with an expand/collapse button and the title "Histogram", the histogram control
// under it and, when the settings make it resizable, a channel selector; as a floating tool
// window (the histogram button's) it holds the control alone. Either form hands the pictures
// the session gives it to its control, whose worker counts them.
#include "platform/ui/OUIResizeDlgUtils.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/corvane/engine/SessionHistogram.h"
#include "src/corvane/workspace/ColourDialog.h"
#include "src/corvane/workspace/HistogramStatic.h"

#include <functional>

class CComboBox;

namespace OndixCorvane {

class Corvane;

class HistogramDlg : public CColourDialog, public OUIResizeDlgUtils, public SessionHistogram {
public:
    static constexpr UINT IDD_PANEL = 4096;
    static constexpr UINT IDD_FLOATING = 1180;
    static constexpr UINT IDC_HEADER = 1002;
    static constexpr UINT IDC_EXPAND = 1003;
    static constexpr UINT IDC_HISTOGRAM = 1217;
    static constexpr UINT IDC_CHANNEL_LABEL = 1417;
    static constexpr UINT IDC_CHANNEL = 1418;
    static constexpr UINT IDC_TITLE = 4103;

    // Makes no window yet; the control takes the session's histogram colour.
    HistogramDlg(Corvane* session, int minimized, QWidget* parent);
    ~HistogramDlg() override;
    static void InstallTemplates();

    // The pane form inside the parent at a rectangle.
    bool Create(QWidget* parent, const CRect& rect);

    // SessionHistogram: shown; the picture to count; the floating form shows or hides.
    bool IsEnabled() const override;
    void UpdateHistogram(const LockedBitmap* bitmap, const CFilterParams* params) override;
    void OnHistogram() override;
    // Ready values (zeros for null) shown at once.
    void UpdateHistogram(const double* values, bool cmyk);

    int IsMinimized() const { return m_minimized; }
    CSize GetMinSize() const { return CSize(m_header.cx, m_header.cy + 2); }
    CSize GetFullSize() const { return m_full; }
    CSize GetSize() const { return m_minimized ? GetMinSize() : GetFullSize(); }
    // Moves and shows the pane; the same rectangle again does nothing.
    void SetPos(const CRect& rect);
    void SetDefaultPosition(const CRect& rect) { m_defaultPosition = rect; }
    CRect GetDefaultPosition() const { return m_defaultPosition; }

    HistogramStatic* GetHistogramControl() { return &m_histogram; }
    CComboBox* GetChannelControl() const;
    FlexiDlgButton* GetExpandButton() { return &m_expand; }
    // The pane was collapsed or expanded: the session dialog lays its column out again.
    std::function<void()> m_onExpand;

protected:
    BOOL OnInitDialog() override;
    bool Minimize() { return Resize(true); }
    bool Maximize() { return Resize(false); }
    void PopulateChannelCombo();
    void UpdateRenderedChannels();
    void UpdateChannelUI(bool cmyk);
    void RemoveChannelUI();
    void DrawBackground(QPainter& painter);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Form { None, Panel, Floating };
    bool Resize(bool minimize);
    void OnExpand();
    void OnChannelChange() { UpdateRenderedChannels(); }
    // The screen rectangle of the floating form, kept for the next time it shows.
    void KeepPosition();
    CRect ControlRect(UINT id) const;

    Corvane* m_session;
    QWidget* m_parent;
    HistogramStatic m_histogram;
    FlexiDlgButton m_expand;
    Form m_form = Form::None;
    CRect m_defaultPosition;
    CRect m_position;
    CSize m_header;
    CSize m_full;
    int m_minimized;
    bool m_cmyk = false;
    DECLARE_MESSAGE_MAP()
};

} // namespace OndixCorvane
