// Drag and drop onto the document view: pictures and picture files become new layers, and
// layers dragged from a document of this program are copied in. Data of the program's own
// formats made by another process is refused.
#include "src/view/docview/TavrinView.h"

#include "platform/common/OCMessage.h"
#include "platform/common/ResString.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/ui/WinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/filters/ImportExportIds.h"
#include "src/importexport/filters/ImportExportStrings.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/undo/core/CmdSession.h"
#include "src/util/region/Region.h"
#include "src/view/docview/DropFormats.h"
#include "src/view/docview/ViewHost.h"
#include "src/view/docview/ViewCommands.h"
#include "src/document/names/DocumentNameGenerators.h"

#include <QBuffer>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace {

// A BMP file's header ahead of the packed bitmap.
constexpr qsizetype kBmpFileHeaderSize = 14;

QString MimeOf(const std::string& type) { return QString::fromStdString(type); }

// The picture of drag data as a packed bitmap, read through the filter manager.
Kernel::CPtr<LockedBitmap> BitmapFromImage(const QImage& image)
{
    // A null image also stands for drag data that could not be turned into a picture.
    if (image.isNull()) return nullptr;
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    // Format_RGB32 leaves no alpha to write. A result no longer than the file header holds no
    // bitmap and is refused.
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP") || bmp.size() <= kBmpFileHeaderSize)
        return nullptr;
    // A packed bitmap begins with its info header, so the pointer and the size both skip the file
    // header.
    return CLumivexFilterManager::GetInstance()->LoadBitmapFromDIB(
        reinterpret_cast<const BYTE*>(bmp.constData()) + kBmpFileHeaderSize, size_t(bmp.size() - kBmpFileHeaderSize));
}

// The pixels as a layer holds them: 32-bit, blue first, opaque where the source has no alpha.
Kernel::CPtr<LockedBitmap> ToLayerPixels(LockedBitmap* bitmap)
{
    // A bitmap that already fits is returned as the same object, not a copy, so later changes to
    // the result also change the caller's bitmap. The two common opaque formats are widened by the
    // loop below, and the rest goes through the general conversion.
    const int bits = bitmap->GetBitsPerPixel(), order = bitmap->GetColourOrder();
    if (bits == 32 && order == Kernel::ColourOrder::BGR) return Kernel::CPtr<LockedBitmap>(bitmap);
    const bool rgb24 = bits == 24 && order == Kernel::ColourOrder::BGR;
    const bool grey8 = bits == 8 && order == Kernel::ColourOrder::Grey;
    if (!rgb24 && !grey8) return CLayer::ConvertBitmapFormat(bitmap, Kernel::ColourOrder::BGR, 8);
    Kernel::CPtr<LockedBitmap> pixels = CLayer::NewLayerBitmap(Kernel::ColourOrder::BGR, 8);
    if (!pixels->CreateBitmap(bitmap->Width(), bitmap->Height(), 32, Kernel::ColourOrder::BGR, 0, false, 0))
        return nullptr;
    // Rows are fetched one by one, so padding at their ends does not matter. A grey byte 90
    // becomes 90, 90, 90, 255, and a 24-bit pixel 10, 20, 30 becomes 10, 20, 30, 255.
    for (int y = 0; y < bitmap->Height(); ++y) {
        const BYTE* from = bitmap->GetRow(y);
        BYTE* to = pixels->GetRow(y);
        for (int x = 0; x < bitmap->Width(); ++x, to += 4) {
            to[0] = from[0];
            to[1] = grey8 ? from[0] : from[1];
            to[2] = grey8 ? from[0] : from[2];
            to[3] = 255;
            from += grey8 ? 1 : 3;
        }
    }
    return pixels;
}

// Documents are reached through their views, so one without a view is not found. The caller does
// not own the result, and gets null when the document has been closed since the drag began.
CTavrinDoc* FindOpenDocument(const GUID& id)
{
    for (const CTavrinView* view : CTavrinView::AllViews())
        if (CTavrinDoc* document = view->GetDocument(); document && document->GetDocumentId() == id) return document;
    return nullptr;
}

// Runs the command on the document as one undo step named "New Layer".
void RunAddLayers(CTavrinDoc& document, Kernel::CPtr<CViewAddLayersCmd> command)
{
    CmdSession session(&document, command->GetDescription(0));
    command->SetDocument(&document);
    session.Execute(Kernel::CPtr<CCmd>(command.get()));
}

} // namespace

// Looks only at the formats on offer and decodes nothing, so DropData can still refuse what is
// accepted here. One local file among several URLs is enough.
bool CTavrinView::CanAcceptDrop(const QMimeData& data) const
{
    if (data.hasFormat(MimeOf(LayersMimeType())) || data.hasFormat(MimeOf(MarqueeMimeType())) || data.hasImage())
        return true;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) return true;
    return false;
}

