/*
 * Holds a print layout in memory and answers where each picture goes on which page. The mode
 * decides how pages and cells are counted and placed: a contact sheet computes them from grid and
 * distribution, a print layout reads the first spread, and a single image uses its placement.
 * Images wrap editor documents and make their pictures on demand, while spreads own pictures of
 * their own. Copying a layout goes through the archive form, the same Serialize that files use.
 */
#include "src/print/PrintLayoutDoc.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Exceptions.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/print/LayoutGeometry.h"

#include <algorithm>
#include <cmath>

// The schema numbers here repeat the kSchema constants of the classes, so the two change together.
IMPLEMENT_SERIAL(CLayoutSpread, CObject, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CImageResourceObject, CObject, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CPrintLayoutDoc, CDocument, VERSIONABLE_SCHEMA | 14)

CLayoutPicture* CLayoutSpread::GetAt(int index) const
{
    if (index < 0 || index >= GetCount()) throw CInvalidArgException();
    return m_pictures[size_t(index)].get();
}

CLayoutPicture* CLayoutSpread::Add(std::unique_ptr<CLayoutPicture> picture)
{
    m_pictures.push_back(std::move(picture));
    return m_pictures.back().get();
}

void CLayoutSpread::InsertAt(int index, std::unique_ptr<CLayoutPicture> picture)
{
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > GetCount()) throw CInvalidArgException();
    m_pictures.insert(m_pictures.begin() + index, std::move(picture));
}

std::unique_ptr<CLayoutPicture> CLayoutSpread::RemovePicture(CLayoutPicture* picture)
{
    const int index = Find(picture);
    if (index < 0) throw CInvalidArgException();
    // The pointer is moved out first, so the erase destroys only an empty entry and the picture
    // lives on with the caller.
    std::unique_ptr<CLayoutPicture> taken = std::move(m_pictures[size_t(index)]);
    m_pictures.erase(m_pictures.begin() + index);
    return taken;
}

int CLayoutSpread::Find(const CLayoutPicture* picture) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_pictures[size_t(i)].get() == picture) return i;
    return -1;
}

CImageResourceObject::CImageResourceObject(CTavrinDoc* document, CTavrinDocTemplate* owner)
    : m_document(document), m_owner(owner), m_crop(document ? document->GetCanvasRect() : CRect())
{
}

CImageResourceObject::~CImageResourceObject()
{
    // The picture was made on the document, so it goes before the document may be closed. Left to
    // member destruction, it would outlive the close.
    m_picture.reset();
    if (m_owner && m_document) m_owner->CloseDocument(m_document);
}

void CImageResourceObject::SetCropRect(const CRect& crop)
{
    // The crop is kept even while there is no picture yet; GetPicture applies it when it makes
    // one.
    m_crop = crop;
    if (m_picture) m_picture->SetCropRect(crop);
}

CLayoutPicture* CImageResourceObject::GetPicture()
{
    if (!m_picture) {
        m_picture = std::make_unique<CLayoutPicture>(m_document);
        m_picture->SetCropRect(m_crop);
        m_picture->SetShowOutline(false);
    }
    return m_picture.get();
}

CPrintLayoutDoc::CPrintLayoutDoc() = default;

// Members are destroyed in reverse order of declaration, which would drop the images before the
// spreads. DeleteContents drops the spreads first, while documents owned by the images are still
// open.
CPrintLayoutDoc::~CPrintLayoutDoc() { DeleteContents(); }

std::unique_ptr<CPrintLayoutDoc> CPrintLayoutDoc::CreateForPrinter(CSize paper, const CRect& unprintable,
                                                                   CTavrinDocTemplate* docTemplate, bool addOpenDocuments)
{
    auto layout = std::make_unique<CPrintLayoutDoc>();
    layout->SetDocTemplate(docTemplate);
    // The grid is fitted here with the default margins, rows and columns.
    layout->SetPageSize(paper);
    layout->m_printableMargins = unprintable;
    layout->AddSpread();
    layout->m_layoutKind = 1;
    if (addOpenDocuments && docTemplate)
        for (int i = 0; i < docTemplate->GetDocumentCount(); ++i) layout->AddImage(docTemplate->GetDocument(i), false);
    return layout;
}

void CPrintLayoutDoc::DeleteContents()
{
    m_spreads.clear();
    while (!m_images.empty()) m_images.pop_back();
}

void CPrintLayoutDoc::NotifyViews(LPARAM hint, CObject* object)
{
    // The flag is set before the views are told, so a view that reads it during the update sees
    // the new state.
    if (hint == HintSettings || hint == HintPictureChanged) SetModifiedFlag(true);
    UpdateAllViews(nullptr, hint, object);
}

