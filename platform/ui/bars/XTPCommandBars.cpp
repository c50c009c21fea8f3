/*
 * Manages a main frame's menu bar and toolbars, and supplies command icons, shortcut texts and
 * tooltips. Toolbars are owned in one list and arranged in another, m_rows, which holds the rows
 * of each side; Add and DockRightOf edit the rows and ApplyRows repeats them on the QMainWindow.
 * Saving writes the controls of customizable bars as text, then the status bar's state and the
 * frame's layout, and loading applies them in that order. The toolbars must exist with their ids
 * before a load, because the values and Qt's layout find them by id and by widget name.
 */
#include "platform/ui/bars/XTPCommandBars.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/bars/DeferredIconEngine.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPCustomizeCommands.h"
#include "platform/ui/bars/XTPPaintManager.h"
#include "platform/ui/core/AccelResource.h"
#include "platform/ui/core/Accelerators.h"
#include "platform/ui/dock/DockLayoutCheck.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStringList>
#include <QSvgRenderer>
#include <QToolBar>

#include <algorithm>
#include <optional>

namespace {

constexpr const char* kLayoutValue = "Layout";
// The frame's layout leaves out its status bar: whether it shows is kept beside it.
constexpr const char* kStatusBarValue = "StatusBar";
// QMainWindow stores this number in the saved state and refuses a state that carries another one,
// so changing it discards the layouts users have already saved. The saved controls are separate
// values and are not affected.
constexpr int kLayoutVersion = 1;
// A saved layout holds a few dozen bytes per bar; anything far larger is not ours.
constexpr std::size_t kMaxLayoutSize = 1 << 20;

Qt::ToolBarArea AreaOf(int position)
{
    switch (position) {
    case xtpBarBottom: return Qt::BottomToolBarArea;
    case xtpBarLeft: return Qt::LeftToolBarArea;
    case xtpBarRight: return Qt::RightToolBarArea;
    default: return Qt::TopToolBarArea;
    }
}

// The cast relies on a toolbar's widget being a QToolBar. GetWidget makes the widget if there is
// none yet.
QToolBar* ToolBarWidget(CXTPToolBar* bar) { return static_cast<QToolBar*>(bar->GetWidget()); }

// The frame's status bar, null when it has none (asking the frame itself would make one).
QStatusBar* StatusBarOf(const QMainWindow& frame) { return frame.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly); }

} // namespace

// Images.

