/*
 * Shows the choices for a PDF export on two tabs and passes the user's edits to one shared model,
 * which holds the values and decides what is enabled. Control handlers write to the model, and
 * where an edit can affect other controls the page then reloads itself from it. Reloading sets off
 * none of those handlers, because they listen to signals that Qt emits for user actions only. OK
 * first asks the model whether it refuses, and the model's OnOK runs only if it doesn't.
 * RunPublishPDFSheet builds the model and the sheet for one modal run.
 */
#include "src/dialogs/publishpdf/PublishPDFSheet.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessage.h"
#include "platform/ui/WinApp.h"
#include "src/dialogs/printstudio/PrepressPage.h"
#include "src/dialogs/publishpdf/PublishPDFStrings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>

using namespace PublishPDFStrings;

namespace {

constexpr UINT kHelpTopic = 22;
constexpr UINT kHelpContext = 1;

QString Label(unsigned id) { return QString::fromStdString(Text(id)); }

// Appends without clearing, so it suits boxes that are filled once. The names keep their order,
// which makes a box's index the same as the model's index.
void Fill(QComboBox* combo, const std::vector<std::string>& names)
{
    for (const std::string& name : names) combo->addItem(QString::fromStdString(name));
}

} // namespace

// The widgets are created without a parent; the layouts hand them to the page, which then deletes
// them. The model is held by reference and must outlive the page.
CPDFGeneralPage::CPDFGeneralPage(CPublishPDFSheetModel& model, QWidget* parent)
    : QWidget(parent), m_fitPage(new QCheckBox(Label(IDS_FIT_PAGE))), m_fitWidth(new QCheckBox(Label(IDS_FIT_WIDTH))),
      m_preview(new QCheckBox(Label(IDS_PREVIEW))), m_compatibility(new QComboBox), m_colourSpace(new QComboBox),
      m_destination(new QComboBox), m_marks(new CPrepressLb), m_model(model)
{
    Fill(m_compatibility, CPublishPDFSheetModel::CompatibilityNames());
    Fill(m_colourSpace, CPublishPDFSheetModel::ColourSpaceNames());
    const PrepressMarkOptions& marks = model.Marks();
    // The position in this array is the entry number that PrepressMarkName and PrepressMarkIcon
    // receive, and TakeMarks lists the flags in the same order. A new mark must go into the same
    // place in both arrays, or ticks end up on the wrong flag.
    const bool ticks[] = {marks.fileInformation, marks.cropMarks, marks.registrationTargets, marks.greyscaleBar, marks.colourBar};
    for (int entry = 0; entry < int(std::size(ticks)); ++entry)
        m_marks->AddItem(PrepressMarkName(entry), PrepressMarkIcon(entry), ticks[entry]);
    m_marks->setCurrentRow(0);

    auto* opened = new QGroupBox(Label(IDS_WHEN_OPENED));
    auto* openedColumn = new QVBoxLayout(opened);
    openedColumn->addWidget(m_fitPage);
    openedColumn->addWidget(m_fitWidth);
    auto* choices = new QFormLayout;
    choices->addRow(Label(IDS_COMPATIBILITY), m_compatibility);
    choices->addRow(Label(IDS_COLOUR_SPACE), m_colourSpace);
    choices->addRow(Label(IDS_DESTINATION), m_destination);
    auto* marksGroup = new QGroupBox(Label(IDS_PREPRESS_MARKS));
    (new QVBoxLayout(marksGroup))->addWidget(m_marks);
    auto* column = new QVBoxLayout(this);
    column->addWidget(opened);
    column->addWidget(m_preview);
    column->addLayout(choices);
    column->addWidget(marksGroup);

    // clicked is not emitted by setChecked, so the Reload in these handlers can't call them again.
    // Reloading also shows any other value the model changed along with this one.
    connect(m_fitPage, &QCheckBox::clicked, this, [this](bool on) { m_model.SetFitPage(on), Reload(); });
    connect(m_fitWidth, &QCheckBox::clicked, this, [this](bool on) { m_model.SetFitWidth(on), Reload(); });
    connect(m_preview, &QCheckBox::clicked, this, [this](bool on) { m_model.SetPreview(on); });
    connect(m_compatibility, &QComboBox::activated, this, [this](int index) { m_model.SetCompatibility(index), Reload(); });
    connect(m_colourSpace, &QComboBox::activated, this, [this](int index) { m_model.SetColourSpace(index), Reload(); });
    connect(m_destination, &QComboBox::activated, this, [this](int index) { m_model.SetDestination(index); });
    // Set only after the list has been filled, so adding the entries can't write a half-filled
    // list back to the model.
    m_marks->onTicksChanged = [this] { TakeMarks(); };
    Reload();
}

