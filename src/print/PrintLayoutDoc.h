#pragma once
// CPrintLayoutDoc: what goes on the printed pages and how. Page size and margins, one of three
// layout modes with their settings, the source images (open editor documents) and a first
// page ("spread") of freely placed pictures. All geometry is in 1440ths of an inch.
//
// Modes: 0 print layout (the first spread's pictures where the user put them, one page),
// 1 contact sheet (a grid of cells filled by a distribution), 2 single image (one page each,
// placed by the single-image placement).
#include "platform/afx/Document.h"
#include "src/print/LayoutPicture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CTavrinDoc;
class CTavrinDocTemplate;

// One page of freely placed pictures; owns them.
class CLayoutSpread : public CObject {
    DECLARE_SERIAL(CLayoutSpread)
public:
    static constexpr int kSchema = 10;

    int GetCount() const { return int(m_pictures.size()); }
    // An index outside the spread throws the framework's invalid-argument exception.
    CLayoutPicture* GetAt(int index) const;
    CLayoutPicture* Add(std::unique_ptr<CLayoutPicture> picture);
    void InsertAt(int index, std::unique_ptr<CLayoutPicture> picture);
    // Takes the first entry equal to the picture out without deleting it; a picture that is
    // not in the spread throws the invalid-argument exception.
    std::unique_ptr<CLayoutPicture> RemovePicture(CLayoutPicture* picture);
    int Find(const CLayoutPicture* picture) const;

    void Serialize(CArchive& ar) override;

private:
    std::vector<std::unique_ptr<CLayoutPicture>> m_pictures;
};

// One source image of a layout: an editor document, the part of it used and the picture made
// for it. An owned document was opened by the layout and is closed with this object.
class CImageResourceObject : public CObject {
    DECLARE_SERIAL(CImageResourceObject)
public:
    static constexpr int kSchema = 10;

    CImageResourceObject() = default;
    CImageResourceObject(CTavrinDoc* document, CTavrinDocTemplate* owner);
    ~CImageResourceObject() override;
    CImageResourceObject(const CImageResourceObject&) = delete;
    CImageResourceObject& operator=(const CImageResourceObject&) = delete;

    CTavrinDoc* GetDocument() const { return m_document; }
    bool IsOwned() const { return m_owner != nullptr; }
    const CRect& GetCropRect() const { return m_crop; }
    void SetCropRect(const CRect& crop);
    // The picture of this image, made on first request with the crop and no outline.
    CLayoutPicture* GetPicture();

    void Serialize(CArchive& ar) override;

private:
    std::unique_ptr<CLayoutPicture> m_picture;
    CTavrinDoc* m_document = nullptr;
    CTavrinDocTemplate* m_owner = nullptr; // closes the document when set
    CRect m_crop;
};

// What a layout file stores of a layout's settings besides its name and kind; a file read
// into a layout starts from these defaults.
struct PrintLayoutSettings {
    enum Mode : DWORD { PrintLayout = 0, ContactSheet = 1, SingleImage = 2 };
    enum Distribution { OneImagePerPage = 0, OneImagePerCell = 1, RepeatEachImage = 2 };
    enum Placement { ImagePrintSize = 0, FitPage = 1, CustomSize = 2 };

    CRect m_margins{720, 720, 720, 720};
    DWORD m_mode = SingleImage;
    int m_rows = 4;
    int m_columns = 3;
    int m_cellWidth = 2880;
    int m_cellHeight = 2880;
    double m_gapX = 360.0;
    double m_gapY = 360.0;
    int m_distribution = OneImagePerCell;
    int m_repeatCount = 1;
    int m_skip = 0;
    bool m_reserved = false;
    bool m_showCells = true;
    bool m_showMargins = false;
    bool m_fillCells = false;
    bool m_rotateForBestFit = false;
    bool m_cropMarksPerImage = false;
    bool m_centreImage = true;
    bool m_maintainAspectRatio = true;
    int m_placement = FitPage;
    CSize m_singleImageSize{1440, 1440};
    CPoint m_singleImagePosition;
    bool m_border = false;
    int m_borderWidth = 90;
    COLORREF m_borderColour = 0;
    bool m_label = false;
    LOGFONTW m_labelFont = DefaultLabelFont();
    COLORREF m_labelColour = 0;
    CBatchConvertFileNameFormat m_labelFormat = DefaultLabelFormat();
};

