/*
 * Turns profiles and families into trees of named values and back, and carries such trees in a
 * compressed archive. WriteFamily nests one ITEM_TAG child per profile and WriteProfile one per
 * panel; the readers look values up by the same names, so a name changed on one side must change
 * on the other. A panel that cannot be rebuilt is dropped, the rest is read on, and the loss is
 * reported through the result. The two document functions own the archive and session for one call
 * and lend the root to a callback, which should not keep it.
 */
#include "src/corvane/engine/ProfileProperties.h"

#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/XMLForks.h"
#include "src/corvane/engine/PanelFactory.h"

namespace OndixCorvane {

namespace {

constexpr const char* kRootFork = "document";

void WriteProfile(IClassProperty& list, const Profile& profile)
{
    list.SetValue("Name", CVariant(profile.GetName()));
    list.SetValue("LivePreview", CVariant(profile.IsLivePreview()));
    IClassProperty& panels = *list.AddChild("Panels");
    for (int i = 0; i < profile.GetPluginCount(); ++i) {
        const CvnPlugin& panel = *profile.GetPlugin(i);
        IClassProperty& item = *panels.AddChild(IClassProperty::ITEM_TAG);
        // A non-empty class name chooses the first of two item forms: "Class" with the panel's own
        // properties, or else "Kind", "Enabled" and an optional "Params". ReadProfile tells them
        // apart by whether "Class" is present.
        if (const std::string className = panel.GetClassName(); !className.empty()) {
            // A panel class stores its own properties under its class name.
            item.SetValue("Class", CVariant(className));
            panel.GetProperties(*item.AddChild("Panel"));
            continue;
        }
        item.SetValue("Kind", CVariant(int(panel.GetKind())));
        item.SetValue("Enabled", CVariant(panel.IsEnabled()));
        if (panel.GetParams()) item.AddChild("Params")->WriteObject(*panel.GetParams());
    }
    // A live preview draws its own picture; another profile keeps the one it was given.
    if (!profile.IsLivePreview() && profile.GetBitmap()) list.AddChild("Bitmap")->WriteObject(*profile.GetBitmap());
}

// False when something stored had to be dropped.
bool ReadProfile(const IClassProperty& list, Profile& profile)
{
    bool whole = true;
    std::string name;
    GetPropString(list, "Name", name);
    profile.SetName(name);
    bool live = false;
    // This has to be set before the picture is looked at, because the next test asks the profile
    // and not the list.
    if (GetPropBool(list, "LivePreview", live)) profile.SetLivePreview(live);
    if (IClassProperty* picture = list.GetChild("Bitmap"); picture && !profile.IsLivePreview())
        if (std::unique_ptr<LockedBitmap> read = picture->ReadObjectOf<LockedBitmap>()) profile.SetBitmap(read.release());
    if (const IClassProperty* panels = list.GetChild("Panels"))
        for (IClassProperty* item : panels->GetItems()) {
            if (std::string className; GetPropString(*item, "Class", className)) {
                std::unique_ptr<CvnPlugin> panel = CreatePanelByName(className);
                IClassProperty* stored = item->GetChild("Panel");
                // Both the class and its stored properties are needed: a name CreatePanelByName
                // cannot make, or an item without "Panel", costs this one panel and the loop goes
                // on.
                if (!panel || !stored) {
                    whole = false;
                    continue;
                }
                panel->SetProperties(*stored);
                profile.AddPlugin(std::move(panel));
                continue;
            }
            int kind = 0;
            bool enabled = true;
            GetPropInt(*item, "Kind", kind);
            GetPropBool(*item, "Enabled", enabled);
            std::unique_ptr<CFilterParams> params;
            // A missing "Params" is normal, since WriteProfile leaves it out for a panel without
            // parameters. A child that is there but cannot be read as CFilterParams drops the
            // panel.
            if (IClassProperty* stored = item->GetChild("Params")) {
                params = stored->ReadObjectOf<CFilterParams>();
                if (!params) {
                    whole = false;
                    continue;
                }
            }
            auto panel = std::make_unique<CvnPlugin>(UINT(kind), std::move(params));
            panel->SetEnabled(enabled);
            profile.AddPlugin(std::move(panel));
        }
    return whole;
}

} // namespace

void WriteFamily(IClassProperty& list, const ProfileFamily& family)
{
    list.SetValue("Name", CVariant(family.GetName()));
    list.SetValue("Open", CVariant(family.IsOpen()));
    IClassProperty& profiles = *list.AddChild("Profiles");
    for (const std::unique_ptr<Profile>& profile : family.GetProfiles())
        WriteProfile(*profiles.AddChild(IClassProperty::ITEM_TAG), *profile);
}

bool ReadFamily(const IClassProperty& list, ProfileFamily& family)
{
    bool whole = true;
    family.SetOpen(true);
    if (const IClassProperty* profiles = list.GetChild("Profiles"))
        for (IClassProperty* stored : profiles->GetItems()) {
            auto profile = std::make_unique<Profile>();
            // ReadProfile stands left of && so that it runs for each profile even after an earlier
            // loss. A profile that lost panels is still added.
            whole = ReadProfile(*stored, *profile) && whole;
            family.AddProfile(std::move(profile));
        }
    return whole;
}

bool WritePropertyDocument(const std::filesystem::path& path, const std::function<void(IClassProperty& root)>& fill)
{
    OCCompressionArchive archive;
    if (!archive.CreateArchive(path)) return false;
    const Kernel::CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    OCBinaryMarshall marshall(&archive);
    session->SetMarshall(&marshall);
    fill(*session->OpenFork(kRootFork));
    const bool written = XMLSaveAllUsedForksToArchive(*session, archive) > 0;
    // CloseArchive stands first so that the archive is closed even when no fork was written;
    // success needs both.
    return archive.CloseArchive(!written) && written;
}

bool ReadPropertyDocument(const std::filesystem::path& path, const std::function<void(IClassProperty& root)>& take)
{
    OCCompressionArchive archive;
    const Kernel::CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    OCBinaryMarshall marshall(&archive);
    session->SetMode(OCClassPropertySession::kModeLoad);
    session->SetMarshall(&marshall);
    IClassProperty* root = nullptr;
    if (archive.OpenArchive(path) && XMLLoadAllForksFromArchive(*session, archive) >= 0) root = session->OpenFork(kRootFork, false);
    // Objects read their binary data from the archive's streams: it stays open while they do.
    if (root) take(*root);
    archive.CloseArchive();
    // Tells only that a root was found. What take made of it has to come out through its captures,
    // as ReadSettingsFile does with its own flag.
    return root != nullptr;
}

} // namespace OndixCorvane
