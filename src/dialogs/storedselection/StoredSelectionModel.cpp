/*
 * Keeps the document and channel lists of the dialogs and their selected indices, with -1 for
 * none. The constructor filters and sorts the documents and selects one; selecting a document
 * refills the channels, and ChosenDocument and ChosenChannel turn the indices into what the
 * dialogs return. The document pointers are borrowed, so the documents must outlive the model's
 * use of them.
 */
#include "src/dialogs/storedselection/StoredSelectionModel.h"

#include "src/commands/selection/commands/StoredSelectionCmds.h"
#include "src/dialogs/storedselection/StoredSelectionStrings.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/CmdSession.h"

#include <algorithm>

CStoredSelectionModel::CStoredSelectionModel(Kind kind, const std::vector<CTavrinDoc*>& openDocuments, CTavrinDoc* active)
    : m_kind(kind)
{
    for (CTavrinDoc* document : openDocuments)
        if (document && (kind == Kind::Store || document->GetChannelCount() > 0)) documents.push_back(document);
    // Stable, so documents with equal titles keep the order they were passed in. The titles are
    // taken afterwards, so both lists share their indices.
    std::stable_sort(documents.begin(), documents.end(),
                     [](const CTavrinDoc* a, const CTavrinDoc* b) { return a->GetTitle() < b->GetTitle(); });
    for (const CTavrinDoc* document : documents) documentTitles.push_back(document->GetTitle());
    const auto it = std::find(documents.begin(), documents.end(), active);
    SelectDocument(documents.empty() ? -1 : int(it == documents.end() ? 0 : it - documents.begin()));
}

void CStoredSelectionModel::SelectDocument(int index)
{
    documentIndex = index >= 0 && index < int(documents.size()) ? index : -1;
    FillChannels();
}

void CStoredSelectionModel::FillChannels()
{
    channels.clear();
    if (m_kind == Kind::Store) channels.push_back(OCResString(StoredSelectionStrings::IDS_NEW, StoredSelectionStrings::Module()).str());
    if (CTavrinDoc* document = ChosenDocument())
        for (int i = 0; i < document->GetChannelCount(); ++i) channels.push_back(document->GetChannel(i)->GetName());
    channelIndex = channels.empty() ? -1 : 0;
}

void CStoredSelectionModel::SelectChannel(int index) { channelIndex = index >= 0 && index < int(channels.size()) ? index : -1; }

CTavrinDoc* CStoredSelectionModel::ChosenDocument() const
{
    return documentIndex >= 0 ? documents[size_t(documentIndex)] : nullptr;
}

int CStoredSelectionModel::ChosenChannel() const
{
    // In Store "New" takes index 0, so index 2 is channel 1; 0 gives -1, and max keeps an index of
    // -1 from becoming -2.
    return m_kind == Kind::Store ? std::max(-1, channelIndex - 1) : channelIndex;
}

bool CStoredSelectionModel::CanDelete() const { return ChosenDocument() && ChosenChannel() >= 0; }

void CStoredSelectionModel::DeleteChannel()
{
    if (!CanDelete()) return;
    CTavrinDoc* document = ChosenDocument();
    // FillChannels resets the index to 0, so the old position is kept to select a neighbour:
    // deleting index 2 of three entries leaves two and selects min(2, 1) = 1.
    const int position = channelIndex;
    {
        Kernel::CPtr<CCmd> remove(new CDeleteAlphaChannelCmd(ChosenChannel()));
        remove->SetDocument(document);
        CmdSession session(document);
        session.Execute(remove);
    }
    FillChannels();
    channelIndex = channels.empty() ? -1 : std::min(position, int(channels.size()) - 1);
}

bool CStoredSelectionModel::AcceptStore(std::string& name, const std::function<bool(std::string&)>& askName) const
{
    if (ChosenChannel() >= 0) return true;
    // A copy, so a cancelled prompt leaves the caller's name alone.
    std::string asked = name;
    if (!askName || !askName(asked)) return false;
    name = asked;
    return true;
}
