/*
 * Turns a table of layout entries into a working filter dialog and keeps its controls in step with
 * one parameters object that the panel owns. InstallTemplate places the rows under the template id
 * that the constructor passes to the base, and OnInitDialog then creates the controls that need
 * more than a template item. User changes arrive through OnCommand, OnHScroll or OnAngleReported,
 * are converted to the stored form, written into m_params, announced through OnParamsStored and
 * followed by a preview request. The opposite path runs from SetParams through LoadControls into
 * the members, and from there through Show and DoDataExchange into the windows. The m_loading flag
 * separates the two paths, so that values written by the panel are not taken for typing.
 */
#include "src/filterdialogs/panels/TablePanel.h"

#include "platform/raster/filters/FilterParams.h"
#include "platform/ui/OUIPopupAngleCtrl.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "src/dialogs/controls/DirectionCtrl.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/galleries/PatternDlg.h"
#include "src/dialogs/galleries/SwatchNotify.h"
#include "src/filterdialogs/panels/PanelFields.h"
#include "src/filters/tools/FilterToolStrings.h"
#include "src/filters/tools/OriginMt.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/view/toolbase/ToolManager.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

IMPLEMENT_DYNAMIC(CTablePanel, CFilterDialog)

BEGIN_MESSAGE_MAP(CTablePanel, CFilterDialog)
    ON_MESSAGE(WM_HSCROLL, &CTablePanel::OnHScroll)
    ON_MESSAGE(OUIPopupAngleCtrl::kAngleChanging, &CTablePanel::OnAngleReported)
    ON_MESSAGE(OUIPopupAngleCtrl::kAngleChanged, &CTablePanel::OnAngleReported)
END_MESSAGE_MAP()

namespace {

constexpr int kTpRow = 15;       // dialog units per pair or list row
constexpr int kTpFieldLeft = 62; // sliders and lists start here
constexpr int kTpEditLeft = 168;

// The origin button's target, 16 by 16 pixels.
QImage TpTargetImage()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    // The circle spans 2.5 to 13.5 both ways, so its centre is (8, 8), where the two lines cross.
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    painter.drawLine(QPointF(8, 0), QPointF(8, 16));
    painter.drawLine(QPointF(0, 8), QPointF(16, 8));
    return image;
}

// The direction control's pictures: eight arrows pointing from the centre outwards, clockwise
// from the top-left, in black and (selected) in white on blue.
QImage TpArrowStrip(bool selected)
{
    QImage strip(8 * 16, 16, QImage::Format_ARGB32);
    // Magenta stays visible only in the unselected strip; in the selected one each cell is painted
    // over with blue before its arrow is drawn.
    strip.fill(QColor(255, 0, 255));
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    // End points are relative to a 16-pixel cell. For i = 3 the centre is (56, 8) and the end (48
    // + 15, 8) = (63, 8), an arrow to the right. The order of the entries fixes which picture
    // belongs to which index.
    const QPointF ends[8] = {{2, 2}, {8, 1}, {14, 2}, {15, 8}, {14, 14}, {8, 15}, {2, 14}, {1, 8}};
    for (int i = 0; i < 8; ++i) {
        const QPointF centre(i * 16 + 8, 8);
        if (selected) painter.fillRect(QRectF(i * 16, 0, 16, 16), QColor(0, 0, 160));
        painter.setPen(QPen(selected ? Qt::white : Qt::black, 2));
        painter.drawLine(centre, QPointF(i * 16 + ends[i].x(), ends[i].y()));
    }
    return strip;
}

// Halves move away from zero on both sides: 2.5 gives floor(3.0) = 3 and -2.5 gives ceil(-3.0) =
// -3. A plain cast would cut both to 2 and -2.
int TpRoundHalfAway(double value) { return int(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5)); }

// The swatch shows program bitmaps: a map read from a stored form is shown through a copy.
Kernel::CPtr<LockedBitmap> TpSwatchBitmap(const Kernel::CPtr<Kernel::CBaseBitmap>& map)
{
    // A null map gives a null swatch bitmap. A map that already is a LockedBitmap is returned
    // itself, sharing the object, and a copy that cannot be created or filled also ends as null.
    if (!map) return nullptr;
    if (auto* bitmap = dynamic_cast<LockedBitmap*>(map.get())) return bitmap;
    Kernel::CPtr<LockedBitmap> copy = new LockedLTB;
    if (!copy->Create(map->Width(), map->Height(), map->GetBitsPerPixel(), map->GetColourOrder(), map->GetBitmapOrigin()) ||
        !copy->BitBlt(0, 0, map->Width(), map->Height(), map.get(), 0, 0))
        return nullptr;
    return copy;
}

