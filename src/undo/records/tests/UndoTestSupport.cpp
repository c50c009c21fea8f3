/*
 * Builds the layers, groups and regions the record tests work on, and reduces a document to one
 * number that two states can be compared by. Pixels come from a pattern fixed by a seed, so that
 * misplaced or missing bytes show up. The checksum walks layers, selection and channels in a fixed
 * order and feeds them to one running hash, reading bitmaps through the same row reader the tests
 * use.
 */
#include "src/undo/records/tests/UndoTestSupport.h"

#include <cstring>

namespace {

struct Hasher {
    std::uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, size_t count)
    {
        const auto* bytes = static_cast<const BYTE*>(data);
        // XOR first, then multiply by the 64-bit FNV prime, so the order of the bytes counts;
        // overflow wraps, as unsigned arithmetic does.
        for (size_t i = 0; i < count; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v)
    {
        Bytes(&v, sizeof v);
    }
    // The length keeps neighbouring texts apart: "ab" then "c" hashes differently from "a" then
    // "bc".
    void Text(const std::string& text) { Bytes(text.data(), text.size()), Value(text.size()); }
    void Rect(const CRect& r) { Value(r.left), Value(r.top), Value(r.right), Value(r.bottom); }
    void Bitmap(const Kernel::CBaseBitmap* bitmap)
    {
        const std::vector<BYTE> rows = RowBytes(bitmap);
        Bytes(rows.data(), rows.size());
        Value(rows.size());
    }
    void Region(const CRegion* region)
    {
        // A missing region and an empty one give the same mark, so undo may leave either.
        if (!region || region->IsEmpty()) return Value(-1);
        Rect(region->GetBounds());
        Bitmap(region->GetBitmap());
    }
    void Layer(const CLayer& layer)
    {
        Text(layer.GetRuntimeClass()->m_lpszClassName);
        // The id is hashed too, so a layer brought back under a new id counts as a difference.
        Value(layer.GetId());
        Text(layer.GetName());
        Value(layer.GetState()), Value(layer.GetOpacity()), Value(layer.GetBlendMode()), Value(layer.GetLinkGroup());
        Rect(layer.GetBounds());
        Bitmap(layer.GetBitmap());
        Value(layer.IsMaskEnabled());
        Region(layer.GetMask());
        Region(layer.GetHeightMap());
        if (const CCompositeLayer* group = layer.AsGroup())
            for (int i = 0; i < group->GetCount(); ++i) Layer(*group->GetLayer(i));
        // Marks the end of a layer after its children. Without it, a group holding a layer would
        // hash like an empty group followed by that layer.
        Value(-2);
    }
};

std::string Names(int count, const std::function<const CLayer*(int)>& at)
{
    std::string names;
    for (int i = 0; i < count; ++i) names += (i ? " " : "") + at(i)->GetName();
    return names;
}

} // namespace

std::unique_ptr<CLayer> MakeLayer(const std::string& name, CSize size, CPoint place, int colourMode)
{
    auto layer = std::make_unique<CLayer>();
    layer->SetName(name);
    layer->CreateBitmap(size, colourMode, 8, false);
    // The seed is the name's length plus its first character, 1 + 76 = 77 for "L", so the name
    // must not be empty. "L1" and "L2" get the same pixels. The pattern is written in bitmap
    // coordinates, before the layer is moved.
    Scribble(*layer->GetBitmap(), CRect(CPoint(0, 0), size), int(name.size()) + name.front());
    layer->Offset(place);
    return layer;
}

std::unique_ptr<CCompositeLayer> MakeGroup(const std::string& name)
{
    auto group = std::make_unique<CCompositeLayer>();
    group->SetName(name);
    return group;
}

std::unique_ptr<CRegion> MakeRegion(const CRect& rect, BYTE value)
{
    auto region = std::make_unique<CRegion>(8);
    region->Create(rect, value, 8);
    return region;
}

void Scribble(LockedBitmap& bitmap, const CRect& rect, int seed)
{
    // Clipping keeps the writes inside the bitmap when the rectangle reaches beyond it.
    const CRect area = rect & bitmap.GetBounds();
    const int bytesPerPixel = bitmap.GetBytesPerPixel();
    for (LONG y = area.top; y < area.bottom; ++y) {
        BYTE* row = bitmap.GetBits(CPoint(area.left, y));
        // The value depends on the place in the bitmap, not in the rectangle. With seed 5 and
        // three bytes a pixel, the first byte at (1, 1) is 155 + 7 + 39 = 201. Values wrap at 256,
        // so seeds 256 apart write the same pattern.
        for (LONG i = 0; i < area.Width() * bytesPerPixel; ++i) row[i] = BYTE(seed * 31 + y * 7 + (area.left * bytesPerPixel + i) * 13);
    }
}

std::vector<BYTE> RowBytes(const Kernel::CBaseBitmap* bitmap)
{
    std::vector<BYTE> bytes;
    // No bitmap gives no bytes, so layers without pixels can be hashed as well.
    if (!bitmap) return bytes;
    const size_t rowBytes = size_t(bitmap->Width()) * size_t(bitmap->GetBytesPerPixel());
    for (int y = 0; y < bitmap->Height(); ++y) bytes.insert(bytes.end(), bitmap->GetRow(y), bitmap->GetRow(y) + rowBytes);
    return bytes;
}

std::uint64_t DocumentChecksum(const CTavrinDoc& document)
{
    Hasher hash;
    for (int i = 0; i < document.GetLayerCount(); ++i) hash.Layer(*document.GetLayer(i));
    // A selection counts by its values: where they are zero is no part of it.
    if (const CRegion* selection = document.GetSelectionRegion()) {
        // Cropping works on a copy, so taking a checksum leaves the document's selection as it
        // was.
        CRegion content(*selection);
        content.CropToContent();
        hash.Region(&content);
    } else {
        hash.Region(nullptr);
    }
    for (int i = 0; i < document.GetChannelCount(); ++i) {
        const CSelectionChannel* channel = document.GetChannel(i);
        hash.Value(channel->GetChannelId());
        hash.Text(channel->GetName());
        hash.Region(channel->GetRegion());
    }
    return hash.value;
}

std::string LayerNames(const CTavrinDoc& document)
{
    return Names(document.GetLayerCount(), [&](int i) { return document.GetLayer(i); });
}

std::string ChildNames(const CCompositeLayer& group)
{
    return Names(group.GetCount(), [&](int i) { return group.GetLayer(i); });
}
