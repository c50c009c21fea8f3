#pragma once
// AddReplaceDialog: the bar under the filter stack with one check box, "Replace selected":
// when it is set a profile taken from the palette replaces the current panel instead of being
// added after the others.
#include "src/corvane/workspace/ColourDialog.h"

namespace OndixCorvane {

class AddReplaceDialog : public CColourDialog {
public:
    static constexpr UINT IDD = 1158;
    static constexpr UINT IDC_REPLACE = 1031;

    AddReplaceDialog(bool replace, QWidget* parent);
    static void InstallTemplate();
    bool Create(QWidget* parent);
    // The template's height in pixels.
    int GetHeight() const { return m_height; }
    bool GetReplace() const { return m_replace != 0; }
    // Moves the bar; the same rectangle again neither moves nor repaints it.
    void SetPos(const CRect& rect);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnReplace() { UpdateData(true); }

    CRect m_placement;
    int m_replace;
    int m_height = 0;
    DECLARE_MESSAGE_MAP()
};

} // namespace OndixCorvane