std::string TpFormatInt(int value)
{
    // The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so 16 is
    // enough.
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    return text;
}

} // namespace

// The layout is kept by reference and must outlive the panel. m_pairs and m_choices run parallel
// to layout.pairs and layout.choices, and the same index is used for both throughout.
CTablePanel::CTablePanel(const PanelLayout& layout, const CRuntimeClass* paramsClass)
    : CFilterDialog(layout.templateId), m_layout(layout), m_paramsClass(paramsClass), m_choices(layout.choices.size(), 0)
{
    for (size_t i = 0; i < layout.pairs.size(); ++i) m_pairs.push_back(std::make_unique<CSliderEdit>(false, 3));
    // Without hasDefault the panel has no parameters until SetParams is called, which is why the
    // message handlers test m_params first. LoadControls reads through the pointer and must not
    // run while it is null.
    if (layout.hasDefault) m_params.reset(static_cast<CFilterParams*>(paramsClass->CreateObject()));
    if (m_params) LoadControls();
}

CTablePanel::~CTablePanel()
{
    // The tool must not keep writing into parameters that go with the panel.
    if (COriginMt* tool = GetOriginTool(); tool && tool->IsBoundTo(&m_originLink)) tool->Unbind();
}

COriginMt* CTablePanel::GetOriginTool() const
{
    if (!m_layout.originTool.toolId) return nullptr;
    return dynamic_cast<COriginMt*>(CToolManager::Instance().GetTool(int(m_layout.originTool.toolId)));
}

// Stacks the rows from top to bottom, with top as the running offset in dialog units: two pairs
// occupy 0 and 15, and the first choice starts at 30. Optional controls take space only when the
// layout names a field or tool for them. OnInitDialog must use the same conditions, because it
// looks these items up by id.
void CTablePanel::InstallTemplate(const PanelLayout& layout)
{
    std::vector<DlgItemTemplate> items;
    int top = 0;
    for (const PanelPair& pair : layout.pairs) {
        items.push_back({pair.labelId, DlgItemKind::Static, {0, top + 2, kTpFieldLeft - 2, top + 10}, pair.label, WS_VISIBLE});
        items.push_back({pair.sliderId, DlgItemKind::Placeholder, {kTpFieldLeft, top, kTpEditLeft - 4, top + 12}, ""});
        items.push_back({pair.editId, DlgItemKind::Edit, {kTpEditLeft, top, layout.width - 2, top + 12}, ""});
        top += kTpRow;
    }
    for (const PanelChoice& choice : layout.choices) {
        if (choice.kind == PanelChoice::Check) {
            items.push_back({choice.ids[0], DlgItemKind::CheckBox, {0, top, 120, top + 10}, choice.label});
        } else if (choice.kind == PanelChoice::List) {
            items.push_back({0xFFFF, DlgItemKind::Static, {0, top + 2, kTpFieldLeft - 2, top + 10}, choice.label, WS_VISIBLE});
            items.push_back({choice.ids[0], DlgItemKind::DropDownList, {kTpFieldLeft, top, layout.width - 2, top + 12}, ""});
        } else {
            items.push_back({0xFFFF, DlgItemKind::Static, {0, top + 2, kTpFieldLeft - 2, top + 10}, choice.label, WS_VISIBLE});
            // Counts the ids in use but then reads entries 0 to buttons - 1, so used ids must
            // stand at the front of the array without gaps. With a width of 212 and three buttons,
            // each gets (212 - 62) / 3 = 50 units, starting at 62, 112 and 162. The minimum of 1
            // avoids a division by zero for an empty group.
            const int buttons = int(std::ranges::count_if(choice.ids, [](UINT id) { return id != 0; }));
            const int width = (layout.width - kTpFieldLeft) / std::max(buttons, 1);
            for (int b = 0; b < buttons; ++b) {
                const int left = kTpFieldLeft + b * width;
                items.push_back({choice.ids[b], DlgItemKind::RadioButton, {left, top, left + width - 2, top + 10}, choice.texts[b]});
            }
        }
        top += kTpRow;
    }
    if (layout.colourWell.field) {
        items.push_back({0xFFFF, DlgItemKind::Static, {0, top + 2, kTpFieldLeft - 2, top + 10}, "&Colour:", WS_VISIBLE});
        items.push_back({kColourWell, DlgItemKind::Static, {kTpFieldLeft, top, kTpFieldLeft + 24, top + 12}, ""});
        top += kTpRow;
    }
    if (layout.pattern.field) {
        items.push_back({0xFFFF, DlgItemKind::Static, {0, top + 2, kTpFieldLeft - 2, top + 10}, "Pattern:", WS_VISIBLE});
        items.push_back({kPatternSwatch, DlgItemKind::Static, {kTpFieldLeft, top, kTpFieldLeft + 24, top + 24}, ""});
        top += 27;
    }
    if (layout.direction.field) {
        items.push_back({0xFFFF, DlgItemKind::Static, {0, top + 2, kTpFieldLeft - 2, top + 10}, "Direction:", WS_VISIBLE});
        items.push_back({kDirectionPlaceholder, DlgItemKind::Placeholder, {kTpFieldLeft, top, kTpFieldLeft + 40, top + 30}, ""});
        top += 32;
    }
    if (layout.originTool.toolId) {
        items.push_back({layout.originTool.buttonId, DlgItemKind::Static, {0, top, 17, top + 14}, ""});
        top += 16;
    }
    if (layout.angle.field) {
        items.push_back({0xFFFF, DlgItemKind::Static, {0, top + 2, kTpFieldLeft - 2, top + 10}, "&Angle:", WS_VISIBLE});
        items.push_back({kAngleEdit, DlgItemKind::Edit, {kTpFieldLeft, top, kTpFieldLeft + 30, top + 12}, ""});
        items.push_back({kAnglePlaceholder, DlgItemKind::Placeholder, {kTpFieldLeft + 36, top, kTpFieldLeft + 61, top + 25}, ""});
        top += 27;
    }
    // The layout's height is a lower bound; rows that need more make the template taller.
    InstallDialogTemplate(layout.templateId, {"", {layout.width, std::max(layout.height, top)}, std::move(items)});
}

