/*
 * Holds a text flow with its layout and column inside a vector layer and renders them on demand.
 * New text enters through InitProsel or AttachProsel, stored text through Serialize or
 * SetProperties, and copied text through CopyText; the layer then serves as the column's frame and
 * the layout links back to it. CopyText, SetQuality and the readers drop the cached bitmap, and
 * RasteriseLocked fills a new one from the column and the world transform. Older records go
 * through LoadOldFormat, which builds a flow from plain text and a font.
 */
#include "src/document/text/TypeLayer.h"

#include "platform/afx/Archive.h"
#include "platform/kernel/ArchiveMaps.h"
#include "platform/kernel/PropertyList.h"
#include "platform/prosel/Commands.h"
#include "platform/schema/OCFF.h"
#include "src/document/layer/LayerDocument.h"
#include "src/document/layer/Visitor.h"
#include "src/document/text/PlainText.h"
#include "src/document/text/TypeLayerLayout.h"
#include "src/document/text/TypeLayerRenderer.h"

#include <atomic>
#include <functional>
#include <vector>
#include <mutex>

IMPLEMENT_SERIAL(CTypeLayer, CVectorLayer, VERSIONABLE_SCHEMA | CTypeLayer::kSchema)

namespace {
constexpr const char* kAntiAliasedKey = "AntiAliased";
constexpr const char* kQualityKey = "Quality";
constexpr const char* kTextFork = "prosel";
constexpr const char* kProselKey = "Prosel";
constexpr const char* kLayoutKey = "Layout";
constexpr const char* kColumnKey = "Column";

// The engine objects' stored forms as property values.
std::vector<BYTE> TextBlob(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        // The inner scope destroys the archive first, which writes out its buffer, so the bytes
        // taken below are complete.
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    return file.Detach();
}

bool ReadTextBlob(const IClassProperty& list, const char* key, const std::function<void(CArchive&)>& read)
{
    const CVariant* value = list.FindValue(key);
    const std::vector<BYTE>* bytes = value ? value->AsBlob() : nullptr;
    if (!bytes) return false;
    // The file works on a copy, which leaves the property list's blob as it was.
    CMemFile file{std::vector<BYTE>(*bytes)};
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (const CArchiveException&) {
        return false; // a damaged entry is discarded
    }
    return true;
}
// Older records keep a deformer below this schema.
constexpr int kOldDeformerBefore = 11;

// One flag shared by all text layers; atomic, so that it can change on one thread while another
// renders.
std::atomic<bool> g_textEditingDraw{false};
} // namespace

CTypeLayer::CTypeLayer() = default;

CTypeLayer::~CTypeLayer()
{
    // The layout is reference-counted and may outlive the layer, so its back link is cleared;
    // otherwise a later reflow would call into a destroyed layer.
    if (m_layout) {
        if (m_column) m_layout->Remove(m_column.get());
        m_layout->SetOwnerLayer(nullptr);
    }
}

void CTypeLayer::SetTextEditingDraw(bool on) { g_textEditingDraw = on; }

bool CTypeLayer::IsTextEditingDraw() { return g_textEditingDraw; }

// --- Text objects ---

void CTypeLayer::BuildLayout(Prosel::CRoot* root)
{
    // Expects m_prosel to be set already, since the new layout is added to it. The column comes
    // from the root when there is one and stands alone otherwise.
    m_column = root ? root->NewColumn() : Kernel::CPtr<Prosel::CColumn>(new Prosel::CColumn);
    m_column->SetArtisticOrigin(CPoint(0, 0));
    m_column->SetFrame(this);
    m_layout = Kernel::CPtr<CTypeLayerLayout>(new CTypeLayerLayout(this));
    m_layout->SetIsArtistic(true);
    m_layout->SetArtisticAlignOveridesPara(true);
    m_prosel->AddLayout(m_layout.get());
    m_layout->Insert(m_layout->begin(), m_column.get());
}

void CTypeLayer::InitProsel(Prosel::CRoot* root, int size, COLORREF colour)
{
    // The layout must exist before the formatting commands run, as they act on its selection. The
    // final compose gives the column a box in the chosen glyph size.
    m_prosel = root ? root->NewProsel() : Kernel::CPtr<Prosel::CProsel>(new Prosel::CProsel);
    if (root) root->Append(m_prosel.get());
    m_prosel->SetActive(true);
    BuildLayout(root);
    Prosel::CSelection* selection = m_layout->GetSelection();
    if (root) root->SetCurrentSelection(selection);
    if (size != 0) Prosel::CCmdApplyGlyphDelta(selection, Prosel::Delta(Prosel::GlyphIntSize, size)).Do();
    Prosel::CCmdApplyGlyphDelta(selection, Prosel::Delta(Prosel::CColorRGBAtt{colour})).Do();
    m_column->Compose(true);
}

