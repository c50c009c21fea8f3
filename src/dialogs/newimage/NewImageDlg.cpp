/*
 * Shows the settings of a new image and edits them through m_image, the model that holds the
 * values, categories and preset sizes. A change in a control goes to the model first, and
 * ShowLists and ShowValues then bring the controls back in line with it. Handlers of typed numbers
 * refresh the lists alone, so the box being typed in is not rewritten. The menu's entries return
 * as WM_COMMAND messages to a single handler, and OK checks the boxes before the model accepts the
 * result.
 */
#include "src/dialogs/newimage/NewImageDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/dialogs/newimage/NewImageStrings.h"
#include "src/galleries/presets/DocumentSizeGallery.h"
#include "src/util/units/UnitTable.h"

#include <QCursor>
#include <QMenu>

namespace {

// Serves width, height and resolution alike; the units that the user picks are in the lists beside
// the boxes.
constexpr int kNewImageNumberUnit = 13;

// A list entry whose value need not equal its position: greyscale stands at index 1 but carries 3,
// so a choice is read through its item data.
struct NewImageChoice {
    UINT textId;
    int data;
};
constexpr NewImageChoice kColourModes[] = {{NewImageStrings::IDS_RGB, 0}, {NewImageStrings::IDS_GREYSCALE, 3}};
constexpr NewImageChoice kBitDepths[] = {{NewImageStrings::IDS_8_BITS, 8}, {NewImageStrings::IDS_16_BITS, 16}};
// These entries carry no item data. The position itself is the value exchanged with the model, 0
// for white, 1 for the background colour and 2 for transparent, so the order must stay.
constexpr UINT kBackgrounds[] = {NewImageStrings::IDS_WHITE, NewImageStrings::IDS_BACKGROUND_COLOUR,
                                 NewImageStrings::IDS_TRANSPARENT};
// Runs in step with the texts in OnMenuButton: one index reads both arrays, so an entry added or
// moved here needs the same change there.
constexpr UINT kNewImageMenu[] = {CNewImageDlg::ID_ADD_CATEGORY, CNewImageDlg::ID_DELETE_CATEGORY,
                                  CNewImageDlg::ID_EDIT_CATEGORY, CNewImageDlg::ID_ADD_SIZE,
                                  CNewImageDlg::ID_DELETE_SIZE, CNewImageDlg::ID_EDIT_SIZE};

std::string NewImageText(UINT id) { return OCResString(id, NewImageStrings::Module()).str(); }

// Adds the choices and selects the one whose data equals the given value, so 16 selects the second
// bit depth. A value that is not among the choices selects none of them.
void FillChoices(CComboBox& list, std::span<const NewImageChoice> choices, int selected)
{
    list.SetCurSel(-1);
    for (const NewImageChoice& choice : choices) {
        const int index = list.AddString(NewImageText(choice.textId));
        list.SetItemData(index, std::uintptr_t(choice.data));
        if (choice.data == selected) list.SetCurSel(index);
    }
}

} // namespace

// Each command range takes in the ids from its first to its last, so the add id must not be above
// the delete id. The two edit ids have ranges of their own, and all four ranges lead to
// OnMenuCommand.
BEGIN_MESSAGE_MAP(CNewImageDlg, CLXBaseDialog)
    ON_CONTROL(CBN_SELCHANGE, CNewImageDlg::IDC_CATEGORY, &CNewImageDlg::OnCategory)
    ON_CONTROL(CBN_SELCHANGE, CNewImageDlg::IDC_SIZE, &CNewImageDlg::OnSize)
    ON_CONTROL(CBN_SELCHANGE, CNewImageDlg::IDC_SIZE_UNIT, &CNewImageDlg::OnSizeUnit)
    ON_CONTROL(CBN_SELCHANGE, CNewImageDlg::IDC_RESOLUTION_UNIT, &CNewImageDlg::OnResolutionUnit)
    ON_CONTROL(CBN_SELCHANGE, CNewImageDlg::IDC_BACKGROUND, &CNewImageDlg::OnBackground)
    ON_CONTROL(EN_VALUECHANGED, CNewImageDlg::IDC_WIDTH, &CNewImageDlg::OnWidth)
    ON_CONTROL(EN_VALUECHANGED, CNewImageDlg::IDC_HEIGHT, &CNewImageDlg::OnHeight)
    ON_CONTROL(EN_VALUECHANGED, CNewImageDlg::IDC_RESOLUTION, &CNewImageDlg::OnResolution)
    ON_CONTROL(BN_CLICKED, CNewImageDlg::IDC_MENU_BUTTON, &CNewImageDlg::OnMenuButton)
    ON_COMMAND_RANGE(CNewImageDlg::ID_ADD_CATEGORY, CNewImageDlg::ID_DELETE_CATEGORY, &CNewImageDlg::OnMenuCommand)
    ON_COMMAND_RANGE(CNewImageDlg::ID_ADD_SIZE, CNewImageDlg::ID_DELETE_SIZE, &CNewImageDlg::OnMenuCommand)
    ON_COMMAND_RANGE(CNewImageDlg::ID_EDIT_CATEGORY, CNewImageDlg::ID_EDIT_CATEGORY, &CNewImageDlg::OnMenuCommand)
    ON_COMMAND_RANGE(CNewImageDlg::ID_EDIT_SIZE, CNewImageDlg::ID_EDIT_SIZE, &CNewImageDlg::OnMenuCommand)