// Level255 turns a 0 to 255 level into a whole percentage: 51 shows as 20. Several levels share
// one percentage, so the trip is lossy: 100 shows as 39, and 39 is stored as 99.
double CTablePanel::Shown(const PanelPair& pair, double stored)
{
    switch (pair.scale) {
    case PanelScale::Hundred:
    case PanelScale::Percent: return stored * 100.0;
    case PanelScale::Level255: return std::floor(stored / 2.55 + 0.5);
    case PanelScale::None: break;
    }
    return stored;
}

double CTablePanel::Stored(const PanelPair& pair, double shown)
{
    switch (pair.scale) {
    case PanelScale::Hundred: return shown / 100.0;
    // Not interchangeable with the division above: 35 gives 0.35000000000000003 here and 0.35
    // there. PairDiffers compares exactly, so merging the two cases could make an untouched value
    // count as changed.
    case PanelScale::Percent: return shown * 0.01;
    case PanelScale::Level255: return std::floor(shown * 2.55 + 0.5);
    case PanelScale::None: break;
    }
    // Only unscaled pairs look at the rounded flag; the scaled cases have returned by now.
    return pair.rounded ? TpRoundHalfAway(shown) : shown;
}

void CTablePanel::SetParams(const CFilterParams& params)
{
    // Parameters of another class are ignored and the panel keeps what it had, since the layout's
    // field names apply to m_paramsClass alone.
    if (params.GetRuntimeClass() != m_paramsClass) return;
    std::unique_ptr<CFilterParams> clone = params.Clone();
    m_params = std::move(clone);
    // Replacing m_params has destroyed the object the tool was writing into, so a tool bound to
    // this panel must be given the new one at once.
    if (const COriginMt* tool = GetOriginTool(); tool && tool->IsBoundTo(&m_originLink)) BindOriginTool();
    LoadControls();
    // Before OnInitDialog has finished, only the members are filled; it loads the windows itself.
    if (m_initialised) {
        Show();
        EnableDependants();
    }
}

