#pragma once
// Selections made from what the document holds (a colour channel, the active layer's alpha or
// mask) and stored selections: storing the selection as a channel of any open document,
// loading a stored channel with a combine mode, deleting a stored channel. Documents and
// channels are recorded by their titles and names, so a macro finds them again.
#include "src/undo/core/Cmd.h"

#include <string>

class CSelectionChannel;

// The selection from the flattened picture's luminance (-1) or one colour channel (0 to 2),
// always an 8-bit mask.
class CCreateSelectionFromChannelCmd : public CCmd {
    DECLARE_SERIAL(CCreateSelectionFromChannelCmd)
public:
    static constexpr int kSchema = 11;
    explicit CCreateSelectionFromChannelCmd(int channel = -1) : m_channel(channel) {}

    std::string GetDescription(int) const override;
    // Schema 11, the CCmd part, the channel; schema 10 held one bit per colour channel.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    int Do() override;

private:
    int m_channel;
};

// The selection from the active layer's transparency, placed at the layer.
class CCreateSelectionFromLayerAlphaCmd : public CCmd {
    DECLARE_SERIAL(CCreateSelectionFromLayerAlphaCmd)
public:
    std::string GetDescription(int) const override;
    int Do() override;
};

// The selection from the active layer's mask.
class CCreateSelectionFromLayerMaskCmd : public CCmd {
    DECLARE_SERIAL(CCreateSelectionFromLayerMaskCmd)
public:
    std::string GetDescription(int) const override;
    int Do() override;
};

// Stores a copy of the selection as a new channel of the destination (the active document
// unless a dialog, a document given in memory or a recorded title names another). The new
// channel is undone on the destination's own stack, so undo never touches a channel of the
// active document.
class CSaveSelectionCmd : public CCmd {
    DECLARE_SERIAL(CSaveSelectionCmd)
public:
    CSaveSelectionCmd() = default;

    std::string GetDescription(int) const override;
    bool HasEditableParams() const override { return true; }
    // Schema 10, the CCmd part, the channel name, the destination's title.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    int Do() override;

    void SetDestination(CTavrinDoc* destination) { m_destination = destination; }
    void SetChannelName(std::string name) { m_name = std::move(name); }

private:
    std::string m_name;
    std::string m_title;
    CTavrinDoc* m_destination = nullptr;
};

// Combines a stored channel into the selection as one step; a combine mode other than 0, 2 or
// 3 adds.
class CLoadSelectionCmd : public CCmd {
    DECLARE_SERIAL(CLoadSelectionCmd)
public:
    CLoadSelectionCmd() = default;
    CLoadSelectionCmd(CTavrinDoc* source, int channelId, DWORD mode);

    std::string GetDescription(int) const override;
    // Schema 10, the CCmd part, the channel name, the source's title, the combine mode.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    int Do() override;

private:
    std::string m_name;
    std::string m_title;
    DWORD m_combineMode = 1;
    CTavrinDoc* m_source = nullptr;
    int m_channelId = -1;
};

// Deletes a stored channel (by recorded name, by index, or the edited one for -1); editing
// goes back to the composite.
class CDeleteAlphaChannelCmd : public CCmd {
    DECLARE_SERIAL(CDeleteAlphaChannelCmd)
public:
    explicit CDeleteAlphaChannelCmd(int index = -1) : m_index(index) {}

    std::string GetDescription(int) const override;
    // Schema 10, the CCmd part, the channel name.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // NothingDone without a channel, also for an index past the list.
    int Do() override;

private:
    CSelectionChannel* FindChannel(const CTavrinDoc& document) const;

    std::string m_name;
    int m_index;
};

// The open document, among those that hold a stored channel, whose title up to its last "."
// equals the text; the last such one. Null when none does.
CTavrinDoc* FindDocumentByTitle(const std::string& title);