class CPrintLayoutDoc : public CDocument, public PrintLayoutSettings {
    DECLARE_SERIAL(CPrintLayoutDoc)
public:
    static constexpr int kSchema = 14;

    // View hints (NotifyViews); 1 and 5 mark the layout modified.
    enum Hint : LPARAM {
        HintSettings = 1, HintOpened = 3, HintPictureChanging = 4, HintPictureChanged = 5, HintImagesAdded = 6,
        HintImageRemoved = 7, HintPage = 8, HintCrop = 9, HintUnits = 10, HintViewOptions = 11, HintPrinter = 12
    };

    CPrintLayoutDoc();
    ~CPrintLayoutDoc() override;

    // The layout the print studio starts with: the printer's paper (the grid fitted to it) and
    // unprintable margins, one empty spread, kind 1, and every document the template holds as
    // an image unless the studio was given files of its own.
    static std::unique_ptr<CPrintLayoutDoc> CreateForPrinter(CSize paper, const CRect& unprintable,
                                                             CTavrinDocTemplate* docTemplate, bool addOpenDocuments);

    // Where the sources of read layouts are looked for and opened; none: sources stay empty.
    void SetDocTemplate(CTavrinDocTemplate* docTemplate) { m_docTemplate = docTemplate; }
    CTavrinDocTemplate* GetDocTemplate() const { return m_docTemplate; }

    void NotifyViews(LPARAM hint, CObject* object = nullptr);

    int GetPageCount() const;
    int GetCellCount() const;
    CRect GetCellRect(int index) const;
    CRect GetMarginRect() const;
    CRect GetPrintableRect() const;
    CLayoutPicture* GetCellPicture(int page, int cell);
    // The image shown in a contact-sheet cell, or -1.
    int GetCellImageIndex(int page, int cell) const;

    CSize GetPageSize() const { return m_pageSize; }
    // Stores the page size and re-fits the contact-sheet grid inside the margins.
    void SetPageSize(CSize size);
    void SetDistribution(int distribution);

    int GetImageCount() const { return int(m_images.size()); }
    CImageResourceObject* GetImage(int index) const;
    CLayoutPicture* GetImagePicture(int index);
    int FindImage(const CImageResourceObject* image) const;
    // Appends an image of an open document; owned ones are closed through the template.
    CImageResourceObject* AddImage(CTavrinDoc* document, bool owned);
    void RemoveImage(CImageResourceObject* image);

    int GetSpreadCount() const { return int(m_spreads.size()); }
    CLayoutSpread* GetSpread(int index) const;
    CLayoutSpread* AddSpread();

    // This layout's settings and spreads become the source's; this layout keeps its images.
    // The source is stored with its image list off (which it keeps) and read back into this
    // one; false, and nothing changes, when that form does not read.
    bool CopyLayoutFrom(CPrintLayoutDoc& source);
    // Drops spreads and images.
    void DeleteContents();

    void Serialize(CArchive& ar) override;
    // The stored form as bytes, and reading it back (archive exceptions propagate).
    std::vector<BYTE> StoreToBytes();
    void LoadFromBytes(std::vector<BYTE> bytes);

    // Public, as the option pages and tools edit them directly.
    std::string m_name;
    int m_layoutKind = 2;
    CRect m_printableMargins;
    bool m_storeImages = true;
    int m_currentPage = 0;

private:
    CRect GetPlacementRect(int page) const;
    void SerializeSettings(CArchive& ar, int schema);
    void SerializeImages(CArchive& ar);

    CSize m_pageSize{100, 100};
    std::vector<std::unique_ptr<CLayoutSpread>> m_spreads;
    std::vector<std::unique_ptr<CImageResourceObject>> m_images;
    CTavrinDocTemplate* m_docTemplate = nullptr;
};
