#pragma once
// CUndoLinkLayers (type 7): gives layers back their link groups and linked flags (state bit
// 2). Its undo answers a record of its own type.
#include "src/undo/core/UndoEvent.h"

#include "platform/win/Guid.h"

#include <vector>

class CLayer;

class CUndoLinkLayers : public CUndoEvent {
    DECLARE_SERIAL(CUndoLinkLayers)
public:
    CUndoLinkLayers() = default;
    explicit CUndoLinkLayers(CTavrinDoc* document) : CUndoEvent(document, 0) {}

    // Called before the links change.
    void AddLayer(const CLayer& layer);

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override { return 176 + 36 * std::int64_t(m_links.size()); }
    // The base part, schema 10, then per layer its id, link group and linked flag.
    void Serialize(CArchive& ar) override;

private:
    struct Link {
        GUID id;
        int group = -1;
        bool linked = false;
    };
    std::vector<Link> m_links;
};
