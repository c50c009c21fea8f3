#include "src/corvane/workspace/ToolsAndViews.h"

#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/workspace/CorvaneScrollView.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace OndixCorvane {

namespace {

using View = CCorvaneScrollView;

// The display mode a view button shows.
std::optional<View::DisplayMode> ModeOf(int id)
{
    switch (id) {
    case ID_CRVN_LOUPE: return View::Loupe;
    case ID_CRVN_SPLITH: return View::SplitH;
    case ID_CRVN_SPLITV: return View::SplitV;
    case ID_CRVN_TILEH: return View::TileH;
    case ID_CRVN_TILEV: return View::TileV;
    case ID_CRVN_CROP: return View::Crop;
    case ID_CRVN_SPOT: return View::Spot;
    default: return std::nullopt;
    }
}

} // namespace

CToolsAndViews::CToolsAndViews(QWidget* parent) : QWidget(parent), m_zoomBox(new QLineEdit(this))
{
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    AddButton(ID_CRVN_PAN, "Pan", "Pan", true);
    AddButton(ID_CRVN_SPOT, "Spot", "Spot", true);
    AddButton(ID_CRVN_CROP, "Crop", "Crop", true);
    AddButton(ID_CRVN_UNDO, "Undo", "Undo", false);
    AddButton(ID_CRVN_REDO, "Redo", "Redo", false);
    AddButton(ID_CRVN_LOUPE, "Loupe", "Single", true);
    AddButton(ID_CRVN_SPLITH, "SplitH", "Split H", true);
    AddButton(ID_CRVN_SPLITV, "SplitV", "Split V", true);
    AddButton(ID_CRVN_TILEH, "TileH", "Tile H", true);
    AddButton(ID_CRVN_TILEV, "TileV", "Tile V", true);
    AddButton(ID_CRVN_ZOOMOUT, "ZoomOut", "−", false);
    m_zoomBox->setObjectName("Zoom");
    m_zoomBox->setFixedWidth(80);
    layout->addWidget(m_zoomBox);
    QObject::connect(m_zoomBox, &QLineEdit::returnPressed, this, [this] { SetZoom(m_zoomBox->text()); });
    AddButton(ID_CRVN_ZOOMIN, "ZoomIn", "+", false);
    AddButton(ID_CRVN_ZOOMRECT, "ZoomRect", "Zoom Area", false);
    layout->addStretch(1);
}

void CToolsAndViews::AddButton(int id, const QString& name, const QString& text, bool checkable)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    // Never narrower than its text: the strip's width holds the dialog open instead.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setCheckable(checkable);
    layout()->addWidget(button);
    m_buttons[id] = button;
    QObject::connect(button, &QToolButton::clicked, this, [this, id] {
        OnCommand(id);
        UpdateControls();
    });
}

QAbstractButton* CToolsAndViews::GetButton(int id) const
{
    const auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second;
}

void CToolsAndViews::SetVertical(bool vertical)
{
    static_cast<QBoxLayout*>(layout())->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void CToolsAndViews::SetView(CCorvaneScrollView* view)
{
    m_view = view;
    UpdateControls();
}

bool CToolsAndViews::OnCommand(int id)
{
    if (!m_view) return false;
    if (const auto mode = ModeOf(id)) {
        // A second press of a tool's button leaves the tool.
        if (View::ToolMode(*mode) && m_view->GetDisplayMode() == *mode)
            m_view->RestoreLastDisplayMode();
        else
            m_view->SetDisplayMode(*mode, 2);
        return true;
    }
    switch (id) {
    case ID_CRVN_PAN:
        if (View::ToolMode(m_view->GetDisplayMode())) m_view->RestoreLastDisplayMode();
        return true;
    case ID_CRVN_ZOOMIN: m_view->ZoomIn(); return true;
    case ID_CRVN_ZOOMOUT: m_view->ZoomOut(); return true;
    case ID_CRVN_ZOOMRECT:
        if (m_view->GetDisplayMode() != View::Crop) m_view->ZoomRect();
        return true;
    case ID_CRVN_UNDO:
    case ID_CRVN_REDO:
        if (m_sessionCommand) m_sessionCommand(id);
        return true;
    default: return false;
    }
}

void CToolsAndViews::SetZoom(const QString& text)
{
    if (m_view && m_view->GetDisplayMode() != View::Crop) {
        bool number = false;
        const double percent = text.trimmed().toDouble(&number);
        if (text.trimmed().compare(QString::fromStdString(LoadResourceString(IDS_FULL_IMAGE)), Qt::CaseInsensitive) == 0)
            m_view->ZoomToFit();
        else if (number)
            m_view->SetZoomFromText(percent);
    }
    // An unreadable entry gives way to the zoom as it stands.
    UpdateControls();
    if (m_view) m_view->setFocus();
}

void CToolsAndViews::UpdateControls()
{
    const bool image = m_view && m_view->GetCvn() && m_view->GetCvn()->HasImage();
    const View::DisplayMode shown = m_view ? m_view->GetDisplayMode() : View::Loupe;
    for (const auto& [id, button] : m_buttons) {
        const auto mode = ModeOf(id);
        const bool zoom = id == ID_CRVN_ZOOMIN || id == ID_CRVN_ZOOMOUT || id == ID_CRVN_ZOOMRECT;
        button->setEnabled(image && !(zoom && shown == View::Crop));
        if (mode) button->setChecked(image && shown == *mode);
        if (id == ID_CRVN_PAN) button->setChecked(image && !View::ToolMode(shown));
    }
    m_zoomBox->setEnabled(image && shown != View::Crop);
    if (m_view && !m_zoomBox->hasFocus()) m_zoomBox->setText(QString::number(m_view->GetZoomPercent()) + "%");
}

} // namespace OndixCorvane
