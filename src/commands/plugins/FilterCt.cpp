/*
 * Runs the plug-in filter chosen by menu id on the active document's edit bitmap. The update
 * handlers decide what is enabled; OnRunPlugin opens an edit, starts a diff record, grows the edit
 * target if needed, hands selection and image mode to the filter and applies it. Result 0 makes
 * the record an undo step, and any other result plays it back within the same edit.
 * m_selectionBuffer holds the mask the filter reads, so it must stay unchanged from
 * PrepareSelection until Apply returns.
 */
#include "src/commands/plugins/FilterCt.h"

#include "platform/common/OCMessage.h"
#include "platform/common/ResString.h"
#include "platform/ui/core/CmdUI.h"
#include "src/commands/plugins/PluginCommandIds.h"
#include "src/commands/plugins/PluginCommandStrings.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/filters/plugins/PluginFilter.h"
#include "src/filters/plugins/PluginList.h"
#include "src/settings/Preferences.h"
#include "src/settings/RegistryKeys.h"
#include "src/settings/SettingsStrings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/DummyCmd.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/progress/ProgressSink.h"
#include "src/util/region/Region.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CFilterCt, CBaseCt)
    ON_UPDATE_COMMAND_UI(kPluginMenuId, &CFilterCt::OnUpdatePluginMenu)
    ON_COMMAND_RANGE(kFirstPluginId, kLastPluginId, &CFilterCt::OnRunPlugin)
    ON_UPDATE_COMMAND_UI_RANGE(kFirstPluginId, kLastPluginId, &CFilterCt::OnUpdateRunPlugin)
END_MESSAGE_MAP()

namespace {

CTavrinDoc* ActiveDocument() { return CCmd::GetActiveDocument(); }

// The plug-in a menu item runs, or null.
CAdobePlugin* PluginOf(UINT id)
{
    CPluginList* list = GetPluginList();
    // The id's distance from kFirstPluginId is the list index: kFirstPluginId + 2 runs the third
    // plug-in. The id range can be longer than the list, hence the bounds check.
    const int index = int(id) - kFirstPluginId;
    return list && index >= 0 && index < list->GetPluginCount() ? &list->GetPluginAt(index) : nullptr;
}

// Shows what a failed run means; codes of 0 and above, and cancellations, show nothing.
void ReportPluginResult(int result, bool withSelection)
{
    // Silence does not mean success: OnRunPlugin undoes every run whose result is not 0, including
    // those that return here.
    if (result >= 0 || result == kPluginUserCancelled || result == kPluginHostInsufficient) return;
    const OCResourceModule* texts = SettingsStrings::Module();
    std::string text;
    if (result == kPluginWrongImageMode)
        text = OCResString(KeyText::kPluginImageModeUnsupported, texts).str();
    else if (result == kPluginCannotFilterImage)
        text = OCResString(withSelection ? KeyText::kPluginCannotProcessSelection : KeyText::kPluginCannotProcessImage,
                           texts)
                   .str();
    else {
        const std::string format = OCResString(KeyText::kPluginFailed, texts).str();
        // snprintf cuts the message at 255 characters plus the terminator instead of running past
        // the buffer.
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, format.c_str(), result);
        text = buffer;
    }
    OCShowMessage(OCMessageKind::Error, text);
}

// The document offset of the edit bitmap's first pixel: alpha channels cover the canvas.
CPoint EditBitmapOrigin(const CTavrinDoc& document, const CLayer& layer)
{
    return document.GetEditTarget() == EditTarget::AlphaChannel ? CPoint(0, 0) : layer.GetTopLeft();
}

// Grey layouts run as greyscale; a layer other than the background lends its alpha.
void SetImageModeAndTransparency(const CTavrinDoc& document, const CLayer& layer, const LockedBitmap& bitmap,
                                 CPluginFilter& filter)
{
    const int bits = bitmap.GetBitsPerPixel();
    // The menu enables plug-ins only at 8 bits per channel, so 16 bits per pixel means two
    // channels and still counts as grey; 32 bits per pixel gives mode 3.
    filter.SetImageMode(bits == 8 || bits == 16 ? 1 : 3);
    filter.SetTransparency(bitmap.GetLayout().HasAlpha() && bits != 8 && !document.IsBackgroundLayer(&layer));
}

} // namespace

CFilterCt::CFilterCt() { RegisterWithMainFrame("FilterCt", 70); }

void RegisterFilterTarget(CommandTargetRegistry& registry)
{
    registry.Add(CFilterCt::kFramePosition, [](CXTPMDIFrameWnd&) { return std::make_unique<CFilterCt>(); });
}

void CFilterCt::OnUpdatePluginMenu(CCmdUI* pCmdUI)
{
    const CPluginList* list = GetPluginList();
    pCmdUI->Enable(list && list->GetPluginCount() > 0 && list->GetCategoryCount() > 1);
}

