#include "src/document/doc/TavrinDoc.h"

#include "platform/afx/Exceptions.h"
#include "platform/gdi/filters/ImportLib.h"
#include "platform/schema/OCFF.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/DocumentWebRecordsHook.h"
#include "src/document/frames/Frame.h"
#include "src/document/layer/Layer.h"
#include "src/document/vector/PathObject.h"

#include <cmath>

namespace {

// Since these schemas the body holds the field.
constexpr int kAnimatedSince = 14;
constexpr int kLoopCountSince = 15;
constexpr int kIntegerResolutionSince = 19;
constexpr int kDoubleResolutionSince = 28;
constexpr int kColourModeSince = 30;
constexpr int kTextRootSince = 27;
constexpr int kPatternsSince = 31;
constexpr int kLayerIndexSince = 23;
constexpr int kLayerIdSince = 26;
constexpr int kLayerSelectionSince = 29;
constexpr int kBackgroundSince = 16;
constexpr int kPathsSince = 24;
constexpr int kChannelsSince = 25;
constexpr int kSliceMatrixSince = 12;
constexpr int kImageMapsSince = 13;
constexpr int kFramesSince = 14;
constexpr int kGuidesSince = 22;
// Bodies up to this schema hold the 2-D and common libraries' older stream layouts.
constexpr int kOlderLayoutsUntil = 20;
// The smallest stored object: a two-byte class reference.
constexpr ULONGLONG kMinObjectBytes = 2;

[[noreturn]] void BodyFail(CArchiveException::Cause cause = CArchiveException::genericException)
{
    throw CArchiveException(cause);
}

// A stored count, checked against the bytes left for objects of at least the given size.
LONG BodyReadCount(CArchive& ar, ULONGLONG elementBytes)
{
    LONG count = 0;
    ar >> count;
    if (count < 0) BodyFail();
    ar.EnsureAvailable(ULONGLONG(count), elementBytes);
    return count;
}

// Records the document does not hold yet (text-engine root, pattern manager) or that
// belong to a library not installed (image slice matrix, image maps): written empty; a stored one that is not empty cannot be read.
void BodyEmptyRecord(CArchive& ar)
{
    DWORD count = 0;
    if (ar.IsStoring()) {
        ar << count;
        return;
    }
    ar >> count;
    if (count != 0) BodyFail(CArchiveException::badClass);
}

// Objects of a library not installed (slice lines): written as null; a
// stored object of a class the program does not know raises the archive error naming it.
void BodyNullObject(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(nullptr);
        return;
    }
    if (std::unique_ptr<CObject> object{ar.ReadOwnedObject(nullptr)}) BodyFail(CArchiveException::badClass);
}

template <class T>
std::unique_ptr<T> BodyReadObject(CArchive& ar)
{
    std::unique_ptr<T> object(static_cast<T*>(ar.ReadOwnedObject(T::GetThisClass())));
    if (!object) BodyFail(CArchiveException::badClass);
    return object;
}

bool BodyIsDocumentColourMode(DWORD mode)
{
    return mode == DWORD(ColourMode::RGB) || mode == DWORD(ColourMode::CMYK) || mode == DWORD(ColourMode::Greyscale);
}

DocumentWebRecordsHook& BodyWebRecordsHook()
{
    static DocumentWebRecordsHook hook;
    return hook;
}

// Slice lines, slice cells and hotspots: through the installed hook, else empty.
void BodyWebRecords(CArchive& ar, const CTavrinDoc& document, int schema)
{
    if (BodyWebRecordsHook()) {
        BodyWebRecordsHook()(ar, document, schema);
        return;
    }
    BodyNullObject(ar); // horizontal slices
    BodyNullObject(ar); // vertical slices
    if (schema >= kSliceMatrixSince) BodyEmptyRecord(ar);
    if (schema >= kImageMapsSince) BodyEmptyRecord(ar);
}

// Sets the archive's older-layout modes for the reading of one body and clears them after it,
// also when the read fails.
class BodyOlderLayouts {
public:
    BodyOlderLayouts(CArchive& ar, bool on) : m_ar(ar) { Set(on); }
    ~BodyOlderLayouts() { Set(false); }
    BodyOlderLayouts(const BodyOlderLayouts&) = delete;
    BodyOlderLayouts& operator=(const BodyOlderLayouts&) = delete;

private:
    void Set(bool on)
    {
        m_ar.SetOldO2DReadCompatability(on);
        m_ar.SetOldOCReadCompatability(on);
    }
    CArchive& m_ar;
};

} // namespace

void SetDocumentWebRecordsHook(DocumentWebRecordsHook hook)
{
    BodyWebRecordsHook() = std::move(hook);
}

void CTavrinDoc::Serialize(CArchive& ar)
{
    int schema = kBodySchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsStoring()) {
        StoreBody(ar);
        return;
    }
    if (schema < 1 || schema > kBodySchema) BodyFail(CArchiveException::badSchema);
    void* const previousDocument = ar.m_pDocument;
    ar.m_pDocument = static_cast<CObject*>(this);
    {
        const BodyOlderLayouts layouts(ar, schema <= kOlderLayoutsUntil);
        LoadBody(ar, schema);
    }
    ar.m_pDocument = previousDocument;
}

