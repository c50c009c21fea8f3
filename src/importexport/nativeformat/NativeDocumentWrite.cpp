// Writing a document's forks: the document's values and lists, then its layers.
#include "src/importexport/nativeformat/NativeDocument.h"

#include "platform/kernel/EnumNames.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/imagemaps/DocumentWebProperties.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/nativeformat/NativeDocumentKeys.h"
#include "src/util/bitmap/BitmapEncodeScope.h"
#include "src/util/enums/EnumTables.h"
#include "src/document/vector/PathObject.h"

using namespace NativeDocumentKeys;

namespace {
// A list of objects: skipped when empty unless the list writes defaults.
template <class GetItem>
bool WriteObjectList(IClassProperty& fork, const char* name, int count, GetItem item)
{
    // With WritesDefaults an empty list still gets its node, so a reader that resets missing
    // values finds the list there and empty.
    if (count == 0 && !fork.WritesDefaults()) return true;
    IClassProperty* list = fork.AddChild(name);
    for (int i = 0; i < count; ++i)
        if (!list->AddChild(IClassProperty::ITEM_TAG)->WriteObject(*item(i))) return false;
    return true;
}
} // namespace

// Writes the values and lists that ReadDocumentProperties looks up again by key. The first object
// that fails to write ends the work with false, and the fork then holds just what was added before
// it, so a caller must not keep the fork after false.
bool CNativeDocument::WriteDocumentProperties(IClassProperty& fork) const
{
    CTavrinDoc& doc = m_document;
    // ReadDocumentProperties does not use this number: the layers come from the items of the layer
    // fork, so a wrong count does no harm there.
    fork.SetValue(kNumLayers, CVariant(doc.GetLayerCount()));
    fork.SetValue(kDocSize, CVariant(doc.GetSize()));
    fork.SetValue(kAnimation, CVariant(doc.IsAnimated() ? 1 : 0));
    fork.SetValue(kLoopCount, CVariant(doc.GetLoopCount()));
    if (doc.IsLoopForever() || fork.WritesDefaults()) fork.SetValue(kLoopForever, CVariant(doc.IsLoopForever() ? 1 : 0));
    fork.SetValue(kResolution, CVariant(doc.GetResolution()));
    const std::string mode = Kernel::GetEnumName(doc.GetColourMode(), EnumTables::kColourMode);
    // RGB is left out unless defaults are asked for, and a mode without a name in the table is not
    // written at all. ReadScalars then keeps the mode the emptied document already has.
    if (!mode.empty() && (doc.GetColourMode() != ColourMode::RGB || fork.WritesDefaults()))
        fork.SetValue(kColourMode, CVariant(mode));
    fork.SetValue(kBitsPerChannel, CVariant(doc.GetBitsPerChannel()));
    if (!fork.AddChild(kLayerSelection)->WriteObject(doc.GetSelectedLayers())) return false;
    fork.SetValue(kBackground, CVariant(doc.GetBackground()));
    if (!fork.AddChild(kHGuides)->WriteObject(doc.GetGuides(false)) ||
        !fork.AddChild(kVGuides)->WriteObject(doc.GetGuides(true)))
        return false;
    return WriteObjectList(fork, kPaths, doc.GetPathCount(), [&](int i) { return doc.GetPathObject(i); }) &&
           WriteObjectList(fork, kSelectionChannels, doc.GetChannelCount(), [&](int i) { return doc.GetChannel(i); }) &&
           WriteDocumentWebProperties(fork, doc) &&
           WriteObjectList(fork, kFrames, doc.GetFrameCount(), [&](int i) { return doc.GetFrame(i); });
}

bool CNativeDocument::WriteLayers(IClassProperty& fork) const
{
    // With the shortcut the layer travels without its pixels: "flattened.png" carries them.
    std::unique_ptr<CLayer> withoutPixels;
    // The pixels are detached from a duplicate, because the open document must keep its own layer
    // whole while it is saved.
    if (UsesSingleLayerShortcut()) {
        withoutPixels.reset(m_document.GetLayer(0)->Duplicate());
        withoutPixels->DetachBitmap();
    }
    IClassProperty* list = fork.AddChild(kLayers);
    const int count = withoutPixels ? 1 : m_document.GetLayerCount();
    std::vector<const LockedBitmap*> pixels;
    // A layer without a bitmap, such as a group, may add a null here. With the shortcut the list
    // stays empty, as there are no pixels to encode.
    for (int i = 0; i < count && !withoutPixels; ++i) pixels.push_back(m_document.GetLayer(i)->GetBitmap());
    // Must stay alive until the loop below has written the last layer.
    const BitmapEncodeScope encoded(pixels);
    for (int i = 0; i < count; ++i) {
        const CLayer& layer = withoutPixels ? *withoutPixels : *m_document.GetLayer(i);
        if (!list->AddChild(IClassProperty::ITEM_TAG)->WriteObject(layer)) return false;
    }
    return true;
}