// A pair without segments gets its range and value together on each load. A segmented pair gets
// its segments on the first load and only a new value after that.
void CTablePanel::LoadPair(size_t index)
{
    const PanelPair& pair = m_layout.pairs[index];
    CSliderEdit& control = *m_pairs[index];
    const double shown = Shown(pair, GetPanelField(*m_params, pair.field));
    if (pair.segments.empty()) {
        control.SetRange(pair.low, pair.high, shown, pair.step, pair.decimals);
        return;
    }
    // Rebuilding the segments would move the slider's range again: only the first time.
    if (control.GetMapping().GetSegments().empty()) {
        for (const PanelSegment& segment : pair.segments) control.AddRangeSegment(segment.first, segment.last, segment.step);
        control.SetDecimals(pair.decimals);
    }
    control.SetValue(shown);
}

// Requires m_params. Controls that do not exist yet are skipped through their null pointers, so
// this can run from the constructor. Edits, lists and buttons are not touched here; they receive
// these members at the next UpdateData(false).
void CTablePanel::LoadControls()
{
    for (size_t i = 0; i < m_pairs.size(); ++i) LoadPair(i);
    for (size_t i = 0; i < m_choices.size(); ++i) m_choices[i] = int(GetPanelField(*m_params, m_layout.choices[i].field));
    if (m_layout.angle.field) {
        const int angle = int(GetPanelField(*m_params, m_layout.angle.field));
        m_angleText = TpFormatInt(angle);
        if (m_angleControl) m_angleControl->SetAngle(angle);
    }
    if (m_colourWell) m_colourWell->SetColour(COLORREF(GetPanelField(*m_params, m_layout.colourWell.field)), false);
    if (m_patternSwatch) m_patternSwatch->SetBitmap(TpSwatchBitmap(m_params->GetMapField(m_layout.pattern.field)));
    if (m_directionControl) {
        m_directionControl->m_direction = int(GetPanelField(*m_params, m_layout.direction.field));
        m_directionControl->update();
    }
}

BOOL CTablePanel::OnInitDialog()
{
    for (size_t i = 0; i < m_layout.choices.size(); ++i) {
        const PanelChoice& choice = m_layout.choices[i];
        if (choice.kind == PanelChoice::Radios) {
            // Each group keeps its own buttons exclusive.
            for (UINT id : choice.ids)
                if (auto* button = id ? dynamic_cast<CButton*>(GetDlgItem(id)) : nullptr) button->setAutoExclusive(false);
        } else if (choice.kind == PanelChoice::List) {
            auto* list = dynamic_cast<CComboBox*>(GetDlgItem(choice.ids[0]));
            // The first null text ends the list. Each entry carries its own index as item data,
            // which DoDataExchange reads back as the choice's value.
            for (size_t item = 0; list && item < std::size(choice.texts) && choice.texts[item]; ++item) {
                list->AddString(choice.texts[item]);
                list->SetItemData(int(item), item);
            }
        }
    }
    if (m_layout.angle.field) {
        CRect place;
        if (CWnd* placeholder = GetDlgItem(kAnglePlaceholder)) {
            const QRect r = placeholder->GetWidget()->geometry();
            // The right and bottom edges are computed from the size because QRect::right() and
            // bottom() lie one pixel short of left + width and top + height.
            place = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        }
        m_angleControl = new OUIPopupAngleCtrl;
        m_angleControl->Create(0x10000000 /* visible */, place, this, kAngleControl);
    }
    if (m_layout.colourWell.field) {
        m_colourWell = new CColourRect;
        SubclassDlgItem(kColourWell, *m_colourWell);
    }
    if (m_layout.pattern.field) {
        m_patternSwatch = new CPatternRect;
        SubclassDlgItem(kPatternSwatch, *m_patternSwatch);
    }
    if (m_layout.direction.field) {
        QRect place;
        if (CWnd* placeholder = GetDlgItem(kDirectionPlaceholder)) place = placeholder->GetWidget()->geometry();
        m_directionControl = new OUIDirectionCtrl(this);
        m_directionControl->SetDlgCtrlID(kDirectionControl);
        m_directionControl->setGeometry(place);
        m_directionControl->LoadImages(TpArrowStrip(false), TpArrowStrip(true));
        m_directionControl->show();
    }
    // Repeats the load done before the window existed, this time reaching the angle control,
    // swatches and direction control created above.
    if (m_params) LoadControls();
    // Edit and list changes raised while the base initialises are swallowed by OnCommand instead
    // of being stored as user input.
    m_loading = true;
    CFilterDialog::OnInitDialog();
    m_loading = false;
    m_initialised = true;
    EnableDependants();
    if (m_layout.resize != PanelResize::None) {
        RzInit(this, false);
        for (const PanelPair& pair : m_layout.pairs) {
            RzAddControl(pair.editId, kRzRight, 0);
            RzAddControl(pair.sliderId, kRzStretch, 0);
        }
        if (m_layout.resize == PanelResize::All)
            for (const PanelChoice& choice : m_layout.choices)
                if (choice.kind == PanelChoice::List) RzAddControl(choice.ids[0], kRzStretch, 0);
    }
    if (m_layout.originTool.toolId) {
        SubclassDlgItem(m_layout.originTool.buttonId, m_originButton);
        m_originButton.SetImages(TpTargetImage(), 16);
        const std::string prompt = OCResString(m_layout.originTool.toolId, FilterToolStrings::Module()).str();
        // The tip is the part of the string after the line break. Without one, find returns npos,
        // npos + 1 wraps to 0 and the whole string is used.
        m_originButton.setToolTip(QString::fromStdString(prompt.substr(prompt.find('\n') + 1)));
        // Bound before it is selected, so the tool already has this panel's parameters when it
        // becomes current.
        BindOriginTool();
        SelectOriginTool();
        // The current tool can change outside the panel, so the button's pressed state is
        // refreshed by polling every 50 ms.
        m_originTimer = new QTimer(this);
        QObject::connect(m_originTimer, &QTimer::timeout, this, [this] { UpdateOriginButton(); });
        m_originTimer->start(50);
    }
    return true;
}