QPixmap CXTPImageManager::LoadBitmapResource(UINT resourceId, QSize size)
{
    // An SVG is preferred to a PNG of the same number and is drawn to fill the whole size. A PNG
    // keeps its proportions, so a 32 by 16 picture asked for at 18 by 18 comes out as 18 by 9. The
    // result is null when neither can be read.
    QString base = QString(":/bitmaps/%1").arg(resourceId);
    if (QFile::exists(base + ".svg")) {
        QSvgRenderer renderer(base + ".svg");
        if (!renderer.isValid()) return {};
        QPixmap pixmap(size);
        // A new QPixmap has undefined contents, so it must be cleared before the SVG is drawn over
        // it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        return pixmap;
    }
    QPixmap pixmap(base + ".png");
    return pixmap.isNull() ? pixmap : pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

int CXTPImageManager::SetIcons(std::span<const IconPair> pairs)
{
    int count = 0;
    for (const IconPair& pair : pairs)
        if (SetIcon(pair.commandId, pair.resourceId)) ++count;
    return count;
}

bool CXTPImageManager::SetIcon(UINT commandId, UINT resourceId)
{
    QString base = QString(":/bitmaps/%1").arg(resourceId);
    if (!QFile::exists(base + ".svg") && !QFile::exists(base + ".png")) return false;
    // GetIcon looks at the given and cached icons before it makes one from a resource, so both are
    // dropped or the new resource would stay hidden. A missing resource has returned above,
    // leaving the old icon in place.
    m_resources[commandId] = resourceId;
    m_icons.erase(commandId);
    m_commandIcons.erase(commandId);
    return true;
}

bool CXTPImageManager::SetCommandIcon(UINT commandId, const QIcon& icon)
{
    if (icon.isNull()) return false;
    m_commandIcons[commandId] = icon;
    return true;
}

UINT CXTPImageManager::GetIconResource(UINT commandId) const
{
    auto it = m_resources.find(commandId);
    return it == m_resources.end() ? 0 : it->second;
}

UINT CXTPImageManager::AddCustomIcon(const QIcon& icon)
{
    if (icon.isNull()) return 0;
    // The map is ordered, so its last key is the highest id in use and the new id is one more. Ids
    // are not filled in from gaps, and 0 is left to mean no icon.
    const UINT id = m_customIcons.empty() ? kFirstCustomIcon : m_customIcons.rbegin()->first + 1;
    m_customIcons[id] = icon;
    return id;
}

void CXTPImageManager::SetCustomIcon(UINT id, const QIcon& icon)
{
    if (id >= kFirstCustomIcon && !icon.isNull()) m_customIcons[id] = icon;
}

QIcon CXTPImageManager::GetIcon(UINT commandId) const
{
    // Custom ids and command ids share this lookup: a custom icon wins, then an icon given for the
    // command, then the command's bitmap resource.
    if (auto custom = m_customIcons.find(commandId); custom != m_customIcons.end()) return custom->second;
    if (auto given = m_commandIcons.find(commandId); given != m_commandIcons.end()) return given->second;
    UINT resource = GetIconResource(commandId);
    if (!resource) return {};
    auto cached = m_icons.find(commandId);
    if (cached != m_icons.end()) return cached->second;
    // The pictures are rendered when the icon is first drawn: most commands' icons show only
    // in menus and flyouts that may never open.
    QIcon icon(new DeferredIconEngine([resource] {
        // This runs after GetIcon has returned, hence the resource number captured by value. With
        // both sizes present, a request for 36 pixels need not enlarge the 18-pixel picture.
        QIcon pictures;
        for (int size : {18, 36}) pictures.addPixmap(LoadBitmapResource(resource, QSize(size, size)));
        return pictures;
    }));
    // Copies of a QIcon share their engine, so the cached icon and the returned one render their
    // pictures only once between them.
    m_icons[commandId] = icon;
    return icon;
}

// Shortcut texts.

std::string CXTPShortcutManager::FindDefaultAccelerator(int commandId) const
{
    if (!m_accelResourceId || commandId <= 0) return {};
    for (const ACCEL& entry : LoadAcceleratorResource(m_accelResourceId)) {
        // Entries for a character rather than a virtual key are passed over. When a command has
        // several shortcuts, the first one in the table is shown.
        if (entry.cmd != commandId || !(entry.fVirt & FVIRTKEY)) continue;
        return OndixACC::ShortcutText(entry.key, OndixACC::EntryModifiers(entry));
    }
    return {};
}

// Tooltips.

void CXTPToolTipContext::ShowTitleAndDescription(bool show, bool) { m_titleAndDescription = show; }

std::string CXTPToolTipContext::FormatTip(const std::string& title, const std::string& description) const
{
    if (!m_titleAndDescription || description.empty() || description == title) return title;
    // The tip is rich text, so a less-than sign in either text would start a tag if it were not
    // escaped. Passing both texts to one arg call also keeps a "%2" inside the title from being
    // replaced.
    QString tip = QString("<b>%1</b><br>%2").arg(QString::fromStdString(title).toHtmlEscaped(),
                                                 QString::fromStdString(description).toHtmlEscaped());
    return tip.toStdString();
}

// The collection.

CXTPCommandBars::CXTPCommandBars(QMainWindow* frame, CWnd* site) : m_frame(frame), m_site(site) {}

CXTPCommandBars::~CXTPCommandBars()
{
    // The bars point back to this collection, so they are destroyed here, while its other members
    // still exist.
    m_toolBars.clear();
    m_menuBar.reset();
}

CXTPPaintManager* CXTPCommandBars::GetPaintManager() const { return XTPPaintManager(); }

CXTPMenuBar* CXTPCommandBars::SetMenu(const std::string& title, UINT menuId)
{
    auto menuBar = std::make_unique<CXTPMenuBar>();
    menuBar->SetCommandBars(this);
    menuBar->SetTitle(title);
    // The new menu bar is loaded completely before it replaces the old one, so a failed load
    // leaves the current menu in place. It is given the collection first, which lets it find the
    // site for its commands.
    if (!menuBar->LoadMenuBar(menuId)) return nullptr;
    m_menuBar = std::move(menuBar);
    if (m_frame) m_frame->setMenuBar(static_cast<QMenuBar*>(m_menuBar->GetWidget()));
    return m_menuBar.get();
}

CXTPToolBar* CXTPCommandBars::Add(const std::string& title, int position, const CRuntimeClass* barClass)
{
    if (!barClass) barClass = RUNTIME_CLASS(CXTPToolBar);
    if (!barClass->IsDerivedFrom(RUNTIME_CLASS(CXTPToolBar)) || barClass->IsDerivedFrom(RUNTIME_CLASS(CXTPMenuBar)))
        return nullptr;
    auto* bar = static_cast<CXTPToolBar*>(barClass->CreateObject());
    if (!bar) return nullptr;
    m_toolBars.emplace_back(bar);
    bar->SetCommandBars(this);
    bar->SetTitle(title);
    bar->SetPosition(position);
    // Each added bar starts a row of its own; DockRightOf can join it to another. With a frame,
    // ApplyRows makes the widget before the caller can set a bar id, and SetBarID renames it
    // afterwards.
    m_rows[position].push_back({bar});
    ApplyRows(position);
    return bar;
}

void CXTPCommandBars::SetCustomizeMode(bool on)
{
    m_customizeMode = on;
    if (!on) m_dragControl = nullptr;
}

CXTPToolBar* CXTPCommandBars::FindToolBarOf(const QWidget* widget) const
{
    for (const auto& bar : m_toolBars) {
        const QWidget* barWidget = bar->GetWidget();
        // isAncestorOf does not count a widget as its own ancestor, so the bar's own widget is
        // tested separately.
        if (barWidget && widget && (widget == barWidget || barWidget->isAncestorOf(widget))) return bar.get();
    }
    return nullptr;
}

void CXTPCommandBars::Remove(CXTPToolBar* bar)
{
    auto owned = std::find_if(m_toolBars.begin(), m_toolBars.end(), [bar](const auto& entry) { return entry.get() == bar; });
    if (owned == m_toolBars.end()) return;
    // Every reference to the bar is removed before the erase at the end destroys it: the frame
    // call needs its widget, and the dragged control is asked for its parent while it is still
    // alive.
    for (auto& [position, rows] : m_rows) {
        for (auto& row : rows) std::erase(row, bar);
        std::erase_if(rows, [](const auto& row) { return row.empty(); });
    }
    if (m_frame) m_frame->removeToolBar(ToolBarWidget(bar));
    if (m_dragControl && m_dragControl->GetParent() == bar) m_dragControl = nullptr;
    m_toolBars.erase(owned);
}

CXTPToolBar* CXTPCommandBars::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_toolBars[std::size_t(index)].get() : nullptr;
}

