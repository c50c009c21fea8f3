// A new mask group in the running program, offscreen: Effects > Quenvel... on a grey picture,
// "New..." in the "Filters:" chooser, a stroke painted on the view, Accept: the chooser lists
// the new group, which the session's undo takes away and its redo brings back; the group chosen
// again, a favourite's swatch puts its panel into it, OK: the document is brightened only under
// the stroke, as one step that Edit > Undo takes back.
#include "src/app/shell/tests/MaskStroke.h"
#include "src/app/shell/tests/PicturePixels.h"
#include "src/app/shell/tests/SessionDialogProgram.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/CvnPaletteDialog.h"
#include "src/corvane/workspace/MaskComboDialog.h"
#include "src/corvane/workspace/PalettePane.h"
#include "src/corvane/workspace/ToolColumn.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QMenu>
#include <QPushButton>

using namespace OndixCorvane;

namespace {

using NewMaskGroupEndToEnd = RunningProgram;

constexpr QRgb kGrey = qRgb(100, 100, 100);
constexpr int kRow = 60, kStrokeFrom = 30, kStrokeTo = 70, kBrush = 20;

// The texts of the chooser's menu, dismissed; or the entry of that text chosen. (The session
// dialog makes its chooser again after each tool session.)
std::vector<std::string> GroupMenuEntries(CCorvaneDlg& window, const std::string& chosen = {})
{
    MaskComboDialog* chooser = window.GetMaskChooser();
    if (!chooser) return {};
    std::vector<std::string> entries;
    MaskComboDialog::GroupMenu() = [&](QMenu& menu, const QPoint&) {
        int command = 0;
        for (const QAction* action : menu.actions()) {
            if (action->isSeparator()) continue;
            entries.push_back(action->text().toStdString());
            if (entries.back() == chosen) command = action->data().toInt();
        }
        return command;
    };
    QTest::mouseClick(&chooser->GetButton(MaskComboDialog::IDC_CHOOSER), Qt::LeftButton);
    QApplication::processEvents();
    MaskComboDialog::GroupMenu() = {};
    return entries;
}

bool Lists(const std::vector<std::string>& entries, const std::string& entry)
{
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// A favourite holding one panel that brightens.
Profile Brighter()
{
    auto params = std::make_unique<CBrightnessContrastParams>();
    params->m_brightness = 50;
    Profile profile("Brighter");
    profile.AddPlugin(std::make_unique<CvnPlugin>(0, std::move(params)));
    return profile;
}

void PressFavourite(CCorvaneDlg& window, const std::string& name)
{
    ASSERT_FALSE(window.GetPalettePanes().empty());
    CvnPaletteDialog& palette = window.GetPalettePanes().front()->GetPalette();
    palette.Rebuild();
    QApplication::processEvents();
    for (const auto& category : palette.GetCategories())
        if (!category.open) QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, category.header.center());
    const QRect swatch = palette.SwatchOf(name);
    ASSERT_FALSE(swatch.isEmpty());
    QTest::mouseClick(palette.GetGrid(), Qt::LeftButton, {}, swatch.center());
    QApplication::processEvents();
}

} // namespace

TEST_F(NewMaskGroupEndToEnd, ANewMaskStartsAGroupWhosePanelsChangeTheDocumentOnlyUnderItsStroke)
{
    Start(QSize(160, 120), kGrey);
    CTavrinDoc* doc = Active();
    const Kernel::CPtr<LockedBitmap> before = doc->GetActiveLayer()->GetBitmap()->Clone();
    InSessionDialog(*this, ID_FIX_PHOTO, [&](CCorvaneDlg& window) {
        window.resize(1000, 700);
        QApplication::processEvents();
        ASSERT_NE(window.GetMaskChooser(), nullptr);
        const Profile& profile = window.GetSession().GetCurrentResource()->GetProfile();
        const int panelsBefore = profile.GetPluginCount();

        GroupMenuEntries(window, "New...");
        for (int i = 0; i < 200 && window.GetSession().GetMode() != Corvane::ModeMask; ++i) QTest::qWait(10);
        ASSERT_EQ(window.GetSession().GetMode(), Corvane::ModeMask);
        auto* panel = dynamic_cast<MaskDialog*>(window.GetToolColumn()->GetActive());
        ASSERT_NE(panel, nullptr);
        PaintMaskStroke(*window.GetView(), *panel, kRow, kStrokeFrom, kStrokeTo, kBrush);
        panel->AcceptButton()->click();
        ASSERT_EQ(window.GetSession().GetMode(), Corvane::ModeNone);

        // The group holds the session's default panels, the first carrying the painted mask.
        EXPECT_EQ(profile.GetGroupNames().back(), "Mask 1");
        ASSERT_TRUE(profile.GetMaskByID("Mask 1"));
        EXPECT_FALSE(profile.GetMaskByID("Mask 1")->GetOutline().IsEmpty());
        EXPECT_EQ(window.GetSession().GetCurrentGroup(), 1);
        EXPECT_EQ(int(window.GetControlDialog()->GetHosts().size()), profile.GetPluginCount() - panelsBefore);
        ASSERT_NE(window.GetMaskChooser(), nullptr);
        EXPECT_EQ(window.GetMaskChooser()->GetChooserText(), "Mask 1");
        EXPECT_TRUE(Lists(GroupMenuEntries(window), "Mask 1"));

        // The session's undo takes the group away, its redo brings it back.
        window.SendMessage(WM_COMMAND, ID_CRVN_UNDO, 0);
        EXPECT_EQ(profile.GetNumGroups(), 1);
        EXPECT_EQ(profile.GetPluginCount(), panelsBefore);
        EXPECT_FALSE(Lists(GroupMenuEntries(window), "Mask 1"));
        window.SendMessage(WM_COMMAND, ID_CRVN_REDO, 0);
        EXPECT_TRUE(Lists(GroupMenuEntries(window), "Mask 1"));

        // Chosen again, the group takes a favourite's panel, which renders under the mask.
        GroupMenuEntries(window, "Mask 1");
        ASSERT_EQ(window.GetSession().GetCurrentGroup(), 1);
        ASSERT_TRUE(window.GetSession().AddFavourite(Brighter(), "Tones", "Brighter"));
        PressFavourite(window, "Brighter");
        EXPECT_EQ(profile.GetGroupNames().size(), 2u) << "the other group stays";
        ASSERT_EQ(window.GetControlDialog()->GetHosts().size(), 1u) << "the favourite's panel alone in the group";
        EXPECT_TRUE(window.GetControlDialog()->GetHosts().front()->GetPlugin()->IsFirstInGroup());
        PressOkCommittingTrialPanels(window);
    });
    const LockedBitmap& after = *doc->GetActiveLayer()->GetBitmap();
    const auto grey = [](const LockedBitmap& pixels, int x, int y) { return int(pixels.GetRow(y)[4 * x]); };
    EXPECT_GT(grey(after, (kStrokeFrom + kStrokeTo) / 2, kRow), qRed(kGrey)) << "brightened under the stroke";
    int changedAway = 0;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x) {
            const bool nearStroke = x >= kStrokeFrom - kBrush && x <= kStrokeTo + kBrush && std::abs(y - kRow) <= kBrush;
            if (!nearStroke) changedAway += grey(after, x, y) != grey(*before, x, y);
        }
    EXPECT_EQ(changedAway, 0);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
}