END_MESSAGE_MAP()

CNewImageDlg::CNewImageDlg(QWidget* parent) : CNewImageDlg(GetDocumentSizeManager(), parent) {}

CNewImageDlg::CNewImageDlg(CGalleryManager& gallery, QWidget* parent) : CLXBaseDialog(IDD, parent), m_image(gallery)
{
    // The model reports its own changes through this callback. Testing for the size list skips a
    // report that comes while the dialog has no controls, for instance before it is run.
    m_image.onChanged = [this] {
        if (GetDlgItem(IDC_SIZE)) ShowLists();
        if (GetDlgItem(IDC_SIZE)) ShowValues();
    };
}

void CNewImageDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"New Image", {250, 190},
        {{0xFFFF, DlgItemKind::GroupBox, {7, 7, 243, 44}, "Preset"},
         {0xFFFF, DlgItemKind::Static, {13, 18, 60, 26}, "&Category:", WS_VISIBLE},
         {IDC_CATEGORY, DlgItemKind::DropDownList, {62, 16, 210, 28}, ""},
         {IDC_MENU_BUTTON, DlgItemKind::PushButton, {214, 16, 236, 28}, ">"},
         {0xFFFF, DlgItemKind::Static, {13, 31, 60, 39}, "&Size:", WS_VISIBLE},
         {IDC_SIZE, DlgItemKind::DropDownList, {62, 29, 210, 41}, ""},
         {0xFFFF, DlgItemKind::GroupBox, {7, 48, 243, 96}, "Image Dimensions"},
         {0xFFFF, DlgItemKind::Static, {13, 60, 60, 68}, "&Width:", WS_VISIBLE},
         {IDC_WIDTH, DlgItemKind::Edit, {62, 58, 112, 70}, ""},
         {IDC_SIZE_UNIT, DlgItemKind::DropDownList, {118, 58, 200, 70}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 76, 60, 84}, "&Height:", WS_VISIBLE},
         {IDC_HEIGHT, DlgItemKind::Edit, {62, 74, 112, 86}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 100, 60, 108}, "&Resolution:", WS_VISIBLE},
         {IDC_RESOLUTION, DlgItemKind::Edit, {62, 98, 112, 110}, ""},
         {IDC_RESOLUTION_UNIT, DlgItemKind::DropDownList, {118, 98, 200, 110}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 116, 60, 124}, "Colour Mode:", WS_VISIBLE},
         {IDC_COLOUR_MODE, DlgItemKind::DropDownList, {62, 114, 140, 126}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 132, 60, 140}, "Bit Depth:", WS_VISIBLE},
         {IDC_BIT_DEPTH, DlgItemKind::DropDownList, {62, 130, 140, 142}, ""},
         {0xFFFF, DlgItemKind::GroupBox, {148, 112, 243, 146}, "&Background"},
         {IDC_BACKGROUND, DlgItemKind::DropDownList, {154, 124, 236, 136}, ""},
         {IDC_ANIMATION, DlgItemKind::CheckBox, {13, 150, 100, 160}, "&Animation"},
         {IDOK, DlgItemKind::DefPushButton, {85, 170, 135, 184}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {139, 170, 189, 184}, "Cancel"}}});
}

// Gives null when the control is missing or is not a drop-down list, so callers test the result
// before using it.
CComboBox* CNewImageDlg::List(UINT id) const { return dynamic_cast<CComboBox*>(GetDlgItem(id)); }

// Width, height and resolution go through the m_read members, and the handlers pass them to the
// model only after a successful read. The animation flag is bound straight to the model.
void CNewImageDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    const int decimals = m_image.SizeDecimals();
    m_width.DDX_Double(pDX, IDC_WIDTH, m_readWidth, kNewImageNumberUnit, decimals);
    // The range applies to the number in the box, which is given in the unit chosen in the size
    // unit list.
    m_width.DDV_MinMax(pDX, m_readWidth, 1, 30000);
    m_height.DDX_Double(pDX, IDC_HEIGHT, m_readHeight, kNewImageNumberUnit, decimals);
    m_height.DDV_MinMax(pDX, m_readHeight, 1, 30000);
    m_resolution.DDX_Double(pDX, IDC_RESOLUTION, m_readResolution, kNewImageNumberUnit, 3);
    m_resolution.DDV_MinMax(pDX, m_readResolution, 1, 3000);
    DDX_Check(pDX, IDC_ANIMATION, m_image.animation);
}