void CTypeLayer::PlaceFirstLineBottomAt(CPoint point)
{
    constexpr double kUnitsPerPixel = 32;
    const int lineHeight = !m_column || m_column->GetLines().empty() ? 0 : m_column->GetLines()[0].m_drawRect.Height();
    O2DLtGeneral placement = GetTransform();
    // Line heights are in 1/32 pixel: a height of 640 is 20 pixels, so a point at y 100 puts the
    // text's top at 80. Without lines the height counts as 0 and the text starts at the point
    // itself.
    placement += O2DLtTranslate(point.x, point.y - double(lineHeight) / kUnitsPerPixel);
    SetTransform(placement);
}

void CTypeLayer::AttachProsel(Prosel::CProsel* prosel, Prosel::CRoot* root)
{
    m_prosel = prosel;
    if (root) root->AddProsel(prosel);
    BuildLayout(root);
}

void CTypeLayer::CopyText(const CTypeLayer& other)
{
    // Copying onto itself would take the column out of its own layout and replace the flow with a
    // clone.
    if (&other == this) return;
    CopyVector(other);
    m_quality = other.m_quality;
    // A source without a flow passes on its vector data and quality, and this layer's own text
    // stays.
    if (!other.m_prosel) return;
    if (m_layout && m_column) m_layout->Remove(m_column.get());
    m_prosel = other.m_prosel->Clone(true);
    // The clone joins the root that holds the source's flow, if it has one.
    if (Prosel::CRoot* root = other.m_prosel->GetRoot()) root->Append(m_prosel.get());
    // A first layout of another class gives null here, and the column is then null as well.
    m_layout = dynamic_cast<CTypeLayerLayout*>(m_prosel->GetFirstLayout());
    m_column = m_layout ? m_layout->GetFirstColumn() : nullptr;
    // A cloned layout still names the source's layer as owner (see CTypeLayerLayout::BaseClone).
    // Without this line, reflowing the copy would drop the source's bitmap.
    if (m_layout) m_layout->SetOwnerLayer(this);
    if (m_column) {
        m_column->SetFrame(this);
        m_column->Compose(true);
    }
    DiscardBitmap();
}

void CTypeLayer::Assign(const CDrawObject& other)
{
    if (const auto* text = dynamic_cast<const CTypeLayer*>(&other))
        CopyText(*text);
    else
        CVectorLayer::Assign(other);
}

void CTypeLayer::SetQuality(int quality)
{
    m_quality = quality;
    DiscardBitmap();
}

// --- Geometry and drawing ---

CRect CTypeLayer::GetLocalRect() const
{
    // Composing may change the column even though this method is const, so it is done under the
    // layer's mutex.
    std::lock_guard lock(GetLayerMutex());
    if (!m_column) return CRect();
    m_column->Compose(true);
    return m_column->GetBBox();
}

int CTypeLayer::HitTestLocal(O2DDblPoint point) const
{
    const CRect r = GetLocalRect();
    // The right and bottom edges lie outside: in a box from 0 to 320, x 319.5 hits and x 320
    // misses.
    return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom ? Hit : Miss;
}

int CTypeLayer::Accept(CVisitor& visitor) { return visitor.VisitTypeLayer(*this); }

void CTypeLayer::RasteriseLocked()
{
    // A bitmap already held is kept as it is, so code that changes the text, fill or quality has
    // to call DiscardBitmap before new pixels appear.
    if (CLayer::GetBitmap(LayerPlane::Pixels)) return;
    const CRect r = GetBounds();
    const ILayerDocument* document = GetDocument();
    if (r.IsRectEmpty() || !document || !m_column) return;
    if (!CreateBitmap(r.Size(), document->GetColourMode(), document->GetBitsPerChannel(), true)) return;
    CTypeLayerRenderer renderer(CLayer::GetBitmap(LayerPlane::Pixels), GetWorldTransform(), m_quality);
    renderer.SetFill(GetFill());
    renderer.SetDrawSelection(false);
    renderer.VisitColumn(m_column.get());
    InvalidateContentBounds();
}

