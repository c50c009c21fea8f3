#pragma once
// CCharacterTabDlg: the Character tab (pane 2413): point size, leading, spacing, width and
// advance of the edited text, in five edits. It shows the measures of the active text layer's
// selection after the document updates the text bar passes on (hints 6, 8 and 32), and turns
// a committed edit (Enter or leaving the edit) into a text change: glyph measures as one undo
// step each, leading for every paragraph of the layer at once.
#include "src/dialogs/base/LXDockDialogBase.h"
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/panels/character/CharacterMeasures.h"

class CEdit;
class CTavrinDoc;

class CCharacterTabDlg : public LXDockDialogBase {
public:
    static constexpr int kPaneId = 2413;
    static constexpr int kPaneNumber = 28;
    // The edits, in the order of CharacterMeasures::Field.
    static constexpr UINT kEditIds[5] = {2201, 2200, 2202, 2203, 2204};

    CCharacterTabDlg();

    int GetPaneNumber() const override { return kPaneNumber; }
    void OnDocumentUpdate(LPARAM hint);
    // Shows the measures of the active text layer's selection; empty edits without one.
    void Refresh();
    CEdit& GetEdit(CharacterMeasures::Field field) const { return *m_edits[field]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnEditCommitted(CharacterMeasures::Field field);

    CEdit* m_edits[5];
    CharacterMeasures::Shown m_shown;
    bool m_refreshing = false;
    bool m_applying = false;
};

// Files the tab under its pane id, has the text bar pass document updates to it and gives the
// bar its colour well.
void RegisterCharacterTab(StudioTabRegistry& tabs);