// Copies every tick on each change rather than only the one that changed. Entry 1, for example, is
// written to cropMarks, matching the constructor's order.
void CPDFGeneralPage::TakeMarks()
{
    PrepressMarkOptions& marks = m_model.Marks();
    bool* const flags[] = {&marks.fileInformation, &marks.cropMarks, &marks.registrationTargets, &marks.greyscaleBar, &marks.colourBar};
    for (int entry = 0; entry < int(std::size(flags)); ++entry) *flags[entry] = m_marks->IsTicked(entry);
}

// Leaves the marks alone: their ticks are read from the model once, in the constructor, and
// afterwards flow only from the list to the model.
void CPDFGeneralPage::Reload()
{
    m_fitPage->setChecked(m_model.GetFitPage());
    m_fitWidth->setChecked(m_model.GetFitWidth());
    m_preview->setChecked(m_model.GetPreview());
    m_compatibility->setCurrentIndex(m_model.GetCompatibility());
    m_colourSpace->setCurrentIndex(m_model.GetColourSpace());
    // Clearing and refilling moves the current index, for instance to the first entry added. The
    // blocker hides these passing changes from listeners until the function returns. The list is
    // rebuilt each time, as the model's destinations may differ after another choice, and the
    // index is set last, when its entry exists.
    const QSignalBlocker quiet(m_destination);
    m_destination->clear();
    for (const ColourProfilePair& profile : m_model.GetDestinations()) m_destination->addItem(QString::fromStdString(profile.displayName));
    m_destination->setCurrentIndex(m_model.GetDestination());
}

CPDFSecurityPage::CPDFSecurityPage(CPublishPDFSheetModel& model, QWidget* parent)
    : QWidget(parent), m_requireOpen(new QCheckBox(Label(IDS_REQUIRE_OPEN))), m_openPassword(new QLineEdit),
      m_requireMaster(new QCheckBox(Label(IDS_REQUIRE_MASTER))), m_masterPassword(new QLineEdit), m_model(model)
{
    // The order is that of the model's Permissions(i): text, check box and flag with the same
    // index belong together.
    const unsigned permissionTexts[] = {IDS_NO_PRINTING, IDS_NO_MODIFICATION, IDS_NO_COPYING, IDS_NO_COMMENTS};
    for (size_t i = 0; i < m_permissions.size(); ++i) m_permissions[i] = new QCheckBox(Label(permissionTexts[i]));
    for (QLineEdit* edit : {m_openPassword, m_masterPassword}) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(CPublishPDFSheetModel::kMaxPasswordLength);
    }
    auto* openPassword = new QFormLayout;
    openPassword->addRow(Label(IDS_OPEN_PASSWORD), m_openPassword);
    auto* masterPassword = new QFormLayout;
    masterPassword->addRow(Label(IDS_MASTER_PASSWORD), m_masterPassword);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_requireOpen);
    column->addLayout(openPassword);
    column->addWidget(m_requireMaster);
    column->addLayout(masterPassword);
    for (QCheckBox* permission : m_permissions) column->addWidget(permission);
    column->addStretch();

    // The reload is what enables or disables the password field and the permissions after a
    // requirement is ticked or cleared.
    connect(m_requireOpen, &QCheckBox::clicked, this, [this](bool on) { m_model.SetOpenPasswordRequired(on), Reload(); });
    connect(m_requireMaster, &QCheckBox::clicked, this, [this](bool on) { m_model.SetMasterPasswordRequired(on), Reload(); });
    // textEdited reports typing but not setText, so a reload doesn't send the text back to the
    // model. No reload follows, and the cursor stays where the user is typing.
    connect(m_openPassword, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.SetOpenPassword(text.toStdString()); });
    connect(m_masterPassword, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.SetMasterPassword(text.toStdString()); });
    // i is captured by value, so each box keeps its own index after the loop has ended. The
    // handler writes straight through the pointer the model returns.
    for (size_t i = 0; i < m_permissions.size(); ++i)
        connect(m_permissions[i], &QCheckBox::clicked, this, [this, i](bool on) { *m_model.Permissions(int(i)) = on; });
    Reload();
}

