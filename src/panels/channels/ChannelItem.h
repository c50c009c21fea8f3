#pragma once
// CChannelsTreeCtrlItem: one row of the Channels tree: the eye (the view shows the channel),
// the channel's thumbnail and its name. Its commands run on its document.
#include "src/dialogs/controls/LXTreeItems.h"

class CChannelsTreeModel;
class CTavrinDoc;
class IDocumentView;

class CChannelsTreeCtrlItem : public CLXTreeCtrlItem {
public:
    enum : int { kEye = 1, kThumbnail = 2, kName = 3 };

    void Build(int channel, IDocumentView* view, CTavrinDoc* document, CChannelsTreeModel* tree);
    int GetChannel() const { return m_channel; }
    CLXTreeItemButton* GetEye() const { return m_eye; }
    CLXTreeItemButton* GetNameButton() const { return m_name; }

    // Highlighted while the channel is edited: the composite when every colour channel is.
    bool IsSelected() const override;
    void SetRect(const CRect& rect) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnDblClk(UINT flags, CPoint point) override;
    void OnCommand(int id) override;
    void UpdateState(WPARAM code, void* hint) override;

private:
    void SelectChannel();
    bool ViewShows() const;

    int m_channel = -1;
    CTavrinDoc* m_document = nullptr;
    IDocumentView* m_view = nullptr;
    CLXTreeItemButton* m_eye = nullptr;
    CLXTreeItemButton* m_thumbnail = nullptr;
    CLXTreeItemButton* m_name = nullptr;
    UINT m_keyFlags = 0;
};
