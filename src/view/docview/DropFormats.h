#pragma once
// The program's own drag-and-drop formats. They never carry addresses: a package names the
// process that made it (by a token drawn once per process) and the objects by their ids, and
// a receiver takes it only when the token is its own, then finds the objects by id. Data
// from another process is refused. The byte forms are checked in every count and size.
#include "platform/win/Geometry.h"
#include "platform/win/Guid.h"

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

// "Ondix Lumivex Layers": layers of an open document with where each lay, and the point of
// the drag's anchor, all in the source document's pixels.
struct LayerDragPackage {
    struct Item {
        GUID layer;
        CPoint position;
    };
    GUID process;
    GUID document;
    std::vector<Item> items;
    CPoint anchor;

    QByteArray Encode() const;
    // Nothing for a damaged or truncated form, or more items than a document can hold.
    static std::optional<LayerDragPackage> Decode(const QByteArray& bytes);
};

// "Ondix Lumivex Marquee": the selection of an open document.
struct MarqueeDragPackage {
    GUID process;
    GUID document;

    QByteArray Encode() const;
    static std::optional<MarqueeDragPackage> Decode(const QByteArray& bytes);
};

// This process's token.
const GUID& ThisProcessToken();
// The MIME types of the two formats.
const std::string& LayersMimeType();
const std::string& MarqueeMimeType();
