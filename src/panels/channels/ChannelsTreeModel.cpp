/*
 * Turns the document's channels into tree rows and keeps them current. OnUpdate stores the view
 * and document, then sorts the hint: some rebuild all rows, two only refresh row states, and the
 * rest do nothing. Rebuild works from the stored pointers, so they must be set before it runs;
 * Clear drops them along with the rows.
 */
#include "src/panels/channels/ChannelsTreeModel.h"

#include "src/panels/channels/ChannelsCommandIds.h"

#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/panels/channels/ChannelItem.h"
#include "src/panels/channels/ChannelsTabStrings.h"

namespace {
bool RebuildsChannels(LPARAM hint)
{
    // The two ranges depend on the numeric order of the hint codes: a code inserted between their
    // ends will also cause a rebuild.
    return (hint >= Hint::EverythingChanged && hint <= Hint::DocumentLoaded) ||
           (hint >= Hint::AlphaChannelAdded && hint <= Hint::LayersAddedOrRemoved) || hint == Hint::ActivePathChanged ||
           hint == Hint::LayersShown || hint == Hint::ChannelDisplaySwitched;
}
} // namespace

CChannelsTreeModel::CChannelsTreeModel() : CLXTreeModel(1), m_iconStrip(QStringLiteral(":/bitmaps/1191.png"))
{
    SetTrackMouse(false);
}

std::string CChannelsTreeModel::ChannelName(const CTavrinDoc& document, int channel)
{
    using namespace ChannelsTabStrings;
    // Stored channels come first because their names do not depend on the colour mode. An id the
    // document does not know gives an empty name.
    if (CTavrinDoc::IsAlphaChannelId(channel)) {
        const CSelectionChannel* stored = document.FindChannelById(channel);
        return stored ? stored->GetName() : std::string();
    }
    switch (document.GetColourMode()) {
    case ColourMode::RGB: {
        constexpr UINT names[] = {IDS_RGB, IDS_RED, IDS_GREEN, IDS_BLUE};
        // The composite is channel -1, so names are shifted by one: -1 reads names[0], "RGB", and
        // 2 reads names[3], "Blue". The range test keeps the index inside the array.
        return channel >= -1 && channel <= 2 ? Text(names[channel + 1]) : std::string();
    }
    case ColourMode::CMYK: {
        constexpr UINT names[] = {IDS_CMYK, IDS_CYAN, IDS_MAGENTA, IDS_YELLOW, IDS_BLACK};
        return channel >= -1 && channel <= 3 ? Text(names[channel + 1]) : std::string();
    }
    case ColourMode::Greyscale: return channel == -1 ? Text(IDS_GREY) : std::string();
    default: return {};
    }
}

std::string CChannelsTreeModel::GetToolTipText(int buttonId) const
{
    return buttonId == CChannelsTreeCtrlItem::kEye ? ChannelsTabStrings::Text(ChannelsTabStrings::IDS_TIP_HIDE_SHOW_CHANNEL)
                                                   : std::string();
}

void CChannelsTreeModel::Clear()
{
    m_document = nullptr;
    m_view = nullptr;
    DeleteAllItems();
}

void CChannelsTreeModel::OnUpdate(IDocumentView* view, CTavrinDoc* document, LPARAM hint, CObject*)
{
    m_document = document;
    m_view = view;
    if (RebuildsChannels(hint)) {
        Rebuild();
    } else if (hint == Hint::EditTargetChanged || hint == Hint::ShownChannelsChanged) {
        // The set of channels is unchanged here, so the rows stay and only their highlight and eye
        // state need refreshing.
        UpdateItemStates(WPARAM(hint), nullptr);
        Repaint();
    }
}

void CChannelsTreeModel::Rebuild()
{
    // Rows go before the null test, so a rebuild without a document leaves an empty tree.
    DeleteAllItems();
    if (!m_document) return;
    auto add = [this](int channel) {
        auto* row = new CChannelsTreeCtrlItem;
        row->Build(channel, m_view, m_document, this);
        AddItem(row, true);
    };
    add(-1);
    const int count = m_document->GetColourChannelCount();
    // A mode with a single colour channel gets no rows here, since the composite row already
    // stands for it: greyscale shows "Grey" alone, while RGB adds 0, 1 and 2.
    for (int channel = 0; count > 1 && channel < count; ++channel) add(channel);
    // Rows carry the channel's id, not its index i, because ChannelName and the commands look
    // stored channels up by id.
    for (int i = 0; i < m_document->GetChannelCount(); ++i) add(m_document->GetChannel(i)->GetChannelId());
    RecalcLayout();
}

void CChannelsTreeModel::OnRButtonDown(UINT, CPoint point) { ShowContextMenu(point); }

std::vector<MenuItemDef> CChannelsTreeModel::GetContextMenu(CPoint) const
{
    return {MenuItemDef::Command(ID_CHANNEL_PROPERTIES, "Channel Properties..."),
            MenuItemDef::Command(ID_CHANNEL_DELETE, "Delete Channel")};
}
