// The stored form of print layouts (".qzv" files, layout copies and print templates): the
// layout's settings gated by its schema, the image list, then the spreads with their pictures.
// Sources are found among the template's open documents by path, or opened through it.
#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/print/PrintLayoutDoc.h"

#include <cmath>
#include <system_error>

namespace {

// Lengths are accepted up to this size in either direction, 1440 x 1000 = 1,440,000 units, which
// leaves sums of several lengths well inside a 32-bit int.
constexpr int kMaxLength = 1440 * 1000; // a thousand inches
constexpr int kMaxCells = 1000;         // rows or columns of a contact sheet
constexpr int kMaxCount = 1000000;      // repeat count and skip
constexpr int kMaxFontHeight = 16384;
// Stored ahead of the font's raw bytes, so that a record of another structure size is refused
// before its bytes are taken as a LOGFONTW.
constexpr WORD kLogFontSize = sizeof(LOGFONTW);

[[noreturn]] void Damaged() { throw CArchiveException(CArchiveException::genericException); }

// Failure is a throw, which ends the whole nested read at once; code after a Require may rely on
// its condition.
void Require(bool condition)
{
    if (!condition) Damaged();
}

// NaN and infinity are refused first. Integer fields pass through here too: as a double even the
// lowest int has an absolute value, which int arithmetic cannot hold.
bool IsLength(double value) { return std::isfinite(value) && std::abs(value) <= kMaxLength; }
bool IsLengthRect(const CRect& r)
{
    return IsLength(r.left) && IsLength(r.top) && IsLength(r.right) && IsLength(r.bottom);
}

// The bytes in memory are the stored form, so changing the type of a member passed here changes
// the file format.
void SerializeRaw(CArchive& ar, void* data, UINT size)
{
    if (ar.IsStoring())
        ar.Write(data, size);
    else
        ar.ReadExact(data, size);
}

template <class T>
void SerializeValue(CArchive& ar, T& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

// A count, then each element as an object record of its class; reading replaces the elements.
template <class T>
void SerializeOwned(CArchive& ar, std::vector<std::unique_ptr<T>>& items)
{
    if (ar.IsStoring()) {
        ar << LONG(items.size());
        for (const auto& item : items) ar.WriteObject(item.get());
        return;
    }
    // Elements go before the count is read, so a throw further on leaves the vector empty or
    // partly filled; keeping the earlier contents is up to the caller.
    items.clear();
    LONG count = 0;
    ar >> count;
    // Tested before the cast below, which would turn -1 into an enormous unsigned count.
    Require(count >= 0);
    ar.EnsureAvailable(ULONGLONG(count), 2);
    for (LONG i = 0; i < count; ++i) {
        // The pointer is owned from the moment it is read, so a throw from a later element frees
        // this one as well.
        std::unique_ptr<T> item(static_cast<T*>(ar.ReadOwnedObject(T::GetThisClass())));
        Require(item != nullptr);
        items.push_back(std::move(item));
    }
}

// The layout whose Serialize runs this archive (it sets itself as the archive's document).
CPrintLayoutDoc* ArchiveLayout(CArchive& ar) { return static_cast<CPrintLayoutDoc*>(ar.m_pDocument); }

// The error_code overload answers false for a missing or unreachable path where the other overload
// would throw.
bool IsReadableFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

// An open document of the template with exactly this path; the last one or the first one.
CTavrinDoc* FindOpenDocument(CTavrinDocTemplate& docTemplate, const std::string& path, bool last)
{
    CTavrinDoc* found = nullptr;
    for (int i = 0; i < docTemplate.GetDocumentCount(); ++i) {
        CTavrinDoc* document = docTemplate.GetDocument(i);
        // Paths are compared as plain strings, so another spelling of the same file does not
        // match.
        if (document->GetPathName().string() != path) continue;
        found = document;
        // Without the break a later match replaces the earlier one, which is how the last document
        // is found.
        if (!last) break;
    }
    return found;
}

// Only regular files are opened, so a layout cannot make the reader wait on a device or pipe.
CTavrinDoc* OpenSourceFile(CTavrinDocTemplate& docTemplate, const std::string& path)
{
    return IsReadableFile(path) ? docTemplate.OpenDocumentFile(path) : nullptr;
}

// A missing document is stored as an empty path, and reading takes an empty path to mean that
// there is no source.
std::string SourcePath(const CTavrinDoc* document) { return document ? document->GetPathName().string() : ""; }

} // namespace

// One sequence of statements serves storing and loading in these Serialize methods, so their order
// is the order in the file.
void CLayoutSpread::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    SerializeOwned(ar, m_pictures);
}

