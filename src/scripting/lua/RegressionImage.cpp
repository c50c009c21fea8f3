/*
 * Draws a document or a single layer onto a temporary canvas, encodes it as PNG and records it
 * through the script handle, where it can also be compared with an earlier result. The comparing
 * function calls the saving one first, so both share one path for drawing, encoding and reporting.
 * Resources go the other way: the same filter manager decodes them, and the picture is then
 * brought to four channels. A failure is reported on the handle and ends in an empty item or a
 * null pointer.
 */
#include "src/scripting/lua/RegressionImage.h"

#include "platform/gdi/filters/CodecFilter.h"
#include "platform/gdi/filters/FilterManager.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/lifecycle/DocumentLayerDefaults.h"
#include "src/scripting/lua/ScriptDocHandle.h"
#include "src/util/bitmap/LockedLTB.h"

using OndixRegression::OutputItem;
using OndixRegression::ReportKind;

namespace {

constexpr int kMaxPngCompression = 9;
constexpr int kRgbAlphaOrder = 1;

bool EncodePng(const LockedBitmap& bitmap, OndixRegression::ImageData& image)
{
    OndixGDI::FilterManager* filters = CLumivexFilterManager::GetInstance();
    if (!filters->ExportFilterFromGuid(OndixGDI::GUID_FilterPNG)) return false;
    // Starts from an empty buffer, so the emptiness test after saving can't be satisfied by bytes
    // from before.
    image.bytes.clear();
    return filters->Save(bitmap, image.bytes, OndixGDI::GUID_FilterPNG, 32, kMaxPngCompression, true) && !image.bytes.empty();
}

} // namespace

OutputItem SaveRegressionImage(CScriptDocHandle& handle, CTavrinDoc& document, CLayer* layer, const std::string& name)
{
    OndixRegression::ScriptCore* core = handle.GetCore();
    // A layer with bounds (10, 20) to (110, 70) gets a 100 by 50 canvas, later offset by (10, 20);
    // without a layer the canvas covers the document from (0, 0).
    const CRect bounds = layer ? layer->GetBounds() : CRect(CPoint(0, 0), document.GetSize());
    CLayer canvas;
    if (!core || !canvas.CreateBitmap(CSize(bounds.Width(), bounds.Height()), ColourMode::RGB, 8, true)) {
        handle.Report(ReportKind::Failure, "Failed to save regression image (could not create temporary buffer)");
        return {};
    }
    canvas.Offset(bounds.TopLeft());
    // Taken after the canvas exists, so the recorded time covers drawing, detaching and encoding
    // but not the allocation.
    const long long start = core->Now();
    if (layer) layer->RenderIntoLayer(canvas);
    else CDocumentFlattener(&document).DrawVisibleLayers(canvas);
    const Kernel::CPtr<LockedBitmap> bitmap = canvas.DetachBitmap();
    if (!bitmap) {
        handle.Report(ReportKind::Failure, "Failed to save regression image");
        return {};
    }
    OndixRegression::ImageData image;
    if (!EncodePng(*bitmap, image)) {
        handle.Report(ReportKind::Failure, "Failed to serialise regression image");
        return {};
    }
    const long long elapsed = core->Now() - start;
    // An empty name is passed as a null pointer, not as an empty string.
    const OutputItem item = handle.RecordResult(image, start, elapsed, nullptr, name.empty() ? nullptr : name.c_str());
    if (item.IsEmpty()) handle.Report(ReportKind::Failure, "Failed to save regression image");
    return item;
}

OutputItem SaveAndCompareRegressionImage(CScriptDocHandle& handle, CTavrinDoc& document, CLayer* layer, OutputItem reference,
                                         const std::string& name)
{
    OndixRegression::ScriptCore* core = handle.GetCore();
    // True only with a core, which is what lets the comparison below use core without another null
    // test.
    const bool referenceValid = core && core->OutputItemValid(reference);
    const OutputItem item = SaveRegressionImage(handle, document, layer, name);
    // The save has already reported its failure, so nothing is added here and the reference isn't
    // mentioned.
    if (item.IsEmpty()) return item;
    if (!referenceValid)
        handle.Report(ReportKind::Error, "Comparison regression output item is not valid - no comparison made");
    else if (!core->CompareOutputItemsDirect(reference, item))
        handle.Report(ReportKind::Failure, "Failed to compare results");
    // The new item is returned even when no comparison was made or it failed; callers learn of
    // that only from the report.
    return item;
}

Kernel::CPtr<LockedBitmap> LoadResourceBitmap(const CScriptDocHandle& handle, const OndixRegression::Resource& resource)
{
    using Kind = OndixRegression::Resource::Kind;
    const GUID* format = resource.GetKind() == Kind::Png    ? &OndixGDI::GUID_FilterPNG
                         : resource.GetKind() == Kind::Bmp  ? &OndixGDI::GUID_FilterBMP
                         : resource.GetKind() == Kind::Jpeg ? &OndixGDI::GUID_FilterJPEG
                                                            : nullptr;
    if (!format) {
        handle.Report(ReportKind::Error, "Resource is not a bitmap type");
        return nullptr;
    }
    OndixGDI::FilterManager* filters = CLumivexFilterManager::GetInstance();
    const Kernel::CPtr<OndixGDI::CBitmap> decoded = filters->Load(resource.GetData(), resource.GetSize(), *format, {});
    if (!decoded) {
        handle.Report(ReportKind::Failure, "Failed to load bitmap from resource");
        return nullptr;
    }
    Kernel::CPtr<LockedLTB> copy = new LockedLTB;
    // Colour without alpha (RGB and palette pictures) gains an opaque alpha, as a picture
    // opened as a document does; grey becomes colour.
    const Kernel::CPtr<LockedBitmap> withAlpha =
        copy->CopyBitmap(decoded.get()) ? DocumentLayerDefaults::WithAlphaChannel(copy.get()) : nullptr;
    if (!withAlpha) {
        handle.Report(ReportKind::Failure, "Failed to create internal bitmap");
        return nullptr;
    }
    // A three-channel picture has four channels once alpha is added and leaves here; other
    // layouts, such as grey, still need the conversion below.
    if (withAlpha->GetChannels() == 4) return withAlpha;
    Kernel::CPtr<LockedBitmap> fourChannels = CLayer::ConvertBitmapFormat(withAlpha.get(), kRgbAlphaOrder, 8);
    if (!fourChannels) handle.Report(ReportKind::Failure, "Failed to create internal bitmap");
    return fourChannels;
}
