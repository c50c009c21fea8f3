/*
 * Runs the colour dialog around a model that holds the colours and the seven texts. An edit, a box
 * pick, a palette click or Restore goes to the model, which works out the new colour and calls
 * back to update the box, repaint the dialog and push to the tracking window; WriteTexts then
 * copies the model's texts to the controls. The box and the palette are created in OnInitDialog
 * and share one area, with one of them visible at a time. The group list and the palette keep each
 * other's selection in step.
 */
#include "src/dialogs/galleries/ColourSelectorDlg.h"

#include "platform/ui/core/WinMessages.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SunkenEdge.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/dialogs/controls/HSLColourBoxCtrl.h"
#include "src/dialogs/galleries/SwatchesGalleryWnd.h"
#include "src/galleries/presets/SwatchGallery.h"

#include <QCursor>
#include <QPainter>

namespace {

// Indexed by CColourSelectorModel::Text, so the order must match that enum: ReadTexts and
// WriteTexts pair control and text by position.
constexpr UINT kSelectorTextIds[CColourSelectorModel::kTextCount] = {
    ColourSelectorDlg::IDC_HEX, ColourSelectorDlg::IDC_RED,        ColourSelectorDlg::IDC_GREEN,    ColourSelectorDlg::IDC_BLUE,
    ColourSelectorDlg::IDC_HUE, ColourSelectorDlg::IDC_SATURATION, ColourSelectorDlg::IDC_LIGHTNESS};

// The gallery window's notification of a changed group.
constexpr WORD kSelectorGroupChanged = 1;

} // namespace

BEGIN_MESSAGE_MAP(ColourSelectorDlg, CLXBaseDialog)
    ON_CONTROL(EN_CHANGE, ColourSelectorDlg::IDC_RED, &ColourSelectorDlg::OnRGBChanged)
    ON_CONTROL(EN_CHANGE, ColourSelectorDlg::IDC_GREEN, &ColourSelectorDlg::OnRGBChanged)
    ON_CONTROL(EN_CHANGE, ColourSelectorDlg::IDC_BLUE, &ColourSelectorDlg::OnRGBChanged)
    ON_CONTROL(EN_CHANGE, ColourSelectorDlg::IDC_HUE, &ColourSelectorDlg::OnHSLChanged)
    ON_CONTROL(EN_CHANGE, ColourSelectorDlg::IDC_SATURATION, &ColourSelectorDlg::OnHSLChanged)
    ON_CONTROL(EN_CHANGE, ColourSelectorDlg::IDC_LIGHTNESS, &ColourSelectorDlg::OnHSLChanged)
    ON_CONTROL(EN_CHANGE, ColourSelectorDlg::IDC_HEX, &ColourSelectorDlg::OnHexChanged)
    ON_CONTROL(BN_CLICKED, ColourSelectorDlg::IDC_PALETTE, &ColourSelectorDlg::OnPaletteClicked)
    ON_CONTROL(kSelectorGroupChanged, ColourSelectorDlg::IDC_PALETTE, &ColourSelectorDlg::OnPaletteGroupChanged)
    ON_CONTROL(CBN_SELCHANGE, ColourSelectorDlg::IDC_GROUPS, &ColourSelectorDlg::OnGroupChosen)
    ON_CONTROL(BN_CLICKED, ColourSelectorDlg::IDC_RESTORE, &ColourSelectorDlg::OnRestore)
    ON_CONTROL(BN_CLICKED, ColourSelectorDlg::IDC_ADD_SWATCH, &ColourSelectorDlg::OnAddSwatch)
    ON_CONTROL(BN_CLICKED, ColourSelectorDlg::IDC_DELETE_SWATCH, &ColourSelectorDlg::OnDeleteSwatch)
    ON_CONTROL(BN_CLICKED, ColourSelectorDlg::IDC_MENU, &ColourSelectorDlg::OnMenu)
    ON_CONTROL(BN_CLICKED, ColourSelectorDlg::IDC_BOX_MODE, &ColourSelectorDlg::OnBoxMode)
    ON_CONTROL(BN_CLICKED, ColourSelectorDlg::IDC_PALETTE_MODE, &ColourSelectorDlg::OnPaletteMode)
    ON_MESSAGE(WM_NOTIFY, &ColourSelectorDlg::OnBoxPicked)