void CImageResourceObject::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    SerializeRaw(ar, &m_crop, sizeof m_crop);
    std::string path = SourcePath(m_document);
    SerializeValue(ar, path);
    // Storing ends here. Loading goes on only with a path, to attach the document it names.
    if (ar.IsStoring() || path.empty()) return;
    CPrintLayoutDoc* layout = ArchiveLayout(ar);
    CTavrinDocTemplate* docTemplate = layout ? layout->GetDocTemplate() : nullptr;
    // The file must exist even when a document with its path is already open. Otherwise m_document
    // stays as it was, and SerializeImages drops an entry that has none.
    if (!docTemplate || !IsReadableFile(path)) return;
    m_document = FindOpenDocument(*docTemplate, path, false);
    if (m_document) return;
    m_document = OpenSourceFile(*docTemplate, path);
    // The owner is recorded only for a document opened here, not for one found already open.
    if (m_document) m_owner = docTemplate;
}

void CLayoutPicture::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    // A record with a newer schema than this code knows is refused, since its fields could not be
    // told apart.
    Require(schema >= 0 && schema <= kSchema);
    OCFF::Serialize(ar, m_imageBounds);
    OCFF::Serialize(ar, m_frame);
    OCFF::Serialize(ar, m_showOutline);
    if (schema >= 11) {
        m_transform.Serialize(ar);
        m_scale.Serialize(ar);
    } else {
        // Before schema 11 the matrix is stored row by row, with the two translations as doubles
        // among floats. The constructor below takes the translations last, so the orders differ.
        float m11 = 1, m12 = 0, m21 = 0, m22 = 1, sx = 1, sy = 1;
        double m13 = 0, m23 = 0;
        ar >> m11 >> m12 >> m13 >> m21 >> m22 >> m23 >> sx >> sy;
        m_transform = O2DLtGeneral(m11, m12, m21, m22, m13, m23);
        m_scale = O2DLtScale(sx, sy);
    }
    const CPrintLayoutDoc* layout = ArchiveLayout(ar);
    // With image storing off the path is written empty, which keeps the record's shape. When
    // reading, this value is just overwritten.
    std::string path = layout && !layout->m_storeImages ? std::string() : SourcePath(m_source);
    OCFF::Serialize(ar, path);
    if (ar.IsStoring()) return;

    // All twelve matrix entries must be finite and bounded before the picture is used; the check
    // waits until the record has been read whole.
    for (const O2DLtGeneral* t : {&m_transform, &m_scale})
        for (double v : {t->GetM11(), t->GetM12(), t->GetM21(), t->GetM22(), t->GetM13(), t->GetM23()})
            Require(IsLength(v));
    Require(IsLengthRect(m_imageBounds) && IsLengthRect(m_frame));
    // Cleared before the early return below, so a picture read without a path does not keep an
    // earlier source or its bitmap.
    m_source = nullptr;
    DropBitmap();
    CTavrinDocTemplate* docTemplate = layout ? layout->GetDocTemplate() : nullptr;
    if (path.empty() || !docTemplate) return;
    // Here open documents are searched before the disk is looked at, and the last match wins; the
    // image list does both the other way round.
    m_source = FindOpenDocument(*docTemplate, path, true);
    if (!m_source) m_source = OpenSourceFile(*docTemplate, path);
    // The crop is not in the picture's record, so it starts again as the source's whole canvas.
    if (m_source) m_crop = m_source->GetCanvasRect();
}

void CPrintLayoutDoc::Serialize(CArchive& ar)
{
    // Must come before any nested object is read or written: pictures and images reach the
    // template and m_storeImages through this pointer.
    ar.m_pDocument = this;
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    Require(schema >= 0 && schema <= kSchema);
    if (schema >= 11) OCFF::Serialize(ar, m_name);
    BYTE kind = BYTE(m_layoutKind);
    SerializeValue(ar, kind);
    m_layoutKind = kind;
    OCFF::Serialize(ar, m_pageSize);
    if (schema >= 12) {
        unsigned long mode = m_mode;
        OCFF::Serialize(ar, mode);
        m_mode = DWORD(mode);
        SerializeSettings(ar, schema);
        if (schema >= 13) SerializeImages(ar);
    } else {
        // Layouts before schema 12 hold neither mode nor settings. The kind byte was still read
        // above to keep the archive in step, and is replaced here.
        m_layoutKind = 2;
        m_mode = PrintLayout;
    }
    // The spreads come last in every schema, after the image list where there is one.
    SerializeOwned(ar, m_spreads);
    if (ar.IsLoading()) {
        // A page size of zero passes; negative or oversized ones do not.
        Require(m_pageSize.cx >= 0 && m_pageSize.cy >= 0 && IsLength(m_pageSize.cx) && IsLength(m_pageSize.cy));
        Require(m_mode <= SingleImage);
    }
}