CXTPToolBar* CXTPCommandBars::GetToolBar(UINT barId) const
{
    for (const auto& bar : m_toolBars)
        if (bar->GetBarID() == barId) return bar.get();
    return nullptr;
}

void CXTPCommandBars::DockRightOf(CXTPToolBar* bar, CXTPToolBar* neighbour)
{
    if (!bar || !neighbour || bar == neighbour) return;
    // The bar leaves its old row first, and rows left empty go too. With rows A and B C, docking A
    // right of B leaves the single row B A C.
    for (auto& [position, rows] : m_rows) {
        for (auto& row : rows) row.erase(std::remove(row.begin(), row.end(), bar), row.end());
        std::erase_if(rows, [](const auto& row) { return row.empty(); });
    }
    auto& rows = m_rows[neighbour->GetPosition()];
    for (auto& row : rows) {
        auto it = std::find(row.begin(), row.end(), neighbour);
        if (it != row.end()) {
            row.insert(it + 1, bar);
            break;
        }
    }
    int oldPosition = bar->GetPosition();
    bar->SetPosition(neighbour->GetPosition());
    // When the bar changes sides, the side it left is laid out again as well, now without it.
    if (oldPosition != bar->GetPosition()) ApplyRows(oldPosition);
    ApplyRows(bar->GetPosition());
}