// The tool receives a plain pointer while the panel keeps ownership. The call must therefore be
// repeated whenever m_params is replaced, and undone in the destructor.
void CTablePanel::BindOriginTool()
{
    if (COriginMt* tool = GetOriginTool()) tool->Bind(&m_originLink, m_params.get());
}

void CTablePanel::SelectOriginTool()
{
    CToolManager::Instance().SelectTool(int(m_layout.originTool.toolId));
    UpdateOriginButton();
}

void CTablePanel::UpdateOriginButton()
{
    if (m_layout.originTool.toolId)
        m_originButton.SetPressed(CToolManager::Instance().GetCurrentToolId() == int(m_layout.originTool.toolId));
}

// Runs in both directions: UpdateData(true) reads the windows into the members and
// UpdateData(false) writes them out. It never touches m_params; the handlers do that afterwards.
void CTablePanel::DoDataExchange(CDataExchange* pDX)
{
    CFilterDialog::DoDataExchange(pDX);
    for (size_t i = 0; i < m_pairs.size(); ++i) m_pairs[i]->DDX_SliderEdit(pDX, m_layout.pairs[i].editId, m_layout.pairs[i].sliderId);
    for (size_t i = 0; i < m_choices.size(); ++i) {
        const PanelChoice& choice = m_layout.choices[i];
        if (choice.kind == PanelChoice::List) {
            auto* list = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(choice.ids[0]));
            if (!list) continue;
            // A list with nothing selected counts as entry 0.
            if (pDX->m_bSaveAndValidate) m_choices[i] = list->GetCurSel() < 0 ? 0 : int(list->GetItemData(list->GetCurSel()));
            else list->SetCurSel(m_choices[i]);
        } else if (choice.kind == PanelChoice::Check) {
            DDX_Check(pDX, choice.ids[0], m_choices[i]);
        } else {
            // Radio buttons are only written, never read back. Their index is set by OnCommand
            // from the clicked id.
            for (size_t b = 0; b < std::size(choice.ids) && choice.ids[b]; ++b) {
                auto* button = dynamic_cast<CButton*>(pDX->PrepareCtrl(choice.ids[b]));
                if (!button) continue;
                if (!pDX->m_bSaveAndValidate) button->SetCheck(int(b) == m_choices[i] ? BST_CHECKED : BST_UNCHECKED);
            }
        }
    }
    if (m_layout.angle.field) DDX_Text(pDX, kAngleEdit, m_angleText);
}

