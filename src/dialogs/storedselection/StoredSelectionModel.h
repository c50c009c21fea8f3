#pragma once
// The rules of the Load Selection and Store Selection dialogs without their windows: the open
// documents by title (Load lists only those holding a stored channel), the chosen document's
// channels (Store first offers "New"), deleting a channel as an undoable command, and what
// OK gives.
#include <functional>
#include <string>
#include <vector>

class CTavrinDoc;

class CStoredSelectionModel {
public:
    enum class Kind { Load, Store };

    CStoredSelectionModel(Kind kind, const std::vector<CTavrinDoc*>& openDocuments, CTavrinDoc* active);

    void SelectDocument(int index);
    void SelectChannel(int index);
    // Deletes the selected channel of the chosen document through an undoable command.
    void DeleteChannel();
    bool CanDelete() const;

    CTavrinDoc* ChosenDocument() const;
    // Load: the selected channel (-1 with none). Store: the channel after "New" (-1 for "New").
    int ChosenChannel() const;
    // Store's OK: with "New" selected the name is asked for (askName false keeps the dialog
    // open); true when the dialog may close.
    bool AcceptStore(std::string& name, const std::function<bool(std::string&)>& askName) const;

    std::vector<CTavrinDoc*> documents; // sorted by title
    std::vector<std::string> documentTitles;
    int documentIndex = -1;
    std::vector<std::string> channels;
    int channelIndex = -1;

private:
    void FillChannels();

    Kind m_kind;
};
