/*
 * Packs a selection outline or layers into MIME data and runs the drag that carries it. The data
 * names the process, the document and layer ids, so a drop has to look the objects up again.
 * RunViewDragOut uses an installed loop if there is one and Qt's drag otherwise.
 */
#include "src/view/docview/ViewDragOut.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/view/docview/DropFormats.h"
#include "src/view/docview/TavrinView.h"

#include <QDrag>
#include <QMimeData>

namespace {

ViewDragLoop& InstalledLoop()
{
    static ViewDragLoop loop;
    return loop;
}

std::unique_ptr<QMimeData> DataOf(const std::string& type, const QByteArray& bytes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromStdString(type), bytes);
    return data;
}

} // namespace

bool IsOutsideView(const CTavrinView& view, CPoint viewPoint)
{
    // The edges follow the widget's rectangle: x equal to its width is already outside, width - 1
    // is inside.
    return !view.rect().contains(QPoint(viewPoint.x, viewPoint.y));
}

std::unique_ptr<QMimeData> MarqueeDragData(const CTavrinDoc& document)
{
    MarqueeDragPackage package;
    package.process = ThisProcessToken();
    package.document = document.GetDocumentId();
    return DataOf(MarqueeMimeType(), package.Encode());
}

std::unique_ptr<QMimeData> LayersDragData(const CTavrinDoc& document, const std::vector<CLayer*>& layers, CPoint anchor)
{
    LayerDragPackage package;
    package.process = ThisProcessToken();
    package.document = document.GetDocumentId();
    for (const CLayer* layer : layers) package.items.push_back({layer->GetId(), layer->GetTopLeft()});
    package.anchor = anchor;
    return DataOf(LayersMimeType(), package.Encode());
}

void RunViewDragOut(QObject& source, std::unique_ptr<QMimeData> data)
{
    if (!data) return;
    // An installed loop only borrows the data, which is freed when this function returns.
    if (const ViewDragLoop& loop = InstalledLoop()) return loop(source, *data);
    // The drag owns its data; the loop is modal until the drop or Esc.
    auto* drag = new QDrag(&source);
    drag->setMimeData(data.release());
    // Copy is the default action. The result is not used, so nothing is removed from the source
    // here after a move.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void SetViewDragLoop(ViewDragLoop loop) { InstalledLoop() = std::move(loop); }