void CPDFSecurityPage::Reload()
{
    m_requireOpen->setChecked(m_model.GetOpenPasswordRequired());
    m_requireMaster->setChecked(m_model.GetMasterPasswordRequired());
    // setText moves the cursor to the end and drops the undo history, so the field is touched only
    // when its text really differs.
    if (m_openPassword->text().toStdString() != m_model.GetOpenPassword()) m_openPassword->setText(QString::fromStdString(m_model.GetOpenPassword()));
    if (m_masterPassword->text().toStdString() != m_model.GetMasterPassword())
        m_masterPassword->setText(QString::fromStdString(m_model.GetMasterPassword()));
    for (size_t i = 0; i < m_permissions.size(); ++i) m_permissions[i]->setChecked(*m_model.Permissions(int(i)));
    m_requireOpen->setEnabled(m_model.IsRequirementEnabled());
    m_requireMaster->setEnabled(m_model.IsRequirementEnabled());
    m_openPassword->setEnabled(m_model.IsOpenPasswordEnabled());
    m_masterPassword->setEnabled(m_model.IsMasterPasswordEnabled());
    // The permissions follow the same condition as the master password field. Disabling leaves
    // their ticks as they are.
    for (QCheckBox* permission : m_permissions) permission->setEnabled(m_model.IsMasterPasswordEnabled());
}

CPublishPDFSheet::CPublishPDFSheet(CPublishPDFSheetModel& model, QWidget* parent)
    : QDialog(parent), m_model(model), m_tabs(new QTabWidget), m_general(new CPDFGeneralPage(model)), m_security(new CPDFSecurityPage(model))
{
    setWindowTitle(Label(IDS_PUBLISH_PDF));
    // General must stay the first tab, because the handler below takes index 0 for it and any
    // other index for Security. The tabs are added before that handler is connected, so adding
    // them causes no reload.
    m_tabs->addTab(m_general, Label(IDS_GENERAL));
    m_tabs->addTab(m_security, Label(IDS_SECURITY));
    // A page shows the values again each time it becomes active.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { index == 0 ? m_general->Reload() : m_security->Reload(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    // accept is virtual, so this reaches CPublishPDFSheet::accept and its check even though the
    // base class is named.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] {
        if (CWinApp* app = AfxGetApp()) app->WinHelp(kHelpTopic, kHelpContext);
    });
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_tabs);
    column->addWidget(buttons);
}

// A non-empty text from the model is the reason for refusing. The Security page is brought forward
// before the message appears, and returning without the base call keeps the sheet open for a
// correction. Otherwise OnOK runs before QDialog::accept ends the modal run.
void CPublishPDFSheet::accept()
{
    if (const std::string refusal = m_model.RefusalOnOK(); !refusal.empty()) {
        m_tabs->setCurrentWidget(m_security);
        OCShowMessage(OCMessageKind::Warning, refusal);
        return;
    }
    m_model.OnOK();
    QDialog::accept();
}

// The sheet refers to the model, so it is declared last and destroyed first. Cancel or closing the
// window returns false without OnOK having been called.
bool RunPublishPDFSheet(QWidget* parent, CPublishPDFSettings& settings, const std::string& mappingTable)
{
    CColourSettings colours(OCAppRegistry::UserRegistry());
    CPublishPDFSheetModel model(settings, colours, CColourProfileEnumerator(), mappingTable);
    CPublishPDFSheet sheet(model, parent);
    return sheet.exec() == QDialog::Accepted;
}