// The lists with fixed entries are filled first, because ShowValues can only select entries that
// exist. The model is opened before ShowLists and ShowValues copy its state into the controls.
BOOL CNewImageDlg::OnInitDialog()
{
    if (m_image.hideAnimation)
        if (CWnd* box = GetDlgItem(IDC_ANIMATION)) box->GetWidget()->hide();
    // The model knows the chosen unit by its index, so the entries must keep the order of
    // SizeUnits().
    if (CComboBox* units = List(IDC_SIZE_UNIT))
        for (const int unit : CNewImageModel::SizeUnits()) units->SetItemData(units->AddString(GetUnitName(unit)), std::uintptr_t(unit));
    if (CComboBox* resolution = List(IDC_RESOLUTION_UNIT)) {
        // Per inch must be index 0 and per centimetre index 1, as SelectResolutionUnit receives
        // the bare position.
        resolution->AddString(NewImageText(NewImageStrings::IDS_PER_INCH));
        resolution->AddString(NewImageText(NewImageStrings::IDS_PER_CM));
    }
    if (CComboBox* modes = List(IDC_COLOUR_MODE)) FillChoices(*modes, kColourModes, m_image.colourMode);
    if (CComboBox* depths = List(IDC_BIT_DEPTH)) FillChoices(*depths, kBitDepths, m_image.bitsPerChannel);
    if (CComboBox* backgrounds = List(IDC_BACKGROUND))
        for (const UINT id : kBackgrounds) backgrounds->AddString(NewImageText(id));
    m_image.Open();
    CLXBaseDialog::OnInitDialog();
    ShowLists();
    ShowValues();
    return true;
}

// Rebuilds the category and size lists whole from the model. Emptying a list also drops its
// selection, so the selection is set again from the model's index.
void CNewImageDlg::ShowLists()
{
    if (CComboBox* categories = List(IDC_CATEGORY)) {
        categories->ResetContent();
        for (const std::string& name : m_image.categories) categories->AddString(name);
        categories->SetCurSel(m_image.shownCategory);
    }
    if (CComboBox* sizes = List(IDC_SIZE)) {
        sizes->ResetContent();
        // Going through intptr_t keeps the sign of a negative value, so -1 stored here reads back
        // as -1 when cast to int.
        for (const CNewImageModel::Entry& entry : m_image.sizes)
            sizes->SetItemData(sizes->AddString(entry.name), std::uintptr_t(std::intptr_t(entry.data)));
        sizes->SetCurSel(m_image.selectedSize);
    }
}

// Selects the model's choices in the lists and writes its numbers into the boxes, without adding
// or removing entries.
void CNewImageDlg::ShowValues()
{
    if (CComboBox* units = List(IDC_SIZE_UNIT)) units->SetCurSel(m_image.sizeUnitIndex);
    if (CComboBox* resolution = List(IDC_RESOLUTION_UNIT)) resolution->SetCurSel(m_image.resolutionUnitIndex);
    // Searches by item data because the value is not the index: colour mode 3 is found at index 1.
    // A value that no entry carries leaves the selection alone.
    const auto select = [this](UINT id, int data) {
        if (CComboBox* list = List(id))
            for (int i = 0; i < list->GetCount(); ++i)
                if (int(list->GetItemData(i)) == data) list->SetCurSel(i);
    };
    select(IDC_COLOUR_MODE, m_image.colourMode);
    select(IDC_BIT_DEPTH, m_image.bitsPerChannel);
    if (CComboBox* backgrounds = List(IDC_BACKGROUND)) backgrounds->SetCurSel(m_image.background);
    // The number of decimals depends on the size unit, so both boxes are set up again before their
    // numbers are written.
    m_width.InitUnit(kNewImageNumberUnit, m_image.SizeDecimals(), 0);
    m_height.InitUnit(kNewImageNumberUnit, m_image.SizeDecimals(), 0);
    // UpdateData(false) writes out these members, so they must take the model's numbers first or
    // the boxes would show the last ones read.
    m_readWidth = m_image.shownWidth;
    m_readHeight = m_image.shownHeight;
    m_readResolution = m_image.shownResolution;
    UpdateData(false);
}

// A new category brings other sizes and may bring other values, so both the lists and the boxes
// are refreshed.
void CNewImageDlg::OnCategory()
{
    if (CComboBox* categories = List(IDC_CATEGORY)) m_image.SelectCategory(categories->GetCurSel());
    ShowLists();
    ShowValues();
}