void CTypeLayer::RenderInto(CLayer& target, const O2DLtBase& transform, bool withAttachment)
{
    // The layer's ordinary rendering comes first, so the directly drawn text lands on top of it.
    CVectorLayer::RenderInto(target, transform, withAttachment);
    if (IsTextEditingDraw()) RenderTextInto(target, transform);
}

void CTypeLayer::RenderTextInto(CLayer& target, const O2DLtBase& transform)
{
    std::lock_guard lock(GetLayerMutex());
    O2DLtBase inverse;
    if (!m_column || !target.GetBitmap() || !transform.GetInverse(inverse)) return;
    // Layout units go through the world transform, then back through the given transform, then
    // relative to the target's corner, which yields pixels of the target's bitmap. A transform
    // without an inverse draws nothing.
    O2DLtBase toTarget = GetWorldTransform();
    toTarget += inverse;
    const CRect bounds = target.GetBounds();
    toTarget += O2DLtTranslate(-bounds.left, -bounds.top);
    CTypeLayerRenderer renderer(target.GetBitmap(), toTarget, 1);
    renderer.VisitColumn(m_column.get());
}

// --- Stored forms ---

void CTypeLayer::Serialize(CArchive& ar)
{
    Persist::CArchiveMapsScope maps(ar);
    int schema = kSchema;
    // The schema number precedes the vector layer's record, so it is known before the base reads.
    // Flow, layout, column and flag follow in the same order for writing and reading.
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsStoring()) {
        CVectorLayer::Serialize(ar);
        ar.WriteObject(m_prosel.get());
        ar.WriteObject(m_layout.get());
        ar.WriteObject(m_column.get());
        // The record holds just on or off: qualities 1, 2 and 3 are stored as 1 and read back as
        // 1.
        ar << LONG(m_quality != 0 ? 1 : 0);
        return;
    }
    if (schema > kSchema) throw CArchiveException(CArchiveException::badSchema);
    CVectorLayer::Serialize(ar);
    if (schema < kSchema) {
        LoadOldFormat(ar, schema);
        return;
    }
    // When reading into a layer that already has text, the old column leaves its layout before the
    // references are replaced.
    if (m_layout && m_column) m_layout->Remove(m_column.get());
    m_prosel = static_cast<Prosel::CProsel*>(ar.ReadOwnedObject(Prosel::CProsel::GetThisClass()));
    m_layout = static_cast<CTypeLayerLayout*>(ar.ReadOwnedObject(RUNTIME_CLASS(CTypeLayerLayout)));
    m_column = static_cast<Prosel::CColumn*>(ar.ReadOwnedObject(Prosel::CColumn::GetThisClass()));
    LONG antialiased = 0;
    ar >> antialiased;
    m_quality = antialiased != 0 ? 1 : 0;
    // The three objects depend on each other, so a record lacking one of them is refused before
    // they are linked.
    if (!m_prosel || !m_layout || !m_column) throw CArchiveException(CArchiveException::genericException);
    // The layer takes ownership whatever owner the layout's record named, and the links between
    // flow, layout and column are made anew.
    m_layout->SetOwnerLayer(this);
    m_prosel->AddLayout(m_layout.get());
    m_layout->Insert(m_layout->begin(), m_column.get());
    m_column->SetFrame(this);
    if (const ILayerDocument* document = ILayerDocument::FromArchive(ar))
        if (Prosel::CRoot* root = document->GetTextRoot()) root->Append(m_prosel.get());
    DiscardBitmap();
    RefuseTextOutsideStoredCoordinates();
}

void CTypeLayer::RefuseTextOutsideStoredCoordinates() const
{
    if (!IsPlacedWithinStoredCoordinates()) throw CArchiveException(CArchiveException::genericException);
}

void CTypeLayer::LoadOldFormat(CArchive& ar, int schema)
{
    // This reading order is the old record's layout: text, font, point size, colour, alignment, a
    // deformer below schema 11, then the flag.
    CPlainText plain;
    ar >> plain.text;
    ReadOldFontRecord(ar, plain.font);
    DWORD colour = 0;
    std::int16_t alignment = 0;
    ar >> plain.pointSize >> colour >> alignment;
    plain.colour = colour;
    plain.alignment = OldAlignment(alignment);
    // A deformer of these records cannot be read here: one that is present refuses the file.
    if (schema < kOldDeformerBefore)
        if (std::unique_ptr<CObject> deformer{ar.ReadOwnedObject(nullptr)}) throw CArchiveException(CArchiveException::badClass);
    LONG antialiased = 0;
    ar >> antialiased;
    m_quality = antialiased != 0 ? 1 : 0;
    FillFromPlainText(*this, plain, ILayerDocument::FromArchive(ar), true);
    const CRect box = m_column->GetBBox();
    // The box's corner moves to the origin and the text is halved before the stored transform
    // applies: with the corner at (64, 32), the point (128, 96) becomes (64, 64) and then (32,
    // 32).
    O2DLtGeneral placement = O2DLtTranslate(-box.left, -box.top);
    placement += O2DLtScale(0.5, 0.5);
    placement += GetTransform();
    SetTransform(placement);
    DiscardBitmap();
    RefuseTextOutsideStoredCoordinates();
}