// The answer is at least 1, even without images. For example, 7 images repeated 3 times after 2
// skipped cells need 23 cells, which on a 4 by 3 grid is 2 pages. The arithmetic is in double, so
// large counts do not overflow an int.
int CPrintLayoutDoc::GetPageCount() const
{
    const int images = GetImageCount();
    switch (m_mode) {
    case ContactSheet:
        if (m_distribution == OneImagePerCell || m_distribution == RepeatEachImage) {
            double cells = images;
            if (m_distribution == RepeatEachImage) cells = cells * m_repeatCount + m_skip;
            const double perPage = double(m_rows) * m_columns;
            return perPage > 0 ? std::max(1, int(std::ceil(cells / perPage))) : 1;
        }
        return std::max(1, images);
    case SingleImage:
        return std::max(1, images);
    default:
        return 1;
    }
}

int CPrintLayoutDoc::GetCellCount() const
{
    switch (m_mode) {
    case ContactSheet:
        return m_rows * m_columns;
    case PrintLayout:
        return m_spreads.empty() ? 0 : m_spreads.front()->GetCount();
    default:
        return 0;
    }
}

CRect CPrintLayoutDoc::GetCellRect(int index) const
{
    if (m_mode == ContactSheet) {
        // Guards the division and remainder by the column count below.
        if (m_columns < 1) return CRect();
        const int row = index / m_columns;
        // A single column or row is centred between the margins and ignores the gap. Otherwise
        // cells step by size plus gap: with the defaults, cell 4 is row 1, column 1, and its left
        // is 720 + 2880 + 360 = 3960.
        const LONG left = m_columns == 1
                              ? m_margins.left + (m_pageSize.cx - m_margins.right - m_margins.left - m_cellWidth) / 2
                              : m_margins.left + (index % m_columns) * (m_cellWidth + int(m_gapX));
        const LONG top = m_rows == 1
                             ? m_margins.top + (m_pageSize.cy - m_margins.bottom - m_margins.top - m_cellHeight) / 2
                             : m_margins.top + row * (int(m_gapY) + m_cellHeight);
        return CRect(left, top, left + m_cellWidth, top + m_cellHeight);
    }
    if (m_mode == PrintLayout) {
        if (m_spreads.empty() || index < 0 || index >= m_spreads.front()->GetCount()) return CRect();
        return m_spreads.front()->GetAt(index)->GetPageFrame();
    }
    // In single image mode the index is a page number, as each image has its own page.
    return GetPlacementRect(index);
}

CRect CPrintLayoutDoc::GetPlacementRect(int page) const
{
    const auto centred = [this](CSize size) {
        // An image larger than the page gets a negative corner and overhangs both edges equally.
        const LONG left = (m_pageSize.cx - size.cx) / 2, top = (m_pageSize.cy - size.cy) / 2;
        return CRect(left, top, left + size.cx, top + size.cy);
    };
    switch (m_placement) {
    case ImagePrintSize:
        // A page without an image gets the whole sheet.
        if (page < 0 || page >= GetImageCount()) return CRect(0, 0, m_pageSize.cx, m_pageSize.cy);
        return centred(CLayoutPicture(m_images[size_t(page)]->GetDocument()).GetPrintSize());
    case FitPage:
        return GetPrintableRect();
    default:
        if (m_centreImage) return centred(m_singleImageSize);
        return CRect(m_singleImagePosition, m_singleImageSize);
    }
}

CRect CPrintLayoutDoc::GetMarginRect() const
{
    return CRect(m_margins.left, m_margins.top, m_pageSize.cx - m_margins.right, m_pageSize.cy - m_margins.bottom);
}

CRect CPrintLayoutDoc::GetPrintableRect() const
{
    // These are the printer's unprintable edges, separate from the layout margins that
    // GetMarginRect uses.
    return CRect(m_printableMargins.left, m_printableMargins.top, m_pageSize.cx - m_printableMargins.right,
                 m_pageSize.cy - m_printableMargins.bottom);
}

// Cells are numbered on across pages, in 64 bits so that page times cells does not overflow. With
// 2 skipped cells and 3 repeats, cells 0 and 1 are empty, 2 to 4 show image 0 and 5 to 7 image 1.
// This must match the count in GetPageCount, or images would fall off the last page.
int CPrintLayoutDoc::GetCellImageIndex(int page, int cell) const
{
    const std::int64_t perPage = std::int64_t(m_rows) * m_columns;
    std::int64_t index = -1;
    switch (m_distribution) {
    case OneImagePerPage:
        index = page;
        break;
    case OneImagePerCell:
        index = page * perPage + cell;
        break;
    case RepeatEachImage: {
        const std::int64_t k = page * perPage + cell;
        // The repeat count is tested before it is used as the divisor.
        index = k < m_skip || m_repeatCount < 1 ? -1 : (k - m_skip) / m_repeatCount;
        break;
    }
    default:
        break;
    }
    return index >= 0 && index < GetImageCount() ? int(index) : -1;
}