void CTavrinDoc::StoreBody(CArchive& ar)
{
    ar << LONG(m_size.cx) << LONG(m_size.cy) << LONG(m_animated ? 1 : 0) << LONG(m_loopCount) << m_resolution;
    ar << DWORD(m_colourMode) << LONG(m_bitsPerChannel);
    BodyEmptyRecord(ar); // text-engine root
    BodyEmptyRecord(ar); // pattern manager
    ar << LONG(m_layers.size());
    for (const auto& layer : m_layers) ar.WriteObject(layer.get());
    m_selectedLayers.Serialize(ar);
    ar << LONG(m_background);
    ar << LONG(m_paths.size());
    for (const auto& path : m_paths) ar.WriteObject(path.get());
    ar << LONG(m_channels.size());
    for (const auto& channel : m_channels) ar.WriteObject(channel.get());
    BodyWebRecords(ar, *this, kBodySchema);
    ar << LONG(m_frames.size());
    for (const auto& frame : m_frames) ar.WriteObject(frame.get());
    ar.WriteObject(&GetGuides(true));
    ar.WriteObject(&GetGuides(false));
}

void CTavrinDoc::LoadBody(CArchive& ar, int schema)
{
    LONG width = 0, height = 0;
    ar >> width >> height;
    if (width <= 0 || height <= 0 || !OndixIMG::ImportLib::IsAcceptableSize(width, height)) BodyFail();
    SetSize(CSize(width, height));
    if (schema >= kAnimatedSince) {
        LONG animated = 0;
        ar >> animated;
        m_animated = animated == 1;
    }
    if (schema >= kLoopCountSince) {
        LONG loops = 0;
        ar >> loops;
        if (loops < 0) BodyFail();
        m_loopCount = loops;
    }
    if (schema >= kDoubleResolutionSince) {
        double resolution = 0;
        ar >> resolution;
        if (!std::isfinite(resolution) || resolution <= 0) BodyFail();
        m_resolution = resolution;
    } else if (schema >= kIntegerResolutionSince) {
        LONG resolution = 0;
        ar >> resolution;
        if (resolution <= 0) BodyFail();
        m_resolution = resolution;
    }
    if (schema >= kColourModeSince) {
        DWORD mode = 0;
        LONG bits = 0;
        ar >> mode >> bits;
        if (!BodyIsDocumentColourMode(mode) || (bits != 8 && bits != 16)) BodyFail();
        m_colourMode = int(mode);
        m_bitsPerChannel = bits;
    }
    if (schema >= kTextRootSince) BodyEmptyRecord(ar);
    if (schema >= kPatternsSince) BodyEmptyRecord(ar);

    const LONG layers = BodyReadCount(ar, kMinObjectBytes);
    for (LONG i = 0; i < layers; ++i) AddLayer(ConvertOldTextLayer(BodyReadObject<CLayer>(ar)), false);
    if (m_layers.empty()) throw CInvalidArgException();
    LoadCurrentLayer(ar, schema);

    if (schema >= kBackgroundSince) {
        LONG background = 0;
        ar >> background;
        if (background < WhiteBackground || background > TransparentBackground) BodyFail();
        m_background = background;
    } else {
        const CLayer* bottom = GetBottomLayer();
        m_background = !bottom || bottom->IsTransparent() ? TransparentBackground : ColourBackground;
    }
    if (schema >= kPathsSince) {
        const LONG paths = BodyReadCount(ar, kMinObjectBytes);
        for (LONG i = 0; i < paths; ++i) m_paths.push_back(BodyReadObject<CPathObject>(ar));
    }
    if (schema >= kChannelsSince) {
        const LONG channels = BodyReadCount(ar, kMinObjectBytes);
        for (LONG i = 0; i < channels; ++i) m_channels.push_back(BodyReadObject<CSelectionChannel>(ar));
        RenumberChannels();
    }
    BodyWebRecords(ar, *this, schema);
    if (schema >= kFramesSince) {
        const LONG frames = BodyReadCount(ar, kMinObjectBytes);
        for (LONG i = 0; i < frames; ++i) AddFrame(BodyReadObject<CFrame>(ar));
        if (!m_frames.empty()) m_currentFrame = m_frames.front().get();
    }
    if (schema >= kGuidesSince) {
        // Vertical, then horizontal; a null set leaves the document without guides.
        for (const bool vertical : {true, false})
            SetGuides(vertical, std::unique_ptr<CGuides>(static_cast<CGuides*>(ar.ReadOwnedObject(RUNTIME_CLASS(CGuides)))));
    }
}

void CTavrinDoc::LoadCurrentLayer(CArchive& ar, int schema)
{
    CLayer* current = GetBottomLayer();
    if (schema >= kLayerSelectionSince) {
        m_selectedLayers.Serialize(ar);
        current = m_selectedLayers.GetCount() == 1 ? m_selectedLayers.GetLayer(0) : nullptr;
    } else if (schema >= kLayerIdSince) {
        GUID id;
        ar >> id;
        current = FindLayerById(id);
    } else if (schema >= kLayerIndexSince) {
        LONG index = 0;
        ar >> index;
        current = GetLayer(index);
    }
    if (current) SetCurrentLayer(current);
}