END_MESSAGE_MAP()

ColourSelectorDlg::ColourSelectorDlg(COLORREF colour, QWidget* parent) : CLXBaseDialog(IDD, parent), m_model(colour)
{
    // The box does not exist until OnInitDialog, and SetRGB can be called before that, so both box
    // callbacks test the pointer.
    m_model.onBoxColour = [this](COLORREF c) {
        if (m_box) m_box->SetColour(c);
    };
    m_model.onBoxHSL = [this](double h, double s, double l) {
        if (m_box) m_box->SetHSL(h, s, l);
    };
    m_model.onNewColour = [this](COLORREF c) { Track(c); };
}

ColourSelectorDlg::~ColourSelectorDlg()
{
    // A dialog that was constructed but never opened has not been added as an observer, so there
    // is nothing to remove.
    if (m_observing) GetSwatchesManager().RemoveObserver(this);
}

void ColourSelectorDlg::InstallTemplates()
{
    const DWORD text = WS_VISIBLE;
    // The box and the palette overlap on purpose, since SetPaletteMode hides one of them. IDC_NEW
    // and IDC_OLD only reserve rectangles, which paintEvent fills with the two colours.
    InstallDialogTemplate(IDD, {"Colour Selector", {290, 170},
        {{IDC_BOX, DlgItemKind::Placeholder, {7, 7, 157, 133}, ""},
         {IDC_PALETTE, DlgItemKind::Placeholder, {7, 22, 157, 133}, ""},
         {IDC_GROUPS, DlgItemKind::DropDownList, {7, 7, 140, 19}, ""},
         {IDC_MENU, DlgItemKind::PushButton, {142, 7, 157, 19}, ">"},
         {IDC_BOX_MODE, DlgItemKind::PushButton, {7, 137, 37, 149}, "Box"},
         {IDC_PALETTE_MODE, DlgItemKind::PushButton, {40, 137, 80, 149}, "Swatches"},
         {IDC_ADD_SWATCH, DlgItemKind::PushButton, {83, 137, 103, 149}, "+"},
         {IDC_DELETE_SWATCH, DlgItemKind::PushButton, {106, 137, 126, 149}, "-"},
         {0xFFFF, DlgItemKind::Static, {165, 7, 195, 15}, "New", text},
         {IDC_NEW, DlgItemKind::Placeholder, {165, 17, 225, 37}, ""},
         {0xFFFF, DlgItemKind::Static, {228, 7, 258, 15}, "Old", text},
         {IDC_OLD, DlgItemKind::Placeholder, {228, 17, 283, 37}, ""},
         {IDC_RESTORE, DlgItemKind::PushButton, {228, 40, 283, 52}, "Restore"},
         {0xFFFF, DlgItemKind::Static, {165, 58, 175, 66}, "R", text},
         {IDC_RED, DlgItemKind::Edit, {177, 56, 207, 68}, ""},
         {0xFFFF, DlgItemKind::Static, {165, 74, 175, 82}, "G", text},
         {IDC_GREEN, DlgItemKind::Edit, {177, 72, 207, 84}, ""},
         {0xFFFF, DlgItemKind::Static, {165, 90, 175, 98}, "B", text},
         {IDC_BLUE, DlgItemKind::Edit, {177, 88, 207, 100}, ""},
         {0xFFFF, DlgItemKind::Static, {228, 58, 238, 66}, "H", text},
         {IDC_HUE, DlgItemKind::Edit, {240, 56, 270, 68}, ""},
         {0xFFFF, DlgItemKind::Static, {228, 74, 238, 82}, "S", text},
         {IDC_SATURATION, DlgItemKind::Edit, {240, 72, 270, 84}, ""},
         {0xFFFF, DlgItemKind::Static, {228, 90, 238, 98}, "L", text},
         {IDC_LIGHTNESS, DlgItemKind::Edit, {240, 88, 270, 100}, ""},
         {0xFFFF, DlgItemKind::Static, {165, 108, 175, 116}, "#", text},
         {IDC_HEX, DlgItemKind::Edit, {177, 106, 237, 118}, ""},
         {IDOK, DlgItemKind::DefPushButton, {176, 150, 226, 164}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {233, 150, 283, 164}, "Cancel"}}});
}