CLayoutPicture* CPrintLayoutDoc::GetCellPicture(int page, int cell)
{
    if (m_mode != ContactSheet) return nullptr;
    const int index = GetCellImageIndex(page, cell);
    // Cells that show the same image share one picture object, so a change made through one cell
    // shows in all of them.
    return index < 0 ? nullptr : GetImagePicture(index);
}

namespace {

// One axis of the contact-sheet grid fitted into the length between the margins.
void FitGridAxis(int count, int available, int& cell, double& gap)
{
    // Cells only keep their size or shrink here, so a layout fitted to small paper does not get
    // its larger cells back on large paper.
    if (count <= 1) {
        cell = std::min(cell, available);
        gap = double(int(gap));
    } else if (std::int64_t(count) * cell < available) {
        // Three cells of 2880 in 10800 leave 2160, shared by two gaps of 1080. The division is
        // whole, so a small remainder can stay at the end.
        gap = double((available - count * cell) / (count - 1));
    } else {
        // Six cells of 2880 do not fit in 10800, so each becomes 1800 and they touch.
        cell = available / count;
        gap = 0;
    }
}

} // namespace

void CPrintLayoutDoc::SetPageSize(CSize size)
{
    // The fit reads margins, rows and columns as they are now; a later direct change to those
    // fields has no effect on the fit until this is called again.
    m_pageSize = size;
    FitGridAxis(m_columns, size.cx - m_margins.left - m_margins.right, m_cellWidth, m_gapX);
    FitGridAxis(m_rows, size.cy - m_margins.top - m_margins.bottom, m_cellHeight, m_gapY);
}

void CPrintLayoutDoc::SetDistribution(int distribution)
{
    m_distribution = distribution;
    // One image per cell can need far fewer pages than one per page, so the current page goes back
    // to the first.
    if (distribution == OneImagePerCell) m_currentPage = 0;
}

CImageResourceObject* CPrintLayoutDoc::GetImage(int index) const
{
    return index >= 0 && index < GetImageCount() ? m_images[size_t(index)].get() : nullptr;
}

CLayoutPicture* CPrintLayoutDoc::GetImagePicture(int index)
{
    CImageResourceObject* image = GetImage(index);
    return image ? image->GetPicture() : nullptr;
}

int CPrintLayoutDoc::FindImage(const CImageResourceObject* image) const
{
    for (int i = GetImageCount() - 1; i >= 0; --i)
        if (m_images[size_t(i)].get() == image) return i;
    return -1;
}

CImageResourceObject* CPrintLayoutDoc::AddImage(CTavrinDoc* document, bool owned)
{
    // Ownership is expressed by the template pointer, so an image counts as owned only if
    // SetDocTemplate was called beforehand.
    m_images.push_back(std::make_unique<CImageResourceObject>(document, owned ? m_docTemplate : nullptr));
    return m_images.back().get();
}

void CPrintLayoutDoc::RemoveImage(CImageResourceObject* image)
{
    const int index = FindImage(image);
    // Erasing deletes the object and closes an owned document, so the caller's pointer is dead
    // afterwards. An image not in the list is ignored.
    if (index >= 0) m_images.erase(m_images.begin() + index);
}

CLayoutSpread* CPrintLayoutDoc::GetSpread(int index) const
{
    if (index < 0 || index >= GetSpreadCount()) throw CInvalidArgException();
    return m_spreads[size_t(index)].get();
}

CLayoutSpread* CPrintLayoutDoc::AddSpread()
{
    m_spreads.push_back(std::make_unique<CLayoutSpread>());
    // The vector holds pointers, so this one stays valid when further spreads are added.
    return m_spreads.back().get();
}

bool CPrintLayoutDoc::CopyLayoutFrom(CPrintLayoutDoc& source)
{
    source.m_storeImages = false;
    const std::vector<BYTE> bytes = source.StoreToBytes();
    try {
        CPrintLayoutDoc trial; // a form that does not read leaves this layout as it was
        // LoadFromBytes takes its bytes by value, so this trial uses a copy and the real read
        // below still has them.
        trial.LoadFromBytes(bytes);
    } catch (const CException&) {
        return false;
    }
    // The images stay: the stored form lists none.
    m_spreads.clear();
    // Only the settings base is reset; the name, template, images and page size lie outside it.
    static_cast<PrintLayoutSettings&>(*this) = PrintLayoutSettings();
    LoadFromBytes(bytes);
    return true;
}

std::vector<BYTE> CPrintLayoutDoc::StoreToBytes()
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    Serialize(ar);
    return file.Detach();
}

// Reads onto the layout as it stands, so a caller that wants a clean start clears spreads and
// settings first, as CopyLayoutFrom does.
void CPrintLayoutDoc::LoadFromBytes(std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    Serialize(ar);
}
