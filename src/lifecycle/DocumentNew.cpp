// New documents, emptying a document and closing it.
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/DocumentEvents.h"

#include "platform/common/OCMessage.h"
#include "platform/common/ResString.h"
#include "platform/gdi/filters/ImportLib.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/layer/Layer.h"
#include "src/lifecycle/DocumentLayerDefaults.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/util/region/Region.h"
#include "src/document/vector/PathObject.h"
#include "src/document/hints/HintCodes.h"
#include "src/lifecycle/DocumentFileStrings.h"

namespace {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr DWORD kNewFrameDelay = 50;

// Zero and negative sizes are turned down before the library's size check is asked.
bool IsAcceptable(const CDocParams& params)
{
    return params.m_width > 0 && params.m_height > 0 &&
           OndixIMG::ImportLib::IsAcceptableSize(params.m_width, params.m_height) &&
           (params.m_bitsPerChannel == 8 || params.m_bitsPerChannel == 16);
}
} // namespace

// Parameters come first, then the layer's bitmap, then the document's settings, and the views are
// told last. A failure before the settings are applied returns false with the document emptied but
// its old size and colour mode kept.
bool CDocumentFile::OnNewDocument()
{
    DeleteContents();
    // DeleteContents leaves size, resolution, colour mode and depth alone, so the previous values
    // serve as the proposal.
    CDocParams params(1, m_doc.GetWidth(), m_doc.GetHeight(), m_doc.GetResolution(), m_doc.GetColourMode(),
                      m_doc.GetBitsPerChannel(), m_doc.GetBackground(), m_doc.IsAnimated() ? 1 : 0);
    // Pending parameters are used without a question; the dialog is asked only when there are
    // none, and without prompts the call fails.
    if (!m_template.TakeNewDocParams(params)) {
        IDocumentPrompts* prompts = m_template.GetPrompts();
        if (!prompts || !prompts->AskNewImage(params)) return false;
    }
    const bool transparent = params.m_background == CTavrinDoc::TransparentBackground;
    auto layer = DocumentLayerDefaults::NewRasterLayer();
    // The check runs first, so CreateBitmap never sees a refused size or depth. Both failures show
    // the same message.
    if (!IsAcceptable(params) || !layer->CreateBitmap(CSize(params.m_width, params.m_height), params.m_colourMode,
                                                      params.m_bitsPerChannel, transparent)) {
        OCShowMessage(OCMessageKind::Error,
                      OCResString(IDS_INSUFFICIENT_MEMORY_IMAGE, DocumentFileStrings::Module()).str());
        return false;
    }
    m_doc.SetSize(CSize(params.m_width, params.m_height));
    m_doc.SetResolution(params.m_resolution);
    m_doc.SetColourMode(params.m_colourMode);
    m_doc.SetBitsPerChannel(params.m_bitsPerChannel);
    m_doc.SetBackground(params.m_background);
    m_doc.SetAnimated(params.m_animated == 1);
    // A transparent layer is left unfilled; otherwise it gets white or the template's background
    // colour.
    if (!transparent)
        layer->FillColour(params.m_background == CTavrinDoc::WhiteBackground ? kWhite : m_template.GetBackgroundColour(),
                          100, nullptr, 7);
    layer->SetName(DocumentLayerDefaults::DefaultName(transparent));
    // AddLayer takes over the layer and empties the unique_ptr, so the plain pointer is kept for
    // the frame item below.
    CLayer* added = layer.get();
    m_doc.SetSelectionRegion(std::make_unique<CRegion>(params.m_bitsPerChannel));
    m_doc.AddLayer(std::move(layer), true);
    if (m_doc.IsAnimated()) {
        auto frame = std::make_unique<CFrame>();
        frame->SetDelay(kNewFrameDelay);
        frame->AddItem(*added, 0, 0, 100, 0, nullptr, false, true, CPoint());
        // Kept for the same reason: the frame is moved into the document before it is made current
        // and selected.
        CFrame* first = frame.get();
        m_doc.AddFrame(std::move(frame));
        m_doc.SetCurrentFrame(first);
        m_doc.GetFrameSelection().AddFrame(first, true);
    }
    m_doc.SetNativeFormat(true);
    // Sent once layer, selection region and frame are in place, so views never redraw from a
    // half-built document.
    m_doc.UpdateAllViews(nullptr, Hint::DocumentLoaded);
    return true;
}

// The document keeps its colour mode and depth and the bitmap is converted to them, while the size
// is taken from the bitmap.
bool CDocumentFile::OnNewDocumentFromBitmap(LockedBitmap* bitmap, bool transparent)
{
    DeleteContents();
    auto layer = DocumentLayerDefaults::NewRasterLayer();
    // The contents are already gone by now, so a null or refused bitmap leaves an empty document.
    if (!bitmap || !layer->SetBitmap(bitmap, transparent)) return false;
    layer->ConvertFormat(m_doc.GetColourMode(), m_doc.GetBitsPerChannel());
    layer->SetName(DocumentLayerDefaults::DefaultName(transparent));
    m_doc.SetSize(layer->GetSize());
    m_doc.SetBackground(CTavrinDoc::ColourBackground);
    m_doc.SetSelectionRegion(std::make_unique<CRegion>(m_doc.GetBitsPerChannel()));
    m_doc.AddLayer(std::move(layer), true);
    m_doc.SetNativeFormat(true);
    m_doc.UpdateAllViews(nullptr, Hint::DocumentLoaded);
    return true;
}

// Each loop takes the first item until the count is zero, so it ends only if every removal lowers
// the count. Size, resolution, colour mode and depth stay as they were, which both ways of making
// a new document rely on.
void CDocumentFile::DeleteContents()
{
    m_doc.SetTempLayer(nullptr);
    m_doc.SetQuickMaskLayer(nullptr);
    while (m_doc.GetLayerCount() > 0) m_doc.RemoveLayer(m_doc.GetLayer(0), false);
    m_doc.GetSelectedLayers().Clear();
    m_doc.SetSelectionRegion(nullptr);
    m_doc.GetFrameSelection().Clear();
    while (m_doc.GetFrameCount() > 0) m_doc.RemoveFrameAt(0);
    while (m_doc.GetPathCount() > 0) m_doc.RemovePathObjectAt(0);
    while (m_doc.GetChannelCount() > 0) m_doc.RemoveChannel(m_doc.GetChannel(0));
    m_doc.SetAnimated(false);
    m_doc.SetNativeFormat(true);
    // A default-constructed value replaces what was remembered of the imported file's format.
    m_doc.GetSourceFormat() = CTavrinDoc::SourceFormat();
}

void CDocumentFile::OnCloseDocument()
{
    // The views hear of the close before the sink does, and the sink is unbound last. The contents
    // are not removed here.
    m_doc.UpdateAllViews(nullptr, Hint::DocumentClosing, &m_doc);
    TellDocumentClosing(m_doc);
}
