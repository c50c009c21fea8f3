// The session's settings between runs: the Favourites clan and the default profile in a
// settings file of the user folder "Misc", the window placement and the image list's filter
// in the registry. Stored objects come back by class name: only registered classes are made,
// and what is not of the kind a place expects is dropped; the rest is kept.
#include "src/corvane/engine/Corvane.h"

#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCMessage.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/XMLForks.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "src/corvane/engine/ClanIds.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/ProfileProperties.h"
#include "src/corvane/engine/SessionWindow.h"

#include <algorithm>
#include <system_error>

namespace OndixCorvane {

namespace {

// The order fixes which value each index of m_filterDefaults holds, for loading and saving alike.
// LoadSettings takes the first name as the sign that the five were stored.
constexpr const char* kFilterValues[] = {"FilterMinWidth", "FilterMinHeight", "FilterMaxWidth", "FilterMaxHeight", "FilterSupport"};
// The widest and highest a placed session dialog starts.
constexpr int kDialogWidth = 1022;
constexpr int kDialogHeight = 700;

void WriteClan(IClassProperty& list, const ProfileClan& clan)
{
    list.SetValue("Name", CVariant(clan.GetName()));
    IClassProperty& families = *list.AddChild("Families");
    for (const std::unique_ptr<ProfileFamily>& family : clan.GetFamilies())
        WriteFamily(*families.AddChild(IClassProperty::ITEM_TAG), *family);
}

// Replaces the clan's families: the old ones go first, so a list without "Families" leaves the
// clan empty and still counts as whole. Each family's name is read here because ReadFamily does
// not set it.
bool ReadClan(const IClassProperty& list, ProfileClan& clan)
{
    bool whole = true;
    clan.ClearFamilies();
    const IClassProperty* families = list.GetChild("Families");
    if (!families) return true;
    for (IClassProperty* item : families->GetItems()) {
        std::string name;
        GetPropString(*item, "Name", name);
        whole = ReadFamily(*item, clan.AddFamily(std::make_unique<ProfileFamily>(name))) && whole;
    }
    return whole;
}

// rect changes only on success, so callers may ignore the result and keep what they had. The value
// must be exactly four LONGs (left, top, right, bottom) in the byte form WriteRect stores; another
// size is refused before the copy into sides.
bool ReadRect(const OCRegistry& registry, const std::string& section, const char* name, CRect& rect)
{
    std::vector<BYTE> bytes;
    if (!registry.Get(section, name, bytes) || bytes.size() != sizeof(LONG) * 4) return false;
    LONG sides[4];
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<BYTE*>(sides));
    rect = CRect(sides[0], sides[1], sides[2], sides[3]);
    return true;
}

void WriteRect(OCRegistry& registry, const std::string& section, const char* name, const CRect& rect)
{
    const LONG sides[4] = {rect.left, rect.top, rect.right, rect.bottom};
    const BYTE* bytes = reinterpret_cast<const BYTE*>(sides);
    registry.Set(section, name, std::vector<BYTE>(bytes, bytes + sizeof(sides)));
}

// One shared pixel is enough: with a screen from 0,0 to 1920,1080, a rectangle whose top left is
// 1900,500 counts as visible, while one at 1920,500 does not, because touching edges give an empty
// intersection.
bool IsOnSomeScreen(const CRect& rect, const std::vector<CRect>& screens)
{
    return std::any_of(screens.begin(), screens.end(), [&](const CRect& screen) { return !(rect & screen).IsRectEmpty(); });
}

// A copy of the file beside it that no earlier copy occupies.
std::filesystem::path KeepAside(const std::filesystem::path& path)
{
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = path;
        // For "a.dat" this gives "a.dat.unreadable", then "a.dat.unreadable2" and so on up to 999,
        // whichever is free first. A failed copy ends the search with an empty path, which
        // SaveSettings takes as nothing kept.
        aside += n == 1 ? ".unreadable" : ".unreadable" + std::to_string(n);
        std::error_code error;
        if (std::filesystem::exists(aside, error)) continue;
        if (std::filesystem::copy_file(path, aside, error)) return aside;
        return {};
    }
    return {};
}

} // namespace