void CFilterCt::OnUpdateRunPlugin(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = ActiveDocument();
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    CAdobePlugin* plugin = PluginOf(pCmdUI->m_nID);
    const LockedBitmap* bitmap = document ? document->GetEditBitmap() : nullptr;
    // Greys the item when a needed object is missing, when the channels are not 8 bits deep, or
    // when the layer is a vector, adjustment or group layer.
    if (!layer || !plugin || !bitmap || document->GetBitsPerChannel() != 8 || layer->IsVectorLayer() ||
        layer->IsAdjustmentLayer() || layer->IsGroup()) {
        pCmdUI->Enable(false);
        return;
    }
    // This filter is built only to ask what the plug-in supports. The 8 or 16 bit test matches the
    // one in SetImageModeAndTransparency, so the item is enabled for the mode the run will use.
    const CPluginFilter filter(plugin);
    const int bits = bitmap->GetBitsPerPixel();
    pCmdUI->Enable(bits == 8 || bits == 16 ? filter.SupportsGreyscale() : filter.SupportsRGB());
}

void CFilterCt::OnRunPlugin(UINT nID)
{
    CAdobePlugin* plugin = PluginOf(nID);
    CTavrinDoc* document = ActiveDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    // The only early return, and it comes before BeginEdit, so each run that opens an edit also
    // reaches EndEdit.
    if (!plugin || !layer) return;
    CPluginFilter filter(plugin);

    document->BeginEdit();
    document->SetModifiedAndUpdateAll(Hint::SelectionAboutToMove);
    const Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(document, UndoType::Diff);
    const int target = document->GetEditTarget();
    const CSelectionChannel* channel = document->GetActiveChannel();
    // The record starts before the target is grown, so undoing it takes back the growth as well as
    // the filter's pixels. Without an active channel the id passed is -1.
    if (record) record->BeginLayerEdit(layer, target, -1, channel ? channel->GetChannelId() : -1);
    const COLORREF background = GetPreferences().GetBackColour(EditTarget::LayerPixels);
    // True only when the target was smaller than the canvas and the expansion succeeded; the trim
    // below depends on it.
    const bool grown = document->IsEditTargetSmallerThanCanvas(*layer) && document->ExpandEditTargetToCanvas(*layer, background);

    // Stays the result when there is no edit bitmap to run on.
    int result = CPluginFilter::kNothingToRun;
    // Fetched after the possible growth, so the selection mask and the filter work with the grown
    // size.
    if (LockedBitmap* bitmap = document->GetEditBitmap()) {
        PrepareSelection(*document, *bitmap, filter);
        SetImageModeAndTransparency(*document, *layer, *bitmap, filter);
        filter.SetBackgroundColour(background);
        IProgressSink* progress = GetProgressSink();
        if (progress) progress->SetProgressText(OCResString(PluginCommandStrings::IDS_APPLYING_FILTER, PluginCommandStrings::Module()).str());
        result = filter.Apply(*bitmap, nullptr);
        if (progress) progress->EndProgress();
    }
    // The content bounds known from before the run may no longer fit the filtered pixels, so they
    // are dropped before the trim that relies on the content.
    layer->InvalidateContentBounds();
    if (grown) document->TrimLayerToContent(*layer);

    if (result != 0) {
        // Whatever the failed run changed (the grown target included) goes back first.
        if (record) {
            // The record has to be closed before it can be played back.
            record->EndLayerEdit(layer, nullptr);
            record->Undo();
        }
        ReportPluginResult(result, !m_selectionBuffer.empty());
    } else {
        if (record) {
            record->EndLayerEdit(layer, nullptr);
            CmdSession session(document);
            // The pixels have already changed, so the command only carries the finished record
            // into the history under the filter's name.
            session.Execute(Kernel::CPtr<CCmd>(
                new DummyCmd(record.get(), OCResString(PluginCommandStrings::IDS_FILTER, PluginCommandStrings::Module()).str())));
        }
        CDocumentLayer hint;
        hint.AddLayer(layer);
        document->SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    }
    document->EndEdit();
}

void CFilterCt::PrepareSelection(const CTavrinDoc& document, const LockedBitmap& bitmap, CPluginFilter& filter)
{
    // Cleared first, so that after a run without a selection the buffer is empty; OnRunPlugin
    // tells from this which error text fits.
    m_selectionBuffer.clear();
    const CRegion* selection = document.GetSelectionRegion();
    const CLayer* layer = document.GetActiveLayer();
    if (!selection || selection->IsEmpty() || !layer) {
        filter.SetMask(nullptr);
        return;
    }
    const int width = bitmap.Width(), height = std::abs(bitmap.Height());
    const CPoint origin = EditBitmapOrigin(document, *layer);
    // Moves the selection from document to bitmap coordinates and clips it. With the origin at
    // (10, 5) and a 100 by 50 bitmap, a selection from (20, 10) to (200, 40) becomes (10, 5) to
    // (190, 35), clipped to (100, 35).
    const CRect rect = (selection->GetBounds() - origin) & CRect(0, 0, width, height);
    // One byte for each pixel of the whole bitmap, rows packed at width bytes. Pixels outside the
    // rectangle stay 0, and a selection that misses the bitmap gives an all-zero mask, not a
    // missing one.
    m_selectionBuffer.assign(std::size_t(width) * std::size_t(height), 0);
    // The origin is added back to read the selection in document coordinates: with an origin of
    // (10, 5), bitmap pixel (10, 5) takes its value from (20, 10).
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            m_selectionBuffer[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                selection->GetValueAt(CPoint(x, y) + origin);
    filter.SetSelectionRect(rect);
    filter.SetMask(m_selectionBuffer.data());
}
