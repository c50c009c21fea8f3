/*
 * Builds the studio window around one layout and keeps the page view, the image strip, the options
 * list and the buttons in step with it. A handler changes the layout first and then calls Notify;
 * the hint goes to the layout's views, and the page view hands it back through onLayoutUpdate to
 * the options list and the strip. The strip and the template panel report what the user does
 * through callbacks set in the constructor. RunPrintStudio creates the layout, the print settings
 * and the window, applies the paper before files are added, and restores the program's unit
 * settings at the end.
 */
#include "src/dialogs/printstudio/PrintStudioDlg.h"

#include "platform/common/OCMessage.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/print/SystemPrinters.h"
#include "src/dialogs/printstudio/ContactSheetLayoutPage.h"
#include "src/dialogs/printstudio/CropImageDlg.h"
#include "src/dialogs/printstudio/DocumentGalleryWnd.h"
#include "src/dialogs/printstudio/FreeLayoutPage.h"
#include "src/dialogs/printstudio/GeneralPage.h"
#include "src/dialogs/printstudio/ImageOptionsPage.h"
#include "src/dialogs/printstudio/PrepressPage.h"
#include "src/dialogs/printstudio/PrintMarginsPage.h"
#include "src/dialogs/printstudio/PrintOptionsList.h"
#include "src/dialogs/printstudio/PrintTemplatePanel.h"
#include "src/dialogs/printstudio/SeparationsPage.h"
#include "src/dialogs/printstudio/SingleImageLayoutPage.h"
#include "src/dialogs/printstudio/ViewOptionsPage.h"
#include "src/dialogs/printstudio/WindowGeometryValue.h"
#include "src/print/templates/PrintTemplateItem.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/print/KPrintInfo.h"
#include "src/print/LayoutPicture.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/print/PrintLayoutFile.h"
#include "src/settings/Preferences.h"
#include "src/util/registry/RegistryAccess.h"
#include "src/util/units/UnitTable.h"
#include "src/view/printlayout/PrintLayoutView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const char* const kLayoutFilter = "Print Layout (*.qzv)";
// The help topics of the modes, by mode; asked for as a context.
constexpr DWORD_PTR kModeHelpTopics[] = {159, 160, 42};
constexpr UINT kHelpContext = 1;
// The constructor restores the placement and reject saves it under this one name, so both must
// keep using it.
const char* const kPlacementName = "PrintStudio";
constexpr int kOptionsWidth = 350;

} // namespace

