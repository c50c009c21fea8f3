/*
 * Shows one channel as a row of eye, thumbnail and name buttons and turns clicks into document
 * commands. Build must come first, since it makes the buttons and stores the channel, view and
 * document that the other methods use. A press goes from OnLButtonDown to the button that was hit,
 * whose id comes back in OnCommand; m_keyFlags carries the Shift and Ctrl state between the two.
 * Visibility is read from the view and selection from the document, so the row keeps no copy of
 * its selection.
 */
#include "src/panels/channels/ChannelItem.h"

#include "platform/ui/view/MouseFlags.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/commands/layers/stack/ShowChannelCmd.h"
#include "src/commands/selection/commands/StoredSelectionCmds.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/panels/channels/ChannelsTreeModel.h"
#include "src/panels/thumbnails/PanelThumbnails.h"
#include "src/settings/Preferences.h"
#include "src/view/docview/TavrinView.h"

namespace {
constexpr int kChannelCellEye = 3;
constexpr int kChannelCellEmpty = 0;

// An alpha channel is drawn from its stored region, or from null when the document has no such
// channel. Of the others, only channels 0 to 2 of a document with at least two colour channels get
// a picture of their own; the composite, -1, and a single-channel document use the whole image.
QImage ChannelThumbnail(CTavrinDoc& document, int channel, CSize size)
{
    if (CTavrinDoc::IsAlphaChannelId(channel)) {
        const CSelectionChannel* stored = document.FindChannelById(channel);
        return RegionThumbnail(document, stored ? stored->GetRegion() : nullptr, size);
    }
    const QImage composite = DocumentThumbnail(document, size);
    if (channel < 0 || channel > 2 || document.GetColourChannelCount() < 2) return composite;
    return ColourChannelThumbnail(composite, channel, GetPreferences().GetShowChannelsInColour());
}
} // namespace

void CChannelsTreeCtrlItem::Build(int channel, IDocumentView* view, CTavrinDoc* document, CChannelsTreeModel* tree)
{
    m_channel = channel;
    m_view = view;
    m_document = document;
    SetTree(tree);
    // The pointer holds the channel number itself, not an address, so it must be cast back and
    // never dereferenced.
    SetData(reinterpret_cast<void*>(std::intptr_t(channel)));
    using S = CLXTreeItemButton::Style;
    auto add = [this](UINT style, int id) {
        auto* button = new CLXTreeItemButton;
        button->Init(style, CRect(), this, id);
        AddControl(button);
        return button;
    };
    m_eye = add(S::Toggle | S::Sunken, kEye);
    m_eye->SetImageStrip(tree->GetIconStrip(), kChannelCellEye, kChannelCellEmpty, -1);
    m_thumbnail = add(0, kThumbnail);
    m_thumbnail->SetChecked(false);
    m_thumbnail->SetImage(ChannelThumbnail(*document, channel, ThumbnailSizeFor(*document, tree->GetDefaultItemHeight() - 8)));
    m_name = add(0, kName);
    m_name->SetText(CChannelsTreeModel::ChannelName(*document, channel));
    SetColours(LXTreeColours::kWindow, LXTreeColours::kButtonHighlight, LXTreeColours::kButtonShadow);
    UpdateState(0, nullptr);
}

bool CChannelsTreeCtrlItem::IsSelected() const
{
    if (!m_document) return false;
    if (CTavrinDoc::IsAlphaChannelId(m_channel)) return m_document->GetActiveChannels().count(m_channel) > 0;
    return m_document->IsColourChannelActive(m_channel);
}

void CChannelsTreeCtrlItem::SetRect(const CRect& rect)
{
    CLXTreeCtrlItem::SetRect(rect);
    // Before Build there are no buttons to place; Build makes all three, so testing the eye is
    // enough.
    if (!m_eye) return;
    const int h = rect.Height();
    // In a row 40 high starting at 0, the eye takes x 5 to 25 and y 10 to 30. A 32 by 24 image
    // makes a thumbnail button of 36 by 28 at x 30, y 6, and the name starts at 30 + 36 + 5 = 71.
    m_eye->SetRect(CRect(rect.left + 5, rect.top + (h - 20) / 2, rect.left + 25, rect.top + (h - 20) / 2 + 20));
    const QSize image = m_thumbnail->GetImage().size() + QSize(4, 4);
    const int x = rect.left + 5 + 25;
    m_thumbnail->SetRect(CRect(x, rect.top + (h - image.height()) / 2, x + image.width(),
                               rect.top + (h - image.height()) / 2 + image.height()));
    const int nameLeft = x + image.width() + 5;
    // In a narrow row the right edge stops at nameLeft, giving the name zero width rather than a
    // negative one.
    m_name->SetRect(CRect(nameLeft, rect.top + (h - 16) / 2, std::max(nameLeft, int(rect.right) - 5), rect.top + (h - 16) / 2 + 16));
}

bool CChannelsTreeCtrlItem::ViewShows() const
{
    // No view, or a view of another class, counts as not showing the channel, so the eye is
    // unchecked.
    const auto* view = dynamic_cast<const CTavrinView*>(m_view);
    return view && view->IsChannelVisible(m_channel);
}

void CChannelsTreeCtrlItem::UpdateState(WPARAM, void*)
{
    if (m_eye) m_eye->SetChecked(ViewShows());
}

void CChannelsTreeCtrlItem::OnLButtonDown(UINT flags, CPoint point)
{
    // Kept because OnCommand receives only a button id, while the outcome depends on the keys held
    // at the press.
    m_keyFlags = flags;
    CLXTreeItemButton* button = HitTestControl(point);
    if (button && button != m_name)
        button->OnLButtonDown(flags, point);
    else
        SelectChannel();
}

void CChannelsTreeCtrlItem::OnDblClk(UINT flags, CPoint)
{
    m_keyFlags = flags;
    SelectChannel();
}

void CChannelsTreeCtrlItem::SelectChannel()
{
    RunNested(*m_document, new CSelectChannelCmd(m_channel, true, !(m_keyFlags & MK_SHIFT)));
}

void CChannelsTreeCtrlItem::OnCommand(int id)
{
    if (!m_document) return;
    switch (id) {
    case kEye:
        // The composite cannot be hidden while every channel shows.
        if (m_channel == -1 && ViewShows()) {
            // The toggle has already changed the eye when the command arrives, so it is checked
            // again to match the view, and no command runs.
            m_eye->SetChecked(true);
            return;
        }
        // For the same reason the eye's present state is the wanted visibility, not the old one.
        RunNested(*m_document, new CShowChannelCmd(m_channel, m_eye->IsChecked()));
        break;
    case kThumbnail:
        // Ctrl makes a selection from the channel's content instead of making the channel active.
        if (m_keyFlags & MK_CONTROL)
            RunNested(*m_document, new CCreateSelectionFromChannelCmd(m_channel));
        else
            SelectChannel();
        break;
    case kName: SelectChannel(); break;
    default: break;
    }
}
