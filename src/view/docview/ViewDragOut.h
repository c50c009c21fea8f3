#pragma once
// Dragging out of a document view or the Layers tab: when a tool's drag of the selection
// outline or of layers leaves the view, or a layer row is dragged out of the tab, the program's
// own drag data (ids, never addresses) goes to a drag and drop that a document's view or
// another program takes. Qt runs the drag loop unless a test installs one in its place.
#include "platform/win/Geometry.h"

#include <QMimeData>

#include <functional>
#include <memory>
#include <vector>

class CLayer;
class CTavrinDoc;
class CTavrinView;
class QObject;

// Whether a view point lies outside the view's client area.
bool IsOutsideView(const CTavrinView& view, CPoint viewPoint);
// The drag data of the document's selection outline.
std::unique_ptr<QMimeData> MarqueeDragData(const CTavrinDoc& document);
// The drag data of layers of the document, each with its top-left, and the drag's anchor
// (document pixels): a drop places the anchor at the drop point.
std::unique_ptr<QMimeData> LayersDragData(const CTavrinDoc& document, const std::vector<CLayer*>& layers,
                                          CPoint anchor);

// Runs the drag from the source window and returns when the data was dropped or the drag
// abandoned.
void RunViewDragOut(QObject& source, std::unique_ptr<QMimeData> data);
using ViewDragLoop = std::function<void(QObject& source, const QMimeData& data)>;
// Runs drags through the loop in place of Qt's; an empty one restores Qt's.
void SetViewDragLoop(ViewDragLoop loop);
