#pragma once
// CPrintStudioDlg: the "Print Studio" window around a print layout. The layout view pages
// through the layout and prints it through the print sheet; images are added from files and
// layouts are opened and saved as ".qzv" files, images cropped, and templates saved and applied. Close keeps the window's placement. The dialog
// owns neither the layout nor the print settings.
#include "platform/win/Geometry.h"

#include <QDialog>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class CDocumentGalleryWnd;
class CPrintOptionsListCtrl;
class CPrintOptionsListCtrlItemDlg;
class CPrintTemplateItem;
class CPrintTemplatePanel;
enum class OptionPage;
class CSingleImagePrintPrepressPage;
class CSingleImagePrintSeparationsDlg;
class CImageResourceObject;
class CKPrintInfo;
class CPrintLayoutDoc;
class CPrintLayoutView;
class CTavrinDoc;
class CTavrinDocTemplate;
class QPushButton;

class CPrintStudioDlg : public QDialog {
public:
    CPrintStudioDlg(CPrintLayoutDoc& layout, CKPrintInfo& settings, QWidget* parent = nullptr);

    CPrintLayoutView& GetView() const { return *m_view; }
    CDocumentGalleryWnd& GetStrip() const { return *m_strip; }
    CPrintOptionsListCtrl& GetOptions() const { return *m_options; }
    // The pages every mode shows.
    CSingleImagePrintSeparationsDlg& GetSeparationsPage() const;
    CSingleImagePrintPrepressPage& GetPrepressPage() const;
    CPrintTemplatePanel& GetTemplates() const { return *m_templates; }
    // Switches between print layout, contact sheet and single image; leaving print-layout mode
    // empties the first spread.
    void SetLayoutMode(unsigned mode);
    // Opens each file through the layout's template and adds it to the layout's images, which
    // close it when they go; a file already among them, or one that does not open, is skipped.
    // The last file's path is kept as the folder to add images from.
    void AddImageFiles(const std::vector<std::filesystem::path>& files);
    // The strip selects the document's image, whose page single images then show.
    void SelectDocument(const CTavrinDoc* document);

    // Close keeps the window's placement for the next studio.
    void reject() override;

private:
    // The layout's views hear the hint, and through the view the strip and the options list.
    void Notify(long hint);
    void OnLayoutUpdate(long hint);
    // The options list's page of the kind.
    CPrintOptionsListCtrlItemDlg* MakePage(OptionPage page);
    void OnAddImages();
    // Removes the strip's selected image from the layout and from the free layout's pictures.
    void OnRemoveImage();
    // Every picture of the free layout takes the strip's selected image with the layout's fill
    // and rotation settings.
    void OnFillCells();
    // The view point under a screen point when it lies on the free layout's first page.
    std::optional<CPoint> FirstPagePoint(QPoint global) const;
    // The free layout's picture under the point takes the image.
    void OnDrop(QPoint global, CImageResourceObject& image);
    // On single images the page of the strip's selected image shows.
    void OnStripSelection();
    // Crops the strip's selected image for the cell it is shown in; the free layout's pictures
    // of it take the crop too.
    void OnCropImage();
    // The layout takes the template's settings and cells, keeping its page, printable margins
    // and images; a template that does not read leaves it as it was and says so.
    void OnApplyTemplate(CPrintTemplateItem& item);
    void OnOpenLayout();
    void OnSaveLayout();
    void UpdateButtons();

    CPrintLayoutDoc& m_layout;
    CKPrintInfo& m_settings;
    CPrintLayoutView* m_view;
    CDocumentGalleryWnd* m_strip;
    CPrintOptionsListCtrl* m_options;
    CPrintTemplatePanel* m_templates;
    QPushButton* m_removeImage;
    QPushButton* m_cropImage;
    QPushButton* m_print;
};

// File > Print: a layout of the current printer's paper (without a printer, the locale's
// paper, for printing to a file) holding the open documents, the active one shown, or the
// files when some are given, shown in the studio until the user closes it.
void RunPrintStudio(QWidget* parent, CTavrinDocTemplate* docTemplate, const std::vector<std::filesystem::path>& files,
                    const CTavrinDoc* active);