void CXTPCommandBars::ApplyRows(int position)
{
    if (!m_frame) return;
    Qt::ToolBarArea area = AreaOf(position);
    // Taking a toolbar out of the frame hides it: remember which were shown.
    std::map<CXTPToolBar*, bool> visible;
    // All bars of this side are taken out before any is put back, so that the frame receives them
    // in the order of the rows, with a break before each row but the first.
    for (const auto& row : m_rows[position])
        for (CXTPToolBar* bar : row) {
            visible[bar] = bar->IsVisible();
            m_frame->removeToolBar(ToolBarWidget(bar));
        }
    bool firstRow = true;
    for (const auto& row : m_rows[position]) {
        if (!firstRow) m_frame->addToolBarBreak(area);
        for (CXTPToolBar* bar : row) {
            m_frame->addToolBar(area, ToolBarWidget(bar));
            ToolBarWidget(bar)->setVisible(visible[bar]);
        }
        firstRow = false;
    }
}

CXTPControl* CXTPCommandBars::FindControl(int type, int id, bool visibleOnly, bool recursive) const
{
    // The menu bar is searched first, and even when only visible controls are wanted; hidden
    // toolbars are then skipped. The toolbars follow in the order they were added, and the first
    // match wins.
    if (m_menuBar)
        if (CXTPControl* control = m_menuBar->GetControls()->FindControl(type, id, visibleOnly, recursive)) return control;
    for (const auto& bar : m_toolBars) {
        if (visibleOnly && !bar->IsVisible()) continue;
        if (CXTPControl* control = bar->GetControls()->FindControl(type, id, visibleOnly, recursive)) return control;
    }
    return nullptr;
}

namespace {

// A customisable toolbar's buttons are kept as the value "Controls<bar id>", one line per
// button: id, type, style, begins a group (0 or 1), then the user's caption and image; a new
// menu's line adds the ids of the commands in its popup.
constexpr std::size_t kMaxControlsText = 1 << 20;
// Limits both the controls of one bar and the commands of one new menu.
constexpr int kMaxSavedControls = 512;
// A button image is kept as a small PNG; larger or bigger images are not a button's.
constexpr qsizetype kMaxSavedImageText = 1 << 14;
// The size asked for when saving, in device-independent pixels. At a device pixel ratio of 2 the
// picture can be 32 pixels a side, which the limit below still accepts on reading.
constexpr int kSavedImageSize = 16;
constexpr int kMaxSavedImageSide = 64;

std::string BarControlsValue(const CXTPToolBar& bar) { return "Controls" + std::to_string(bar.GetBarID()); }

// The image the user gave a button, as base64 PNG text; empty when it has none.
std::string SavedImageText(const CXTPImageManager& images, const CXTPControl& control)
{
    if (!control.GetCustomIconId()) return {};
    const QIcon icon = images.GetIcon(UINT(control.GetCustomIconId()));
    if (icon.isNull()) return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!icon.pixmap(kSavedImageSize, kSavedImageSize).toImage().save(&buffer, "PNG")) return {};
    return png.toBase64().toStdString();
}

// The commands of a new menu's popup, as ids separated by commas.
std::string MenuCommandsText(const CXTPControl& menu)
{
    // Commands 101 and 102 give "101,102"; a menu with no popup bar or an empty one gives an empty
    // text. The cast needs a popup control, which the caller ensures with IsNewMenuControl.
    std::string text;
    const CXTPCommandBar* popup = static_cast<const CXTPControlPopup&>(menu).GetCommandBar();
    for (int i = 0; popup && i < popup->GetControls()->GetCount(); ++i)
        text += (i ? "," : "") + std::to_string(popup->GetControls()->GetAt(i)->GetID());
    return text;
}

// One line a control: id (0 for a new menu), type, style, begin group, custom caption and
// custom image; for a new menu, then its commands.
std::string ControlsText(const CXTPToolBar& bar, const CXTPImageManager& images)
{
    std::string text;
    const CXTPControls* controls = bar.GetControls();
    for (int i = 0; i < controls->GetCount(); ++i) {
        const CXTPControl* control = controls->GetAt(i);
        // Temporary controls are not written, or a load would add them as ordinary ones.
        if (control->IsTemporary()) continue;
        text += std::to_string(control->GetID()) + '\t' + std::to_string(control->GetType()) + '\t' +
                std::to_string(control->GetStyle()) + '\t' + (control->GetBeginGroup() ? "1" : "0") + '\t' +
                control->GetCustomCaption() + '\t' + SavedImageText(images, *control);
        if (IsNewMenuControl(*control)) text += '\t' + MenuCommandsText(*control);
        text += '\n';
    }
    return text;
}