void CPrintLayoutDoc::SerializeSettings(CArchive& ar, int schema)
{
    SerializeRaw(ar, &m_margins, sizeof m_margins);
    // The arrays of pointers fix the stored order of the fields, so reordering or inserting an
    // entry breaks existing files.
    for (int* value : {&m_rows, &m_columns, &m_cellWidth, &m_cellHeight}) SerializeValue(ar, *value);
    SerializeValue(ar, m_gapX);
    SerializeValue(ar, m_gapY);
    for (int* value : {&m_distribution, &m_repeatCount, &m_skip}) SerializeValue(ar, *value);
    for (bool* flag : {&m_reserved, &m_showCells, &m_showMargins, &m_fillCells, &m_rotateForBestFit,
                       &m_cropMarksPerImage, &m_centreImage, &m_maintainAspectRatio})
        SerializeValue(ar, *flag);
    if (schema >= 14) {
        SerializeValue(ar, m_placement);
        SerializeRaw(ar, &m_singleImageSize, sizeof m_singleImageSize);
        SerializeRaw(ar, &m_singleImagePosition, sizeof m_singleImagePosition);
    } else {
        // Before schema 14 there is no placement: the image gets a custom size of 1440 by 1440,
        // one inch square, at the origin.
        m_placement = CustomSize;
        m_singleImageSize = CSize(1440, 1440);
        m_singleImagePosition = CPoint(0, 0);
    }
    SerializeValue(ar, m_border);
    SerializeValue(ar, m_borderWidth);
    SerializeValue(ar, m_borderColour);
    SerializeValue(ar, m_label);
    SerializeValue(ar, m_labelColour);
    WORD fontSize = kLogFontSize;
    SerializeValue(ar, fontSize);
    // When storing this holds by itself; when loading it guards the fixed-size read that follows.
    Require(fontSize == kLogFontSize);
    SerializeRaw(ar, &m_labelFont, kLogFontSize);
    m_labelFormat.Serialize(ar);
    if (ar.IsStoring()) return;

    // Checked once everything is read. At least one row and column keeps the grid from being
    // empty, and 1000 x 1000 cells still count comfortably in an int.
    Require(m_rows >= 1 && m_rows <= kMaxCells && m_columns >= 1 && m_columns <= kMaxCells);
    Require(IsLengthRect(m_margins) && IsLength(m_cellWidth) && IsLength(m_cellHeight) && IsLength(m_gapX) &&
            IsLength(m_gapY) && IsLength(m_borderWidth));
    Require(m_distribution >= OneImagePerPage && m_distribution <= RepeatEachImage);
    Require(m_repeatCount >= 1 && m_repeatCount <= kMaxCount && m_skip >= 0 && m_skip <= kMaxCount);
    Require(m_placement >= ImagePrintSize && m_placement <= CustomSize);
    Require(IsLength(m_singleImageSize.cx) && IsLength(m_singleImageSize.cy) && IsLength(m_singleImagePosition.x) &&
            IsLength(m_singleImagePosition.y));
    // The absolute value is tested because a LOGFONT height is negative when it gives the
    // character height rather than the cell height.
    Require(std::abs(m_labelFont.lfHeight) <= kMaxFontHeight);
}

void CPrintLayoutDoc::SerializeImages(CArchive& ar)
{
    bool listed = m_storeImages;
    // A false flag means no list follows. The flag read steers this method only and does not
    // change m_storeImages.
    SerializeValue(ar, listed);
    if (!listed) return;
    SerializeOwned(ar, m_images);
    if (ar.IsStoring()) return;
    // Entries whose source was not found are dropped, walking backwards so that erasing moves only
    // those already visited: removing index 2 of 4 shifts index 3, which has been checked.
    for (size_t i = m_images.size(); i-- > 0;)
        if (!m_images[i]->GetDocument()) m_images.erase(m_images.begin() + std::ptrdiff_t(i));
}