bool CTablePanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    // Handled ahead of the m_params test because selecting the tool does not need parameters.
    if (m_layout.originTool.toolId && id == m_layout.originTool.buttonId && code == BN_CLICKED) {
        SelectOriginTool();
        return true;
    }
    // Edit and list changes are consumed here while the panel fills its own controls; without
    // this, Show would store the values it had just displayed and start another preview.
    if (m_loading || !m_params) {
        if (code == EN_CHANGE || code == CBN_SELCHANGE) return true;
        return CFilterDialog::OnCommand(wParam, lParam);
    }
    if (m_colourWell && id == kColourWell && code == kSwatchChanged) {
        SetPanelField(*m_params, m_layout.colourWell.field, m_colourWell->GetColour());
        OnParamsStored();
        StartPreviewTimer();
        return true;
    }
    if (m_patternSwatch && id == kPatternSwatch && code == kSwatchChanged) {
        m_params->SetMapField(m_layout.pattern.field, m_patternSwatch->GetBitmap());
        OnParamsStored();
        StartPreviewTimer();
        return true;
    }
    if (m_directionControl && id == kDirectionControl && code == 0) {
        SetPanelField(*m_params, m_layout.direction.field, m_directionControl->m_direction);
        OnParamsStored();
        RequestPreview();
        return true;
    }
    if (code == EN_CHANGE) {
        for (size_t i = 0; i < m_layout.pairs.size(); ++i)
            if (m_layout.pairs[i].editId == id) {
                OnPairEdited(i);
                return true;
            }
        if (m_layout.angle.field && id == kAngleEdit) {
            OnAngleEdited();
            return true;
        }
    }
    for (size_t i = 0; i < m_layout.choices.size(); ++i) {
        const PanelChoice& choice = m_layout.choices[i];
        const bool listChange = choice.kind == PanelChoice::List && code == CBN_SELCHANGE && choice.ids[0] == id;
        const bool click = choice.kind != PanelChoice::List && code == BN_CLICKED && std::ranges::count(choice.ids, id) > 0;
        // Unused slots in choice.ids hold 0, so a command with id 0 would otherwise match one of
        // them.
        if (listChange || (click && id != 0)) {
            // The stored value of a radio group is the position of the clicked id, so a click on
            // the third button gives 2.
            if (choice.kind == PanelChoice::Radios) m_choices[i] = int(std::ranges::find(choice.ids, id) - std::begin(choice.ids));
            OnChoice(i);
            return true;
        }
    }
    return CFilterDialog::OnCommand(wParam, lParam);
}

// With ownsOkCancel set, OK does nothing at this level; otherwise the base handles it. OnCancel
// follows the same rule.
void CTablePanel::OnOK()
{
    if (!m_layout.ownsOkCancel) CFilterDialog::OnOK();
}

void CTablePanel::OnCancel()
{
    if (!m_layout.ownsOkCancel) CFilterDialog::OnCancel();
}

// Works out what storing the shown value would leave in the field. Fields that are not Real lose
// their fraction, so 12.7 against a stored 12 is no change. The comparison is exact, without a
// tolerance.
bool CTablePanel::PairDiffers(size_t index, double shown) const
{
    const PanelPair& pair = m_layout.pairs[index];
    const double stored = GetPanelField(*m_params, pair.field);
    double taken = Stored(pair, shown);
    for (const FilterFieldInfo& field : m_params->GetFields())
        if (field.name && std::string_view(field.name) == pair.field && field.kind != FilterFieldInfo::Real) taken = std::trunc(taken);
    return taken != stored;
}

void CTablePanel::StorePair(size_t index, double shown)
{
    SetPanelField(*m_params, m_layout.pairs[index].field, Stored(m_layout.pairs[index], shown));
}

LRESULT CTablePanel::OnHScroll(WPARAM wParam, LPARAM lParam)
{
    if (!m_params) return 0;
    // Brings the windows' current contents into the pairs before the sliders are read.
    UpdateData(true);
    std::vector<double> values;
    std::vector<bool> stores;
    bool differs = false;
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        // lParam identifies the slider that moved. Under ScrolledOnly the other pairs keep their
        // current value and are not stored; in the other modes all pairs are read from their
        // sliders.
        const bool scrolled = lParam == LPARAM(static_cast<CSliderCtrl*>(&m_pairs[i]->GetSlider()));
        const bool takes = m_layout.sliderStore != PanelSliderStore::ScrolledOnly || scrolled;
        values.push_back(takes ? m_pairs[i]->UpdateFromSlider() : m_pairs[i]->GetValue());
        stores.push_back(takes);
        differs = differs || PairDiffers(i, values.back());
    }
    if (m_layout.sliderStore == PanelSliderStore::IfChanged && !differs) {
        // Nothing new to store, but the display is still refreshed so that the edits match the
        // values just read.
        Show();
        return 0;
    }
    // Stored only after all values are collected, so OnParamsStored runs once, with the parameters
    // complete.
    for (size_t i = 0; i < m_pairs.size(); ++i)
        if (stores[i]) StorePair(i, values[i]);
    OnParamsStored();
    Show();
    // Codes up to SB_THUMBPOSITION are line steps, page steps and the released thumb. Higher ones,
    // such as SB_THUMBTRACK during a drag, have been stored and shown by now but ask for no
    // preview.
    if (m_layout.sliderStore == PanelSliderStore::StepsOnly && LOWORD(DWORD(wParam)) > SB_THUMBPOSITION) return 0;
    Ask(m_layout.sliderPreview);
    return 0;
}