// One line of the saved text after its checks. Lines are gathered in this form first, so a bar's
// controls are not touched until the whole text has been read.
struct SavedControl {
    int id = 0, type = 0, style = 0;
    bool beginGroup = false;
    std::string caption;
    QImage image;
    std::vector<int> menuCommands; // a new menu's
};

bool ReadSavedNumber(const QString& text, int minimum, int maximum, int& value)
{
    bool ok = false;
    // The value is stored even when the check fails, so callers must go by the result. Both bounds
    // are included.
    value = text.toInt(&ok);
    return ok && value >= minimum && value <= maximum;
}

// A saved button image; false when the text is not a small PNG.
bool ReadSavedImage(const QString& text, QImage& image)
{
    // No text means no image, which is valid and leaves the image null.
    if (text.isEmpty()) return true;
    if (text.size() > kMaxSavedImageText) return false;
    // A decoding error yields an empty array, which the check below refuses.
    const QByteArray png = QByteArray::fromBase64(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    QBuffer buffer;
    buffer.setData(png);
    QImageReader reader(&buffer, "PNG");
    // The size comes from the PNG header, so a picture that is too large is refused before its
    // pixels are decoded.
    const QSize size = reader.size();
    if (png.isEmpty() || !size.isValid() || size.width() > kMaxSavedImageSide || size.height() > kMaxSavedImageSide)
        return false;
    return reader.read(&image);
}

// A new menu's command ids; false when one is not a command id or there are too many.
bool ReadMenuCommands(const QString& text, std::vector<int>& ids)
{
    // Skipping empty parts makes an empty field a menu without commands rather than an error.
    const QStringList fields = text.split(',', Qt::SkipEmptyParts);
    if (fields.size() > kMaxSavedControls) return false;
    for (const QString& field : fields)
        if (!ReadSavedNumber(field, 1, 0xFFFF, ids.emplace_back())) return false;
    return true;
}

// The lines of a saved value; nothing when any line does not read. Lines saved before
// button images were kept have five fields; only a new menu's has a seventh.
std::optional<std::vector<SavedControl>> ReadControlsText(const std::string& text)
{
    if (text.size() > kMaxControlsText) return std::nullopt;
    std::vector<SavedControl> saved;
    const QStringList lines = QString::fromStdString(text).split('\n', Qt::SkipEmptyParts);
    if (lines.size() > kMaxSavedControls) return std::nullopt;
    for (const QString& line : lines) {
        // Empty parts are kept here, since fields are known by their place: a button with neither
        // caption nor image still has six.
        const QStringList fields = line.split('\t');
        SavedControl control;
        int group = 0;
        // The field count is tested first, which makes the indexing after it valid. Type and style
        // are checked against the first and last accepted enumerators, so a control type added
        // outside that range makes a bar's whole saved text unreadable until the bounds are
        // widened.
        if (fields.size() < 5 || fields.size() > 7 || !ReadSavedNumber(fields[0], 0, 0xFFFF, control.id) ||
            !ReadSavedNumber(fields[1], xtpControlButton, xtpControlCheckBox, control.type) ||
            !ReadSavedNumber(fields[2], xtpButtonAutomatic, xtpButtonIconAndCaption, control.style) ||
            !ReadSavedNumber(fields[3], 0, 1, group) || (fields.size() >= 6 && !ReadSavedImage(fields[5], control.image)))
            return std::nullopt;
        if (control.id == 0 && control.type != xtpControlSplitButtonPopup) return std::nullopt; // only new menus lack an id
        // Reached with id 0 only for a new menu. Its command field may be missing, which gives an
        // empty menu.
        if (fields.size() == 7 && (control.id != 0 || !ReadMenuCommands(fields[6], control.menuCommands)))
            return std::nullopt;
        control.beginGroup = group != 0;
        control.caption = fields[4].toStdString();
        saved.push_back(std::move(control));
    }
    return saved;
}

void RestoreControls(CXTPCommandBars& bars, CXTPToolBar& bar, CXTPImageManager& images, const std::vector<SavedControl>& saved)
{
    CXTPControls* controls = bar.GetControls();
    controls->RemoveAll();
    for (const SavedControl& entry : saved) {
        // The site is asked first, so a known command gets the control the site makes for it; the
        // saved type serves only when the site gives none.
        CXTPControl* control = entry.id == 0 ? AddNewMenuControl(bars, *controls)
                                             : controls->AddFromSite(entry.id, true, entry.beginGroup);
        if (!control) control = controls->Add(entry.type, entry.id);
        if (!control) continue;
        // Set again for controls that did not come through AddFromSite and so were not told of the
        // group.
        control->SetBeginGroup(entry.beginGroup);
        control->SetStyle(entry.style);
        if (!entry.caption.empty()) control->SetCustomCaption(entry.caption);
        // The picture is saved, not its icon id, so each restored image gets a new id and may have
        // a different one from the session that saved it.
        if (!entry.image.isNull()) control->SetCustomIconId(int(images.AddCustomIcon(QIcon(QPixmap::fromImage(entry.image)))));
        if (entry.menuCommands.empty() || !IsNewMenuControl(*control)) continue;
        CXTPCommandBar* popup = static_cast<CXTPControlPopup*>(control)->GetCommandBar();
        for (int id : entry.menuCommands)
            if (CXTPControl* command = popup->GetControls()->Add(xtpControlButton, id)) command->LoadStrings(true);
        popup->RecalcLayout();
    }
    bar.RecalcLayout();
}

} // namespace