void CNewImageDlg::OnSize()
{
    if (CComboBox* sizes = List(IDC_SIZE)) m_image.SelectSize(sizes->GetCurSel());
    ShowLists();
    ShowValues();
}

// The unit only affects the numbers shown, so the category and size lists are not rebuilt.
void CNewImageDlg::OnSizeUnit()
{
    if (CComboBox* units = List(IDC_SIZE_UNIT)) m_image.SelectSizeUnit(units->GetCurSel());
    ShowValues();
}

void CNewImageDlg::OnResolutionUnit()
{
    if (CComboBox* resolution = List(IDC_RESOLUTION_UNIT)) m_image.SelectResolutionUnit(resolution->GetCurSel());
    ShowValues();
}

// UpdateData(true) reads and checks every box, so an invalid height also keeps a new width from
// the model. Only the width is passed on, and the lists are rebuilt as the edit can alter which
// preset is selected.
void CNewImageDlg::OnWidth()
{
    if (!UpdateData(true)) return;
    m_image.WidthEdited(m_readWidth);
    ShowLists();
}

void CNewImageDlg::OnHeight()
{
    if (!UpdateData(true)) return;
    m_image.HeightEdited(m_readHeight);
    ShowLists();
}

void CNewImageDlg::OnResolution()
{
    if (!UpdateData(true)) return;
    m_image.ResolutionEdited(m_readResolution);
    ShowLists();
}

void CNewImageDlg::OnBackground()
{
    if (CComboBox* backgrounds = List(IDC_BACKGROUND)) m_image.BackgroundChanged(backgrounds->GetCurSel());
    ShowLists();
}

// Used both to grey the menu's entries and to guard the commands. Deleting or editing a size needs
// a preset; deleting or editing a category and adding a size need a category.
bool CNewImageDlg::IsMenuEntryEnabled(UINT id) const
{
    switch (id) {
    case ID_ADD_CATEGORY: return true;
    case ID_DELETE_SIZE:
    case ID_EDIT_SIZE: return m_image.HasPreset();
    default: return m_image.HasCategory();
    }
}

void CNewImageDlg::OnMenuButton()
{
    const UINT texts[] = {NewImageStrings::IDS_ADD_CATEGORY, NewImageStrings::IDS_DELETE_CATEGORY,
                          NewImageStrings::IDS_EDIT_CATEGORY, NewImageStrings::IDS_ADD_SIZE,
                          NewImageStrings::IDS_DELETE_SIZE, NewImageStrings::IDS_EDIT_SIZE};
    QMenu menu(this);
    for (size_t i = 0; i < std::size(kNewImageMenu); ++i) {
        QAction* action = menu.addAction(QString::fromStdString(NewImageText(texts[i])));
        action->setEnabled(IsMenuEntryEnabled(kNewImageMenu[i]));
        const UINT id = kNewImageMenu[i];
        // The lambda keeps its own copy of the id and sends it as WM_COMMAND, so a menu choice
        // takes the same route through the message map as any other command.
        QObject::connect(action, &QAction::triggered, this, [this, id] { SendMessage(WM_COMMAND, id, 0); });
    }
    menu.exec(QCursor::pos());
}

void CNewImageDlg::OnMenuCommand(UINT id)
{
    // The command can also arrive as a message without the menu, so the greyed entry alone does
    // not keep it out.
    if (!IsMenuEntryEnabled(id)) return;
    switch (id) {
    case ID_ADD_CATEGORY: m_image.AddCategory(); break;
    case ID_DELETE_CATEGORY: m_image.DeleteCategory(); break;
    case ID_EDIT_CATEGORY: m_image.EditCategory(); break;
    case ID_ADD_SIZE:
        // The boxes must pass their range checks first; if one fails, no size is added.
        if (UpdateData(true)) m_image.AddSize();
        break;
    case ID_DELETE_SIZE: m_image.DeleteSize(); break;
    case ID_EDIT_SIZE: m_image.EditSize(); break;
    }
    ShowLists();
}

// A failed check returns before the base call, so the dialog stays open and the model accepts
// nothing.
void CNewImageDlg::OnOK()
{
    if (!UpdateData(true)) return;
    m_image.Accept();
    // Colour mode and bit depth have no change handler, so their lists are read here. With nothing
    // selected the index is negative and the model keeps its value.
    if (CComboBox* modes = List(IDC_COLOUR_MODE); modes && modes->GetCurSel() >= 0)
        m_image.colourMode = int(modes->GetItemData(modes->GetCurSel()));
    if (CComboBox* depths = List(IDC_BIT_DEPTH); depths && depths->GetCurSel() >= 0)
        m_image.bitsPerChannel = int(depths->GetItemData(depths->GetCurSel()));
    CLXBaseDialog::OnOK();
}