// Members are initialised in the order the class declares them, so the view exists before the
// options list, whose MakePage callback hands the view to several pages. The dialog keeps
// references to the layout and the settings, and both must outlive it.
CPrintStudioDlg::CPrintStudioDlg(CPrintLayoutDoc& layout, CKPrintInfo& settings, QWidget* parent)
    : QDialog(parent), m_layout(layout), m_settings(settings), m_view(new CPrintLayoutView(&settings)),
      m_strip(new CDocumentGalleryWnd), m_options(new CPrintOptionsListCtrl([this](OptionPage page) { return MakePage(page); })),
      m_templates(new CPrintTemplatePanel(layout)), m_removeImage(new QPushButton("Remove Image")),
      m_cropImage(new QPushButton("Crop Image...")), m_print(new QPushButton("Print..."))
{
    setWindowTitle("Print Studio");
    setMinimumSize(750, 500);
    resize(1000, 640);
    m_options->setFixedWidth(kOptionsWidth);

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_options);
    middle->addWidget(m_view, 1);
    m_templates->setFixedWidth(200);
    middle->addWidget(m_templates);

    auto* addImages = new QPushButton("Add Images...");
    auto* openLayout = new QPushButton("Open Layout...");
    auto* saveLayout = new QPushButton("Save Layout...");
    auto* help = new QPushButton("Help");
    auto* close = new QPushButton("Close");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addImages);
    buttons->addWidget(m_removeImage);
    buttons->addWidget(m_cropImage);
    buttons->addWidget(openLayout);
    buttons->addWidget(saveLayout);
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(m_print);
    buttons->addWidget(close);

    auto* strip = new QScrollArea;
    strip->setWidget(m_strip);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The horizontal scroll bar is permanently on, so its height is added to that of one strip
    // item; without it the bar would cover the lower part of the images.
    strip->setFixedHeight(CDocumentGalleryWnd::kItemSize + strip->horizontalScrollBar()->sizeHint().height() + 4);

    auto* column = new QVBoxLayout(this);
    column->addLayout(middle, 1);
    column->addWidget(strip);
    column->addLayout(buttons);

    // Comes after the default resize above, so that a placement kept from an earlier studio wins
    // over 1000 by 640.
    RestoreWindowGeometryValue(*this, kPlacementName);

    // The view and the strip get the layout, and onLayoutUpdate is set, before the first Notify
    // below; a hint sent earlier would not reach the strip and the options list.
    m_view->SetLayoutDocument(&m_layout);
    m_view->OnInitialUpdate();
    m_view->onLayoutUpdate = [this](LPARAM hint) { OnLayoutUpdate(long(hint)); };
    m_strip->SetLayoutDocument(&m_layout);
    m_strip->onSelectionChanged = [this] { OnStripSelection(); };
    m_strip->onFillCells = [this] { OnFillCells(); };
    m_strip->onCrop = [this] { OnCropImage(); };
    m_templates->onApply = [this](CPrintTemplateItem& item) { OnApplyTemplate(item); };
    // The drop test and OnDrop both go through FirstPagePoint, so what is offered as a drop target
    // and what is accepted follow the same rule.
    m_strip->canDropAt = [this](QPoint global) { return FirstPagePoint(global).has_value(); };
    m_strip->onDrop = [this](QPoint global, CImageResourceObject& image) { OnDrop(global, image); };
    Notify(CPrintLayoutDoc::HintOpened);
    // The studio always opens on single images.
    SetLayoutMode(CPrintLayoutDoc::SingleImage);

    connect(openLayout, &QPushButton::clicked, this, &CPrintStudioDlg::OnOpenLayout);
    connect(addImages, &QPushButton::clicked, this, &CPrintStudioDlg::OnAddImages);
    connect(m_removeImage, &QPushButton::clicked, this, &CPrintStudioDlg::OnRemoveImage);
    connect(m_cropImage, &QPushButton::clicked, this, &CPrintStudioDlg::OnCropImage);
    connect(saveLayout, &QPushButton::clicked, this, &CPrintStudioDlg::OnSaveLayout);
    // Printing is left to the view's own command, so the button takes the same path as any other
    // sender of kPrint.
    connect(m_print, &QPushButton::clicked, this, [this] { m_view->SendMessage(WM_COMMAND, CPrintLayoutView::kPrint); });
    connect(help, &QPushButton::clicked, this, [this] {
        CWinApp* app = AfxGetApp();
        // The mode is the index into the topics, so mode 2 asks for topic 42; a mode of 3 or more
        // lies past the table and opens no help.
        if (app && m_layout.m_mode < std::size(kModeHelpTopics)) app->WinHelp(kModeHelpTopics[m_layout.m_mode], kHelpContext);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    UpdateButtons();
}

// The test for print-layout mode looks at the mode being left, so it has to run before m_mode is
// assigned. The page is checked after the assignment, against the page count of the new mode.
void CPrintStudioDlg::SetLayoutMode(unsigned mode)
{
    if (m_layout.m_mode == CPrintLayoutDoc::PrintLayout && m_layout.GetSpreadCount() > 0) {
        // The selection goes first, or the view would keep pointing at a picture that is no longer
        // on the spread.
        m_view->Select(nullptr, -1);
        // Taking the last picture each time needs no index bookkeeping and ends when the count
        // reaches zero.
        CLayoutSpread& first = *m_layout.GetSpread(0);
        while (first.GetCount() > 0) first.RemovePicture(first.GetAt(first.GetCount() - 1));
    }
    m_layout.m_mode = mode;
    // With page index 4 and a new count of 2 the current page becomes 1; with no pages at all it
    // becomes 0 and not -1.
    if (m_layout.m_currentPage >= m_layout.GetPageCount()) {
        m_layout.m_currentPage = std::max(0, m_layout.GetPageCount() - 1);
        Notify(CPrintLayoutDoc::HintPage);
    }
    // This hint also makes OnLayoutUpdate set whether images may be dragged from the strip, so a
    // mode change must send it.
    Notify(CPrintLayoutDoc::HintSettings);
    UpdateButtons();
}

// The Close button, the Escape key and the window's own close box all end here in a QDialog, so
// saving the placement here covers each of them. It is saved while the window is still open.
void CPrintStudioDlg::reject()
{
    SaveWindowGeometryValue(*this, kPlacementName);
    QDialog::reject();
}

void CPrintStudioDlg::Notify(long hint) { m_layout.NotifyViews(hint); }

// Runs when the view has received a hint. The options list gets the mode along with the hint, and
// dragging from the strip is allowed only in print-layout mode, where there are pictures to drop
// on.
void CPrintStudioDlg::OnLayoutUpdate(long hint)
{
    m_options->Update(m_layout.m_mode, hint);
    m_strip->OnLayoutUpdate(hint);
    if (hint == CPrintLayoutDoc::HintSettings) m_strip->SetDragAllowed(m_layout.m_mode == CPrintLayoutDoc::PrintLayout);
}

// The pages work directly on the view, the layout or the print settings, depending on what they
// edit. The default case serves the prepress page, and a new kind without its own case would get
// that page too.
CPrintOptionsListCtrlItemDlg* CPrintStudioDlg::MakePage(OptionPage page)
{
    switch (page) {
    case OptionPage::General:
        // The general page changes the mode through SetLayoutMode and so gets the clearing of the
        // spread, the page check and the hints with it.
        return new CPrintStudioGeneralDlg(*m_view, [this](unsigned mode) { SetLayoutMode(mode); });
    case OptionPage::FreeLayout: return new CPrintLayoutOptionsDlg(*m_view);
    case OptionPage::ContactSheetLayout: return new CContactSheetLayoutDlg(m_layout);
    case OptionPage::SingleImageLayout: return new CSingleImagePrintLayoutDlg(*m_view, m_settings);
    case OptionPage::ImageOptions: return new CPrintStudioImageOptionsDlg(m_layout);
    case OptionPage::ContactSheetImageOptions: return new CContactSheetImageOptionsDlg(m_layout);
    case OptionPage::ViewOptions: return new CPrintViewOptionsDlg(*m_view);
    case OptionPage::PrintMargins: return new CPrintMarginsDlg(m_layout);
    case OptionPage::Separations: return new CSingleImagePrintSeparationsDlg(m_settings);
    default: return new CSingleImagePrintPrepressPage(m_settings);
    }
}

// The options list must hold this page when the method is called, since the result is dereferenced
// directly; the same goes for GetPrepressPage.
CSingleImagePrintSeparationsDlg& CPrintStudioDlg::GetSeparationsPage() const
{
    return *m_options->FindPage<CSingleImagePrintSeparationsDlg>();
}

CSingleImagePrintPrepressPage& CPrintStudioDlg::GetPrepressPage() const { return *m_options->FindPage<CSingleImagePrintPrepressPage>(); }

std::optional<CPoint> CPrintStudioDlg::FirstPagePoint(QPoint global) const
{
    const QPoint local = m_view->mapFromGlobal(global);
    const CPoint point(local.x(), local.y());
    // Page index 0 is the first page. A point outside the view, on another page or between pages
    // gives no value, and neither does a layout without spreads.
    if (!m_view->rect().contains(local) || m_layout.GetSpreadCount() == 0 || m_view->GetPageAt(point) != 0)
        return std::nullopt;
    return point;
}

// A drop on the first page that hits no picture changes nothing. Both early returns come before
// HintPictureChanging, so that hint is always followed by HintPictureChanged, with the edits
// between them.
void CPrintStudioDlg::OnDrop(QPoint global, CImageResourceObject& image)
{
    const std::optional<CPoint> point = FirstPagePoint(global);
    if (!point) return;
    const auto [picture, page] = m_view->HitTestPicture(*point);
    if (!picture) return;
    Notify(CPrintLayoutDoc::HintPictureChanging);
    picture->SetSource(image.GetDocument());
    picture->SetCropRect(image.GetCropRect());
    m_view->Select(picture, page);
    Notify(CPrintLayoutDoc::HintPictureChanged);
}

// Has to be called after a change to the images or to the strip's selection, as the button states
// are not derived anywhere else. Printing needs at least one image, removing and cropping need a
// selected one.
void CPrintStudioDlg::UpdateButtons()
{
    m_print->setEnabled(m_strip->GetCount() > 0);
    m_removeImage->setEnabled(m_strip->GetSelectedImage() != nullptr);
    m_cropImage->setEnabled(m_strip->GetSelectedImage() != nullptr);
}

void CPrintStudioDlg::OnRemoveImage()
{
    CImageResourceObject* image = m_strip->GetSelectedImage();
    if (!image) return;
    // The pictures let go of the document before RemoveImage, because an image added from a file
    // closes its document when it goes and the pictures would be left with a pointer to it. The
    // image itself is also still needed here for GetDocument.
    if (m_layout.m_mode == CPrintLayoutDoc::PrintLayout && m_layout.GetSpreadCount() > 0) {
        const CLayoutSpread& first = *m_layout.GetSpread(0);
        for (int i = 0; i < first.GetCount(); ++i)
            if (first.GetAt(i)->GetSource() == image->GetDocument()) first.GetAt(i)->SetSource(nullptr);
    }
    m_layout.RemoveImage(image);
    // Removing the last of three single images while page index 2 shows leaves two pages, so the
    // index becomes 1. The inner max keeps the upper bound at 0 when no page is left; std::clamp
    // must not get an upper bound below the lower one.
    m_layout.m_currentPage = std::clamp(m_layout.m_currentPage, 0, std::max(0, m_layout.GetPageCount() - 1));
    Notify(CPrintLayoutDoc::HintPage);
    Notify(CPrintLayoutDoc::HintImageRemoved);
    UpdateButtons();
}

void CPrintStudioDlg::OnFillCells()
{
    CImageResourceObject* image = m_strip->GetSelectedImage();
    if (!image || m_layout.GetSpreadCount() == 0) return;
    const CLayoutSpread& first = *m_layout.GetSpread(0);
    for (int i = 0; i < first.GetCount(); ++i) {
        CLayoutPicture& picture = *first.GetAt(i);
        picture.SetSource(image->GetDocument());
        picture.SetCropRect(image->GetCropRect());
        // The layout's own settings replace whatever fill and rotation the picture had, so all
        // cells of the spread end up alike.
        picture.SetFill(m_layout.m_fillCells);
        picture.SetAutoRotate(m_layout.m_rotateForBestFit);
    }
    m_view->update();
}

// Finds the cell that the image has to fit, lets the user crop for it and then stores the result
// on the image and on the free layout's pictures of it. Cancelling the dialog leaves all of them
// unchanged.
void CPrintStudioDlg::OnCropImage()
{
    CImageResourceObject* image = m_strip->GetSelectedImage();
    if (!image) return;
    CRect cell;
    // A contact sheet uses its first cell for whichever image is selected, and single images use
    // the cell of the page shown. In the free layout the selected picture gives the cell; with
    // none selected the rectangle keeps its default value.
    if (m_layout.m_mode == CPrintLayoutDoc::ContactSheet) {
        cell = m_layout.GetCellRect(0);
    } else if (m_layout.m_mode == CPrintLayoutDoc::SingleImage) {
        cell = m_layout.GetCellRect(m_layout.m_currentPage);
    } else if (const CLayoutPicture* selected = m_view->GetSelectedPicture()) {
        cell = selected->GetFrame(true);
    }
    CCropImageDlg dialog(image->GetDocument(), image->GetCropRect(), cell, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Kept on the image as well, because OnDrop and OnFillCells read the crop from there when they
    // place it later.
    image->SetCropRect(dialog.GetCropRect());
    if (m_layout.m_mode == CPrintLayoutDoc::PrintLayout && m_layout.GetSpreadCount() > 0) {
        const CLayoutSpread& first = *m_layout.GetSpread(0);
        for (int i = 0; i < first.GetCount(); ++i)
            if (first.GetAt(i)->GetSource() == image->GetDocument()) first.GetAt(i)->SetCropRect(dialog.GetCropRect());
    }
    Notify(CPrintLayoutDoc::HintCrop);
}

void CPrintStudioDlg::OnApplyTemplate(CPrintTemplateItem& item)
{
    m_view->Select(nullptr, -1);
    // Page size and margins are copied before CopyLayoutFrom replaces the layout's settings, and
    // are put back only once the copy has succeeded.
    const CSize page = m_layout.GetPageSize();
    const CRect printable = m_layout.m_printableMargins;
    if (!m_layout.CopyLayoutFrom(item.GetLayout())) {
        OCShowMessage(OCMessageKind::Error, "The template \"" + item.GetName() + "\" cannot be read.");
        return;
    }
    m_layout.SetPageSize(page);
    m_layout.m_printableMargins = printable;
    if (m_layout.GetSpreadCount() == 0) m_layout.AddSpread(); // the free layout's pictures go on the first spread
    m_layout.m_currentPage = std::clamp(m_layout.m_currentPage, 0, std::max(0, m_layout.GetPageCount() - 1));
    Notify(CPrintLayoutDoc::HintPage);
    // The hints bring the window in step with the copied settings. SetLayoutMode is not used for
    // this, since in print-layout mode it would empty the first spread that the template has just
    // filled.
    Notify(CPrintLayoutDoc::HintSettings);
    UpdateButtons();
}

void CPrintStudioDlg::OnStripSelection()
{
    UpdateButtons();
    if (m_layout.m_mode != CPrintLayoutDoc::SingleImage) return;
    // For single images the image's index is also its page index. An index below 0 means that the
    // selection is not among the layout's images, and the page stays.
    if (const int index = m_layout.FindImage(m_strip->GetSelectedImage()); index >= 0) {
        m_layout.m_currentPage = index;
        Notify(CPrintLayoutDoc::HintPage);
    }
}

void CPrintStudioDlg::AddImageFiles(const std::vector<std::filesystem::path>& files)
{
    CTavrinDocTemplate* docTemplate = m_layout.GetDocTemplate();
    if (files.empty() || !docTemplate) return;
    // Paths are compared as written, so two spellings of the same file count as different files.
    const auto shown = [this](const std::filesystem::path& file) {
        for (int i = 0; i < m_layout.GetImageCount(); ++i)
            if (const CTavrinDoc* document = m_layout.GetImage(i)->GetDocument(); document && document->GetPathName() == file)
                return true;
        return false;
    };
    // The check runs afresh for each file, after the earlier ones were added, so a path given
    // twice is added once.
    for (const std::filesystem::path& file : files)
        if (!shown(file))
            if (CTavrinDoc* document = docTemplate->OpenDocumentFile(file)) m_layout.AddImage(document, true);
    if (RegistryAccess* registry = GetRegistryAccess(0)) registry->WriteString("Directories", "OpenDir", files.back().string());
    Notify(CPrintLayoutDoc::HintImagesAdded);
    UpdateButtons();
}

// A document that is not among the images leaves the selection as it is; if several images show
// it, the last one ends up selected.
void CPrintStudioDlg::SelectDocument(const CTavrinDoc* document)
{
    for (int i = 0; i < m_layout.GetImageCount(); ++i)
        if (m_layout.GetImage(i)->GetDocument() == document) m_strip->SelectIndex(i);
}

void CPrintStudioDlg::OnAddImages()
{
    std::string folder;
    if (const RegistryAccess* registry = GetRegistryAccess(0)) registry->GetString("Directories", "OpenDir", folder);
    std::vector<std::filesystem::path> files;
    // The stored value is the path of a file, and Qt opens the dialog in that file's folder.
    // Cancelling returns an empty list, for which AddImageFiles returns at once and keeps the
    // stored folder.
    for (const QString& file : QFileDialog::getOpenFileNames(this, "Add Images", QString::fromStdString(folder)))
        files.emplace_back(file.toStdString());
    AddImageFiles(files);
}

void CPrintStudioDlg::OnOpenLayout()
{
    const QString file = QFileDialog::getOpenFileName(this, "Open Layout", {}, kLayoutFilter);
    if (file.isEmpty()) return;
    // Done before reading, since opening replaces the pictures; the selection is therefore lost
    // even when the file cannot be read.
    m_view->Select(nullptr, -1);
    std::string error;
    if (!PrintLayoutFile::OpenKeepingPage(m_layout, file.toStdString(), error)) {
        OCShowMessage(OCMessageKind::Error, error);
        return;
    }
    // The page shown before may lie past the pages of the layout opened.
    m_layout.m_currentPage = std::clamp(m_layout.m_currentPage, 0, std::max(0, m_layout.GetPageCount() - 1));
    Notify(CPrintLayoutDoc::HintPage);
    Notify(CPrintLayoutDoc::HintOpened);
    // The mode read from the file takes effect through these hints. Going through SetLayoutMode
    // instead would empty the first spread of a free layout just opened.
    Notify(CPrintLayoutDoc::HintSettings);
    UpdateButtons();
}

void CPrintStudioDlg::OnSaveLayout()
{
    // A dialog object is used so that a default suffix can be set: a name typed as "sheet" is
    // saved as "sheet.qzv".
    QFileDialog dialog(this, "Save Layout", {}, kLayoutFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("qzv");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    std::string error;
    if (!PrintLayoutFile::Save(m_layout, dialog.selectedFiles().front().toStdString(), error))
        OCShowMessage(OCMessageKind::Error, error);
}

// The layout and the settings are declared before the dialog and so are destroyed after it, as its
// references to them require. The last argument of CreateForPrinter is true only when no files are
// given, which is when the open documents are taken in.
void RunPrintStudio(QWidget* parent, CTavrinDocTemplate* docTemplate, const std::vector<std::filesystem::path>& files,
                    const CTavrinDoc* active)
{
    // Letter until the printer's or the locale's paper is applied below.
    std::unique_ptr<CPrintLayoutDoc> layout =
        CPrintLayoutDoc::CreateForPrinter(CSize(12240, 15840), CRect(), docTemplate, files.empty());
    CKPrintInfo settings(layout.get(), PrintPreferenceDefaults::From(GetPreferences()));
    // The studio's view measures in the unit of print layouts; the program's unit settings come back after.
    const int unit = GetCurrentUnit(), secondaryUnit = GetSecondaryUnit();
    const double unitsPerInch = GetUnitsPerInch();
    CPrintStudioDlg studio(*layout, settings, parent);
    std::unique_ptr<QPrinter> printer = OCSystemPrinters::MakePrinter(OCSystemPrinters::CurrentName());
    studio.GetView().ApplyPrinterPaper(printer ? printer->pageLayout() : OCSystemPrinters::LocalePageLayout());
    if (printer) studio.GetView().RefreshPrinterMetrics();
    // With files given, the open documents are not in the layout and this finds nothing to select;
    // without files, the next call returns at once.
    studio.SelectDocument(active);
    studio.AddImageFiles(files);
    // Blocks until the window closes. Handlers edit the layout in place and the layout ends with
    // this function, so an arrangement not saved by then is lost.
    studio.exec();
    SetCurrentUnit(unit);
    SetSecondaryUnit(secondaryUnit);
    SetUnitsPerInch(unitsPerInch);
}