bool CXTPCommandBars::SaveCommandBars(const std::string& profileName) const
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry || !m_frame || profileName.empty()) return false;
    // The first value that cannot be written ends the save; those written before it stay.
    for (const auto& bar : m_toolBars)
        if (bar->IsCustomizable() && !registry->Set(profileName, BarControlsValue(*bar), ControlsText(*bar, m_images)))
            return false;
    QByteArray state = m_frame->saveState(kLayoutVersion);
    // isHidden tells whether the status bar itself was hidden. isVisible would also be false
    // whenever the frame is not showing.
    if (const QStatusBar* statusBar = StatusBarOf(*m_frame))
        if (!registry->Set(profileName, kStatusBarValue, DWORD(!statusBar->isHidden()))) return false;
    return registry->Set(profileName, kLayoutValue, std::vector<BYTE>(state.begin(), state.end()));
}

bool CXTPCommandBars::LoadCommandBars(const std::string& profileName)
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    // The controls are restored even without a frame, and the result speaks only for the layout:
    // false can follow a successful restore of controls. A bar whose text is missing or does not
    // read keeps the controls it has.
    if (registry && !profileName.empty())
        for (const auto& bar : m_toolBars) {
            std::string text;
            if (!bar->IsCustomizable() || !registry->Get(profileName, BarControlsValue(*bar), text)) continue;
            if (auto saved = ReadControlsText(text)) RestoreControls(*this, *bar, m_images, *saved);
        }
    if (!registry || !m_frame) return false;
    DWORD statusBarShown = 0;
    if (QStatusBar* statusBar = StatusBarOf(*m_frame); statusBar && registry->Get(profileName, kStatusBarValue, statusBarShown))
        statusBar->setVisible(statusBarShown != 0);
    std::vector<BYTE> state;
    if (!registry->Get(profileName, kLayoutValue, state) || state.size() > kMaxLayoutSize) return false;
    // The frame's own reading trusts the block: it is walked first, and a damaged one leaves the
    // layout as it is.
    const QByteArray layout(reinterpret_cast<const char*>(state.data()), qsizetype(state.size()));
    return OUI::Dock::IsSoundWindowLayout(layout, kLayoutVersion) && m_frame->restoreState(layout, kLayoutVersion);
}

void CXTPCommandBars::UpdateCommandBars()
{
    // Hidden toolbars are skipped to save running their update handlers; the menu bar is not
    // updated here.
    for (const auto& bar : m_toolBars)
        if (bar->IsVisible()) bar->UpdateCmdUI();
}

void CXTPCommandBars::RedrawCommandBars()
{
    // Rebuilds at once, hidden toolbars included, rather than waiting for the event loop as
    // DelayLayout does.
    if (m_menuBar) m_menuBar->RecalcLayout();
    for (const auto& bar : m_toolBars) bar->RecalcLayout();
}