bool CTypeLayer::GetProperties(IClassProperty& list) const
{
    if (!CVectorLayer::GetProperties(list)) return false;
    if (m_prosel && m_layout && m_column) {
        IClassProperty* fork = list.AddChild(kTextFork);
        fork->SetValue(kProselKey, CVariant(TextBlob([&](CArchive& ar) { ar.WriteObject(m_prosel.get()); })));
        // The engine's own Serialize is called by name, which leaves out the owner reference that
        // CTypeLayerLayout adds; SetProperties reads it back the same way, into a layout that
        // already has its owner.
        fork->SetValue(kLayoutKey, CVariant(TextBlob([&](CArchive& ar) { m_layout->Prosel::CLayout::Serialize(ar); })));
        fork->SetValue(kColumnKey, CVariant(TextBlob([&](CArchive& ar) { ar.WriteObject(m_column.get()); })));
    }
    list.SetValue(kAntiAliasedKey, CVariant(m_quality != 0 ? 1 : 0));
    // A quality of 0 can be left out because AntiAliased 0 reads back as 0. A quality of 3 needs
    // this entry, as AntiAliased alone would bring it back as 1.
    if (list.WritesDefaults() || m_quality != 0) list.SetValue(kQualityKey, CVariant(m_quality));
    return true;
}

bool CTypeLayer::SetProperties(IClassProperty& list)
{
    if (!CVectorLayer::SetProperties(list)) return false;
    // Quality wins over AntiAliased. With neither present, the result is 0 when the list resets
    // missing values and 1 otherwise, so the current quality is not kept.
    int quality = m_quality;
    if (list.HasValue(kQualityKey)) {
        if (!GetPropInt(list, kQualityKey, quality)) return false;
    } else {
        int antialiased = 0;
        if (list.HasValue(kAntiAliasedKey)) {
            if (!GetPropInt(list, kAntiAliasedKey, antialiased)) return false;
            quality = antialiased != 0 ? 1 : 0;
        } else {
            quality = list.ResetsMissing() ? 0 : 1;
        }
    }
    m_quality = quality;
    if (const IClassProperty* fork = list.GetChild(kTextFork)) {
        // The three parts are read into locals and taken over together, so one damaged entry
        // leaves the present text in place.
        Kernel::CPtr<Prosel::CProsel> prosel;
        Kernel::CPtr<CTypeLayerLayout> layout(new CTypeLayerLayout(this));
        Kernel::CPtr<Prosel::CColumn> column;
        const bool read =
            ReadTextBlob(*fork, kProselKey, [&](CArchive& ar) { prosel = static_cast<Prosel::CProsel*>(ar.ReadOwnedObject(Prosel::CProsel::GetThisClass())); })
            && ReadTextBlob(*fork, kLayoutKey, [&](CArchive& ar) { layout->Prosel::CLayout::Serialize(ar); })
            && ReadTextBlob(*fork, kColumnKey, [&](CArchive& ar) { column = static_cast<Prosel::CColumn*>(ar.ReadOwnedObject(Prosel::CColumn::GetThisClass())); });
        if (read && prosel && column) {
            if (m_layout && m_column) m_layout->Remove(m_column.get());
            m_prosel = prosel;
            m_layout = layout;
            m_column = column;
            m_prosel->AddLayout(m_layout.get());
            if (const ILayerDocument* document = GetDocument(); document && document->GetTextRoot())
                document->GetTextRoot()->Append(m_prosel.get());
        }
    }
    if (m_column && m_layout) {
        m_column->SetFrame(this);
        m_layout->Insert(m_layout->begin(), m_column.get());
    }
    DiscardBitmap();
    // Checked last, so a false answer comes after the layer has taken the new values.
    return IsPlacedWithinStoredCoordinates();
}
