// Reading a document's forks into an emptied document. Values no document can have mark the
// file as damaged; list items that cannot be made are left out.
#include "src/importexport/nativeformat/NativeDocument.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/EnumNames.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/imagemaps/DocumentWebProperties.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/importexport/nativeformat/NativeDocumentKeys.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/enums/EnumTables.h"
#include "src/util/region/Region.h"
#include "src/document/vector/PathObject.h"

#include <cmath>
#include <set>

using namespace NativeDocumentKeys;

namespace {
constexpr DWORD kOpaqueWhite = 0xFFFFFFFF;

// Every item of a list that reads as a T, in order.
template <class T, class Add>
void ReadObjectList(IClassProperty& fork, const char* name, Add add)
{
    if (IClassProperty* list = fork.GetChild(name))
        for (IClassProperty* item : list->GetItems())
            if (std::unique_ptr<T> object = item->ReadObjectOf<T>()) add(std::move(object));
}

// Gives a layer and its children (depth first, as ids are looked up) a new id where the id
// is null or was met before, so that every id names one layer.
void MakeIdsUnique(CLayer& layer, std::set<GUID>& seen)
{
    if (layer.GetId().IsNull() || !seen.insert(layer.GetId()).second) {
        layer.RenewGuid(false);
        seen.insert(layer.GetId());
    }
    if (const CCompositeLayer* group = layer.AsGroup())
        for (int i = 0; i < group->GetCount(); ++i) MakeIdsUnique(*group->GetLayer(i), seen);
}

// Works out the content bounds of a layer with effects, and of such layers in a group, once
// while the document is read: the view's renders compose the effects over that content alone
// when it is known, and never work it out themselves.
void KnowContentBoundsOfLayersWithEffects(const CLayer& layer)
{
    if (layer.IsAnyEffectEnabled()) layer.GetContentBounds();
    if (const CCompositeLayer* group = layer.AsGroup())
        for (int i = 0; i < group->GetCount(); ++i) KnowContentBoundsOfLayersWithEffects(*group->GetLayer(i));
}

// Documents hold RGB, CMYK or greyscale layers; the table's other mode names have none.
bool IsDocumentColourMode(int mode)
{
    return mode == ColourMode::RGB || mode == ColourMode::CMYK || mode == ColourMode::Greyscale;
}

bool IsAcceptableCanvas(CSize size)
{
    return size.cx > 0 && size.cy > 0 && OndixIMG::ImportLib::IsAcceptableSize(size.cx, size.cy);
}

// The scalar values, each left as it is when absent (reset when the list asks for that);
// false for a value no document can have.
bool ReadScalars(const IClassProperty& fork, CTavrinDoc& doc)
{
    CSize size = doc.GetSize();
    int animated = doc.IsAnimated() ? 1 : 0, loopCount = doc.GetLoopCount(), bits = doc.GetBitsPerChannel();
    int loopForever = doc.IsLoopForever() ? 1 : 0;
    int background = doc.GetBackground(), colourMode = doc.GetColourMode();
    double resolution = doc.GetResolution();
    if (!ReadPropOrDefault(fork, kDocSize, size, CSize(), GetPropSize) ||
        !ReadPropOrDefault(fork, kAnimation, animated, 0, GetPropInt) ||
        !ReadPropOrDefault(fork, kLoopCount, loopCount, 0, GetPropInt) ||
        !ReadPropOrDefault(fork, kLoopForever, loopForever, 0, GetPropInt) ||
        !ReadPropOrDefault(fork, kResolution, resolution, 0.0, GetPropDouble) ||
        !ReadPropOrDefault(fork, kBitsPerChannel, bits, 0, GetPropInt) ||
        !ReadPropOrDefault(fork, kBackground, background, 0, GetPropInt))
        return false;
    // A colour-mode name that is not in the table counts as absent.
    std::string modeName;
    int mode = 0;
    if (GetPropString(fork, kColourMode, modeName) && Kernel::GetEnumFromName(modeName, mode, EnumTables::kColourMode))
        colourMode = mode;
    else if (fork.ResetsMissing())
        colourMode = ColourMode::RGB;
    if (!IsAcceptableCanvas(size) || !IsDocumentColourMode(colourMode) || (bits != 8 && bits != 16) || loopCount < 0 ||
        !std::isfinite(resolution) || resolution <= 0.0 || background < CTavrinDoc::WhiteBackground ||
        background > CTavrinDoc::TransparentBackground)
        return false;
    doc.SetSize(size);
    doc.SetAnimated(animated != 0);
    doc.SetLoopCount(loopCount);
    doc.SetLoopForever(loopForever != 0);
    doc.SetResolution(resolution);
    doc.SetColourMode(colourMode);
    doc.SetBitsPerChannel(bits);
    doc.SetBackground(background);
    return true;
}
} // namespace