// An empty path means that the session keeps no file; LoadSettings and SaveSettings then go on
// with the registry alone.
std::filesystem::path Corvane::GetAppFile() const
{
    const std::string& name = GetUISettings().m_strSettingsName;
    if (name.empty() || !GetAppUserFile()) return {};
    return GetAppUserFile()->GetUserRegFile("Misc", name);
}

// False only when the document itself cannot be read. Dropped parts bring a warning and still
// true, so LoadSettings does not mark such a file as unreadable.
bool Corvane::ReadSettingsFile(const std::filesystem::path& path)
{
    bool whole = true;
    const bool read = ReadPropertyDocument(path, [&](IClassProperty& root) {
        // Lives to the end of the lambda and so spans the whole refill of the clan, which begins
        // by clearing its families; AddFavourite opens the same scope before it edits them.
        const GalleryThread::ClanChange change(m_gallery);
        if (ProfileClan* favourites = GetUserClan())
            if (const IClassProperty* user = root.GetChild("UserDef")) whole = ReadClan(*user, *favourites);
        if (IClassProperty* defaults = root.GetChild("DefaultParams")) {
            if (defaults->GetObjectClassName().empty()) {
                // Written without parameters: none.
            } else if (std::unique_ptr<CCompositeFilterParams> params = defaults->ReadObjectOf<CCompositeFilterParams>()) {
                m_pDefaultParams = std::move(params);
            } else {
                whole = false; // not a composite: the previous default stays
            }
        } else {
            m_pDefaultParams = DefaultDefaultProfile();
        }
    });
    if (!read) return false;
    if (!whole) OCShowMessage(OCMessageKind::Warning, LoadResourceString(IDS_SETTINGS_DAMAGED) + "\n" + path.string());
    return true;
}

bool Corvane::WriteSettingsFile(const std::filesystem::path& path) const
{
    return WritePropertyDocument(path, [&](IClassProperty& root) {
        if (const ProfileClan* favourites = GetUserClan()) WriteClan(*root.AddChild("UserDef"), *favourites);
        // Added even when there are no parameters, because ReadSettingsFile answers a missing
        // "DefaultParams" with DefaultDefaultProfile().
        IClassProperty& defaults = *root.AddChild("DefaultParams");
        if (m_pDefaultParams) defaults.WriteObject(*m_pDefaultParams);
    });
}

void Corvane::LoadSettings()
{
    const std::filesystem::path path = GetAppFile();
    std::error_code error;
    // Set only for a file that exists but cannot be read. A file that is not there yet leaves it
    // false, and SaveSettings then writes without keeping a copy.
    m_settingsUnreadable = !path.empty() && std::filesystem::exists(path, error) && !ReadSettingsFile(path);

    const std::string& section = GetUISettings().m_strRegistrySection;
    if (const OCRegistry* registry = GetRegistry()) {
        ReadRect(*registry, section, "MainWnd", m_rectDialog);
        m_nShowState = registry->GetInt(section, "MainWndState", m_nShowState);
        DWORD histogram = 0;
        // Written as a 32-bit value; any non-zero value is on.
        if (registry->Get(section, "HistogramState", histogram)) m_bHistogramOn = histogram != 0;
        ReadRect(*registry, section, "Histogram", m_rectHistogram);
        DWORD value = 0;
        if (registry->Get(section, kFilterValues[0], value)) {
            m_filterDefaults.assign(std::size(kFilterValues), 0);
            for (size_t i = 0; i < std::size(kFilterValues); ++i) registry->Get(section, kFilterValues[i], m_filterDefaults[i]);
        }
    }

    const std::vector<CRect> screens = ScreenWorkAreas() ? ScreenWorkAreas()() : std::vector<CRect>{};
    // A rectangle that no screen shows is emptied, and for the dialog that leads into the centring
    // below, so this has to come first. With no screens known, both stay as they are.
    for (CRect* rect : {&m_rectDialog, &m_rectHistogram})
        if (!rect->IsRectEmpty() && !screens.empty() && !IsOnSomeScreen(*rect, screens)) *rect = CRect();
    if (m_rectDialog.IsRectEmpty() && !screens.empty()) {
        const CRect& monitor = screens.front();
        // On a 1920 by 1040 work area at 0,0 the dialog gets 1022 by 700, left (1920 - 1022) / 2 =
        // 449 and top (1040 - 700) / 2 = 170. On one of 1024 by 600 the height shrinks to 600 and
        // top is 0.
        const int width = std::min(kDialogWidth, monitor.Width());
        const int height = std::min(kDialogHeight, monitor.Height());
        const int left = monitor.left + (monitor.Width() - width) / 2;
        const int top = monitor.top + (monitor.Height() - height) / 2;
        m_rectDialog = CRect(left, top, left + width, top + height);
    }
}