void CTablePanel::OnPairEdited(size_t index)
{
    UpdateData(true);
    CSliderEdit& control = *m_pairs[index];
    // Taken before the control is updated, so that the user's own text can be put back below.
    const std::string typed = control.GetText();
    const double parsed = control.UpdateFromEdit();
    const double value = AdjustTyped(index, parsed);
    if (value != parsed) control.SetValue(value);
    // Stores what the control holds after AdjustTyped, not the raw text, so field and slider
    // agree.
    StorePair(index, control.GetValue());
    OnParamsStored();
    // Show would replace the text under the user's cursor with the formatted value. For textKept
    // pairs the typed text is restored instead, with m_loading set so that this does not count as
    // another edit.
    if (m_layout.pairs[index].textKept) {
        m_loading = true;
        control.GetEdit().SetWindowText(typed);
        m_loading = false;
    } else {
        Show();
    }
    StartPreviewTimer();
}

void CTablePanel::OnAngleEdited()
{
    UpdateData(true);
    // An emptied edit leaves the stored angle as it was, so the user can clear the field and type
    // a new number.
    if (m_angleText.empty()) return;
    // Out-of-range input is clamped, not wrapped: 400 becomes 359 and -5 becomes 0.
    const int angle = std::clamp(PanelLeadingInt(m_angleText), 0, 359);
    if (m_angleControl) m_angleControl->SetAngle(angle);
    m_angleText = TpFormatInt(angle);
    SetPanelField(*m_params, m_layout.angle.field, angle);
    OnParamsStored();
    Show();
    StartPreviewTimer();
}

LRESULT CTablePanel::OnAngleReported(WPARAM, LPARAM)
{
    if (!m_params || !m_angleControl) return 0;
    // The control's angle is mirrored into the stored one: 30 gives 330. A reading of 0 gives 360,
    // which is folded to 0 to stay within 0 to 359.
    int angle = int(360.0 - m_angleControl->GetAngle());
    if (angle == 360) angle = 0;
    m_angleText = TpFormatInt(angle);
    SetPanelField(*m_params, m_layout.angle.field, angle);
    OnParamsStored();
    Show();
    RequestPreview();
    return 0;
}

void CTablePanel::OnChoice(size_t index)
{
    const PanelChoice& choice = m_layout.choices[index];
    const int radio = m_choices[index];
    // Reads check boxes and lists into m_choices. A radio group's index was set by OnCommand
    // before this call and is carried across it.
    UpdateData(true);
    if (choice.kind == PanelChoice::Radios) m_choices[index] = radio;
    SetPanelField(*m_params, choice.field, m_choices[index]);
    OnParamsStored();
    // With auto-exclusion off, the previously checked button stays checked until Show rewrites the
    // group.
    if (choice.kind == PanelChoice::Radios) Show();
    EnableDependants();
    Ask(choice.preview);
}

// Only check boxes control other items. If two of them list the same id, the later one in the
// layout decides.
void CTablePanel::EnableDependants()
{
    for (size_t i = 0; i < m_choices.size(); ++i)
        if (m_layout.choices[i].kind == PanelChoice::Check)
            for (UINT id : m_layout.choices[i].enables)
                if (CWnd* control = id ? GetDlgItem(id) : nullptr) control->GetWidget()->setEnabled(m_choices[i] != 0);
}

// Clears m_loading at the end instead of restoring its earlier value, so it must not be called
// inside a stretch that still relies on the flag.
void CTablePanel::Show()
{
    m_loading = true;
    UpdateData(false);
    m_loading = false;
}

void CTablePanel::Ask(PanelPreview preview)
{
    if (preview == PanelPreview::Immediate) RequestPreview();
    else StartPreviewTimer();
}