bool CNativeDocument::ReadDocumentProperties(OCClassPropertySession& session)
{
    IClassProperty* fork = session.OpenFork(kDocumentFork, false);
    if (!fork || !ReadScalars(*fork, m_document)) return false;
    CTavrinDoc& doc = m_document;
    if (IClassProperty* selection = fork->GetChild(kLayerSelection)) doc.GetSelectedLayers().SetProperties(*selection);

    while (doc.GetPathCount() > 0) doc.RemovePathObjectAt(0);
    ReadObjectList<CPathObject>(*fork, kPaths, [&](auto path) { doc.AddPath(std::move(path)); });
    doc.SetActivePathOwner(nullptr);
    while (doc.GetChannelCount() > 0) doc.RemoveChannel(doc.GetChannel(0));
    ReadObjectList<CSelectionChannel>(*fork, kSelectionChannels, [&](auto channel) { doc.AddChannel(std::move(channel)); });
    doc.RenumberChannels();
    // Like an unreadable list item, a web object not taken leaves the rest of the file readable.
    ReadDocumentWebProperties(*fork, doc);
    for (const bool vertical : {false, true}) {
        IClassProperty* guides = fork->GetChild(vertical ? kVGuides : kHGuides);
        doc.SetGuides(vertical, guides ? guides->ReadObjectOf<CGuides>() : nullptr);
    }

    ReadLayers(session.OpenFork(kLayerFork, false));
    // The flattened picture is decoded only when the lone layer has no pixels of its own.
    if (LoneLayerWithoutPixels(doc) && !RestoreSingleLayerBitmap(doc, ReadFlattenedImage().get())) return false;
    doc.SetSelectionRegion(std::make_unique<CRegion>(doc.GetBitsPerChannel()));
    if (doc.GetSelectedLayers().GetCount() == 1) doc.SetCurrentLayer(doc.GetSelectedLayers().GetLayer(0));

    // Frames come last: their items name the layers read above.
    while (doc.GetFrameCount() > 0) doc.RemoveFrameAt(0);
    ReadObjectList<CFrame>(*fork, kFrames, [&](auto frame) { doc.AddFrame(std::move(frame)); });
    if (doc.GetFrameCount() > 0) doc.SetCurrentFrameIndex(0);
    return true;
}

void CNativeDocument::ReadLayers(IClassProperty* fork)
{
    if (!fork) return;
    ReadObjectList<CLayer>(*fork, kLayers, [&](auto layer) { m_document.AddLayer(std::move(layer), false); });
    // A damaged file may repeat ids; the first layer in lookup order keeps its id.
    std::set<GUID> seen;
    for (int i = 0; i < m_document.GetLayerCount(); ++i) {
        MakeIdsUnique(*m_document.GetLayer(i), seen);
        KnowContentBoundsOfLayersWithEffects(*m_document.GetLayer(i));
    }
}

CLayer* CNativeDocument::LoneLayerWithoutPixels(CTavrinDoc& document)
{
    CLayer* layer = document.GetLayerCount() == 1 ? document.GetLayer(0) : nullptr;
    return layer && !layer->GetBitmap() && layer->IsRasterLayer() ? layer : nullptr;
}

bool CNativeDocument::RestoreSingleLayerBitmap(CTavrinDoc& document, const OndixGDI::CBitmap* flattened)
{
    CLayer* layer = LoneLayerWithoutPixels(document);
    if (!layer) return true;
    Kernel::CPtr<LockedBitmap> pixels(new LockedLTB);
    const CSize size = layer->GetSize();
    const bool made = flattened ? static_cast<LockedLTB&>(*pixels).CopyBitmap(flattened)
                                  : IsAcceptableCanvas(size) &&
                                        pixels->CreateBitmap(size.cx, size.cy, 32, Kernel::ColourOrder::BGR, 0, true,
                                                             kOpaqueWhite);
    if (made) {
        layer->SetBitmap(pixels.get(), layer->IsTransparent());
        layer->ConvertFormat(document.GetColourMode(), document.GetBitsPerChannel());
    }
    if (layer->GetBitmap()) return true;
    document.RemoveLayer(layer, false);
    return false;
}