void Corvane::SaveSettings()
{
    const std::filesystem::path path = GetAppFile();
    if (!path.empty()) {
        // A file that could not be read is kept aside, byte for byte, before it is replaced.
        bool write = true;
        if (m_settingsUnreadable) {
            const std::filesystem::path aside = KeepAside(path);
            write = !aside.empty();
            OCShowMessage(OCMessageKind::Warning, LoadResourceString(write ? IDS_SETTINGS_KEPT_ASIDE : IDS_SETTINGS_NOT_SAVED) +
                                                      "\n" + (write ? aside : path).string());
            // When no copy could be made, the file is left as it is and the flag stays set, so the
            // next save tries again. After a copy the flag is cleared and later saves make no
            // more.
            m_settingsUnreadable = !write;
        }
        if (write) WriteSettingsFile(path);
    }

    OCRegistry* registry = GetRegistry();
    if (!registry) return;
    const std::string& section = GetUISettings().m_strRegistrySection;
    WriteRect(*registry, section, "MainWnd", m_rectDialog);
    registry->Set(section, "MainWndState", DWORD(m_nShowState));
    registry->Set(section, "HistogramState", DWORD(m_bHistogramOn ? 1 : 0));
    WriteRect(*registry, section, "Histogram", m_rectHistogram);
    // Written only as a full set of five, so an empty vector leaves these registry values
    // untouched.
    if (m_filterDefaults.size() == std::size(kFilterValues))
        for (size_t i = 0; i < std::size(kFilterValues); ++i) registry->Set(section, kFilterValues[i], m_filterDefaults[i]);
}

// Changes the clan in memory; the file gets it when SaveSettings runs. False, with nothing
// changed, when there is no user clan or the profile counts as empty.
bool Corvane::AddFavourite(const Profile& profile, const std::string& familyName, const std::string& name)
{
    ProfileClan* favourites = GetUserClan();
    if (!favourites || profile.IsEmpty(false)) return false;
    const GalleryThread::ClanChange change(m_gallery);
    ProfileFamily* family = favourites->FindFamily(familyName);
    if (!family) family = &favourites->AddFamily(std::make_unique<ProfileFamily>(familyName));
    if (const Profile* same = family->FindProfile(name)) family->RemoveProfile(same);
    auto copy = std::make_unique<Profile>(profile);
    copy->SetName(name);
    // This flag also decides what is stored: WriteProfile writes the picture set below only when
    // live preview is off.
    copy->SetLivePreview(!GetUISettings().m_bNoLivePreview);
    // A copy has no picture of its own: the favourite keeps the one it was given.
    copy->SetBitmap(profile.GetBitmap());
    family->AddProfile(std::move(copy));
    return true;
}

} // namespace OndixCorvane