// The first kind that matches decides, and its failure does not fall through to the next. Data
// that offers both a picture and a file therefore becomes a picture layer, and the host is not
// asked. The result tells dropEvent whether to accept.
bool CTavrinView::DropData(const QMimeData& data, CPoint viewPoint)
{
    if (!GetDocument()) return false;
    const CPoint docPoint = ViewToDoc(viewPoint);
    if (data.hasFormat(MimeOf(LayersMimeType()))) return DropLayers(data.data(MimeOf(LayersMimeType())), docPoint);
    if (data.hasFormat(MimeOf(MarqueeMimeType()))) return DropMarquee(data.data(MimeOf(MarqueeMimeType())), docPoint);
    if (data.hasImage()) {
        const Kernel::CPtr<LockedBitmap> bitmap = BitmapFromImage(qvariant_cast<QImage>(data.imageData()));
        return bitmap && AddDroppedBitmap(bitmap.get(), docPoint);
    }
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdString());
    // The main window decides what dropped files become (documents of their own, or layers).
    IDocumentViewHost* host = GetDocumentViewHost();
    // The host expects the point in the main window's coordinates. If there is no host or main
    // window, or the host declines, the files are added as layers here.
    if (QWidget* main = AfxGetMainWnd() ? AfxGetMainWnd()->GetWidget() : nullptr; host && main)
        if (host->DropFiles(files, mapTo(main, QPoint(viewPoint.x, viewPoint.y)))) return true;
    bool added = false;
    // DropFile stands left of the || so that it runs for each file, even after one has succeeded.
    // Results of false, true, false give true.
    for (const std::filesystem::path& file : files) added = DropFile(file, viewPoint) || added;
    return added;
}

bool CTavrinView::DropFile(const std::filesystem::path& file, CPoint viewPoint)
{
    return GetDocument() && GetDocument()->AddFileAsLayer(file, ViewToDoc(viewPoint));
}

bool CTavrinView::AddDroppedBitmap(LockedBitmap* bitmap, CPoint docPoint)
{
    // The document is used unchecked; DropData has already made sure that there is one.
    CTavrinDoc& document = *GetDocument();
    const Kernel::CPtr<LockedBitmap> pixels = ToLayerPixels(bitmap);
    auto layer = std::make_unique<CLayer>();
    // A failed conversion and a layer that does not take the pixels end in the same message,
    // before any command exists, so the document stays as it was.
    if (!pixels || !layer->SetBitmap(pixels.get(), false)) {
        OCShowMessage(OCMessageKind::Error, OCResString(IDS_INSUFFICIENT_MEMORY, ImportExportStrings::Module()).str());
        return false;
    }
    pixels->MaskAlpha(nullptr, 255);
    // The layer must match the document's colour mode and depth before it joins it.
    layer->ConvertFormat(document.GetColourMode(), document.GetBitsPerChannel());
    layer->SetName(CLayerNameGenerator(&document, 0).GenerateName());
    layer->SetBlendMode(0);
    layer->SetOpacity(100);
    layer->Offset(docPoint);
    Kernel::CPtr<CViewAddLayersCmd> command(new CViewAddLayersCmd);
    command->AddLayer(std::move(layer));
    RunAddLayers(document, command);
    return true;
}

bool CTavrinView::DropLayers(const QByteArray& payload, CPoint docPoint)
{
    // The payload names the layers by id and carries no pixels to use here, so the source document
    // must still be open in this process.
    const std::optional<LayerDragPackage> package = LayerDragPackage::Decode(payload);
    if (!package || package->process != ThisProcessToken()) return false;
    const CTavrinDoc* source = FindOpenDocument(package->document);
    if (!source) return false;
    CTavrinDoc& document = *GetDocument();
    Kernel::CPtr<CViewAddLayersCmd> command(new CViewAddLayersCmd);
    for (const LayerDragPackage::Item& item : package->items) {
        const CLayer* original = source->FindLayerById(item.layer);
        // A layer deleted since the drag began is skipped; the others are still copied.
        if (!original) continue;
        std::unique_ptr<CLayer> copy(original->Duplicate());
        // The copy needs an identity of its own, as source and target may be the same document.
        copy->RenewGuid();
        copy->ConvertFormat(document.GetColourMode(), document.GetBitsPerChannel());
        // The layers keep their places relative to each other. With the anchor at (10, 10), a drop
        // at (100, 50) moves an item from (30, 40) to (120, 80).
        const CPoint target = item.position + CSize(docPoint.x - package->anchor.x, docPoint.y - package->anchor.y);
        // Offset takes a distance, so the copy's present corner is subtracted from the target.
        copy->Offset(CPoint(target - copy->GetTopLeft()));
        command->AddLayer(std::move(copy));
    }
    RunAddLayers(document, command);
    return true;
}

// The payload only names the source document; the selection is read as it is at the time of the
// drop. If it is gone or empty, no command runs, yet the drop counts as handled.
bool CTavrinView::DropMarquee(const QByteArray& payload, CPoint docPoint)
{
    const std::optional<MarqueeDragPackage> package = MarqueeDragPackage::Decode(payload);
    if (!package || package->process != ThisProcessToken()) return false;
    const CTavrinDoc* source = FindOpenDocument(package->document);
    const CRegion* selection = source ? source->GetSelectionRegion() : nullptr;
    if (selection && !selection->IsEmpty()) {
        CTavrinDoc* document = GetDocument();
        Kernel::CPtr<CCmd> command(new CViewSetSelectionCmd(*selection, docPoint));
        command->SetDocument(document);
        CmdSession session(document, command->GetDescription(0));
        session.Execute(command);
    }
    return true;
}

void CTavrinView::dragEnterEvent(QDragEnterEvent* event)
{
    // Unless the enter event is accepted, Qt sends this widget no moves and no drop for the drag.
    if (!CanAcceptDrop(*event->mimeData())) return;
    // Dropped data is copied; the source keeps what it has.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CTavrinView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!CanAcceptDrop(*event->mimeData())) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CTavrinView::dropEvent(QDropEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The event is accepted only after the data was taken, so a refused drop is reported to the
    // source as such.
    if (DropData(*event->mimeData(), CPoint(at.x(), at.y()))) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}
