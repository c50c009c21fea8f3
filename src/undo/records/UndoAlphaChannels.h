#pragma once
// Records of the document's stored selection channels (alpha channels, ids 1000 and above):
//   CUndoAddAlphaChannel (type 30) takes out a channel that a command added; its undo
//   answers a CUndoRemoveAlphaChannel holding it, and editing goes back to the composite;
//   CUndoRemoveAlphaChannel (31) puts back a channel that a command removed (owning it
//   meanwhile) and makes it the edit target;
//   UndoAlphaChannelEdit (18) gives a channel back its selection region.
#include "src/undo/core/UndoEvent.h"

#include <memory>

class CRegion;
class CSelectionChannel;

class CUndoAddAlphaChannel : public CUndoEvent {
    DECLARE_SERIAL(CUndoAddAlphaChannel)
public:
    CUndoAddAlphaChannel() = default;
    explicit CUndoAddAlphaChannel(CTavrinDoc* document) : CUndoEvent(document, 0) {}
    void SetChannel(const CSelectionChannel& channel);
    // Null when the channel no longer exists.
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 48; }
    // The base part, schema 10, the channel id.
    void Serialize(CArchive& ar) override;

private:
    int m_channelId = -1;
};

class CUndoRemoveAlphaChannel : public CUndoEvent {
    DECLARE_SERIAL(CUndoRemoveAlphaChannel)
public:
    CUndoRemoveAlphaChannel();
    explicit CUndoRemoveAlphaChannel(CTavrinDoc* document);
    ~CUndoRemoveAlphaChannel() override;
    // Takes over a channel that the command has taken out of the document.
    void SetChannel(std::unique_ptr<CSelectionChannel> channel);
    const CSelectionChannel* GetChannel() const { return m_channel.get(); }
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override;
    // Schema 10 first, then the base part, the channel and its id.
    void Serialize(CArchive& ar) override;

private:
    std::unique_ptr<CSelectionChannel> m_channel;
    int m_channelId = -1;
};

class UndoAlphaChannelEdit : public CUndoEvent {
    DECLARE_SERIAL(UndoAlphaChannelEdit)
public:
    UndoAlphaChannelEdit();
    explicit UndoAlphaChannelEdit(CTavrinDoc* document);
    ~UndoAlphaChannelEdit() override;
    // Called before the channel changes: its id and a copy of its region.
    void SetChannel(const CSelectionChannel& channel);
    // Null when the channel no longer exists.
    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override;
    // The base part, schema 10, the region, the channel id.
    void Serialize(CArchive& ar) override;

private:
    int m_channelId = -1;
    std::unique_ptr<CRegion> m_region;
};