BOOL ColourSelectorDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    LoadViewAccelerators();
    // Seven characters make room for "#" and six digits, the form the model writes.
    if (auto* hex = dynamic_cast<CEdit*>(GetDlgItem(IDC_HEX))) hex->SetLimitText(CColourSelectorModel::kHexLimit);
    m_box = new HSLColourBoxCtrl(this);
    m_box->CreateFromPlaceholder(IDC_BOX, *this);
    m_box->SetColour(m_model.GetOld());
    GetSwatchesManager().AddObserver(this);
    m_observing = true;
    m_palette = new CSwatchesGalleryWnd(this);
    m_palette->CreateFromPlaceholder(*this, IDC_PALETTE);
    // The palette must exist by now, because the list selects the group that the palette shows.
    FillGroups();
    // Uses both child windows without a null test, so it has to follow their creation.
    SetPaletteMode(false);
    // Fills the texts, which are empty until now, and also sends the old colour to the tracking
    // window as a first push.
    SetRGB(m_model.GetOld());
    return true;
}

void ColourSelectorDlg::SetRGB(COLORREF colour)
{
    m_model.SetRGB(colour);
    WriteTexts();
}

void ColourSelectorDlg::ReadTexts()
{
    for (int i = 0; i < CColourSelectorModel::kTextCount; ++i) m_model.texts[i] = GetDlgItemText(kSelectorTextIds[i]);
}

void ColourSelectorDlg::WriteTexts()
{
    // Setting a text raises EN_CHANGE, which would start another step in the middle of this one;
    // the flag makes the change handlers return. Texts that are already right are skipped, so the
    // field being typed in is left alone unless the model changed it.
    m_writing = true;
    for (int i = 0; i < CColourSelectorModel::kTextCount; ++i)
        if (GetDlgItemText(kSelectorTextIds[i]) != m_model.texts[i]) SetDlgItemText(kSelectorTextIds[i], m_model.texts[i]);
    m_writing = false;
}

// Takes all seven texts, but the step uses just R, G and B and derives the rest. Typing 300 in R
// comes back as 255.
void ColourSelectorDlg::OnRGBChanged()
{
    if (m_writing) return;
    ReadTexts();
    m_model.RGBStep();
    WriteTexts();
}

void ColourSelectorDlg::OnHSLChanged()
{
    if (m_writing) return;
    ReadTexts();
    m_model.HSLStep();
    WriteTexts();
}

void ColourSelectorDlg::OnHexChanged()
{
    if (m_writing) return;
    ReadTexts();
    // With fewer than six digits, such as "#FF8", nothing is written back, so the user can go on
    // typing while the colour stays as it was.
    if (m_model.HexStep()) WriteTexts();
}

LRESULT ColourSelectorDlg::OnBoxPicked(WPARAM, LPARAM lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // WM_NOTIFY can come from other controls too, and only the box's pick notice has the larger
    // structure that the cast below relies on.
    if (!header || header->idFrom != IDC_BOX || header->code != HSLColourBoxCtrl::kHSLBoxPicked) return 0;
    const auto* notice = reinterpret_cast<const NMHSLCOLOURBOX*>(header);
    // Hue, saturation and lightness come from the box itself rather than from the colour, because
    // a grey converted back would lose its hue.
    m_model.BoxPick(notice->colour, notice->hue, notice->saturation, notice->lightness);
    WriteTexts();
    return 0;
}

void ColourSelectorDlg::Track(COLORREF colour)
{
    // Repaints at once so that "New" shows the colour before the tracking window handles it; the
    // model has stored it by then.
    repaint();
    if (m_trackingWnd) m_trackingWnd->SendMessage(WM_COLOUR_SELECTOR_PUSH, WPARAM(colour), 0);
}

void ColourSelectorDlg::OnPaletteClicked()
{
    // The cast gives null when no item is selected or the item is no swatch, and the colour then
    // stays.
    if (const auto* swatch = dynamic_cast<const CSwatchItem*>(m_palette->GetSelectedItem())) SetRGB(swatch->GetColour());
}

void ColourSelectorDlg::OnRestore()
{
    m_model.Restore();
    WriteTexts();
}

void ColourSelectorDlg::OnAddSwatch()
{
    // A negative index means that no group is shown, so there is nowhere to add the swatch.
    if (m_palette->GetShownGroup() >= 0)
        GetSwatchesManager().AddItem(m_palette->GetShownGroup(), new CSwatchItem(m_model.GetNew()));
}

void ColourSelectorDlg::OnDeleteSwatch()
{
    if (m_palette->GetCommandItem() >= 0)
        GetSwatchesManager().DeleteItem(m_palette->GetShownGroup(), m_palette->GetCommandItem(), this);
}

void ColourSelectorDlg::OnMenu() { m_palette->ShowContextMenu(QCursor::pos(), this); }

// Switches the shared area between box and palette. The list and the menu button appear with the
// palette, while the delete button stays visible but is enabled only there, as it acts on a
// palette item.
void ColourSelectorDlg::SetPaletteMode(bool palette)
{
    m_paletteMode = palette;
    m_box->setVisible(!palette);
    m_palette->setVisible(palette);
    for (UINT id : {IDC_GROUPS, IDC_MENU})
        if (CWnd* control = GetDlgItem(id)) control->GetWidget()->setVisible(palette);
    if (CWnd* remove = GetDlgItem(IDC_DELETE_SWATCH)) remove->GetWidget()->setEnabled(palette);
}

// Rebuilds the list in the manager's order, so that a list index is also a group index;
// OnGroupChosen and OnGroupDeleted depend on that.
void ColourSelectorDlg::FillGroups()
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GROUPS));
    if (!combo) return;
    combo->ResetContent();
    CSwatchesManager& swatches = GetSwatchesManager();
    for (int group = 0; group < swatches.GetGroupCount(); ++group) combo->AddString(swatches.GetGroup(group)->GetName());
    // An index of -1 leaves the list with no selection.
    combo->SetCurSel(m_palette ? m_palette->GetShownGroup() : -1);
}

void ColourSelectorDlg::OnGroupDeleted(CGalleryObserver*, int group)
{
    // The count test covers a list that has no entry for this group. Removing the one entry moves
    // the later ones up, which keeps list and group indexes equal.
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GROUPS)); combo && group < combo->GetCount())
        combo->removeItem(group);
}

void ColourSelectorDlg::OnGroupChosen()
{
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GROUPS))) m_palette->SelectGroup(combo->GetCurSel());
}

// The reverse of OnGroupChosen: the palette changed its group by itself and the list follows.
void ColourSelectorDlg::OnPaletteGroupChanged()
{
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GROUPS))) combo->SetCurSel(m_palette->GetShownGroup());
}

void ColourSelectorDlg::paintEvent(QPaintEvent* event)
{
    // The base paints first, so the two swatches end up on top of its background.
    CLXBaseDialog::paintEvent(event);
    QPainter painter(this);
    const std::pair<UINT, COLORREF> swatches[] = {{IDC_NEW, m_model.GetNew()}, {IDC_OLD, m_model.GetOld()}};
    for (const auto& [id, colour] : swatches) {
        const CWnd* placeholder = GetDlgItem(id);
        if (!placeholder) continue;
        const QRect r = placeholder->GetWidget()->geometry();
        DrawSunkenEdge(painter, r);
        // The fill is one pixel smaller on each side, which leaves the sunken edge visible.
        painter.fillRect(r.adjusted(1, 1, -1, -1), QColorFromRef(colour));
    }
}
