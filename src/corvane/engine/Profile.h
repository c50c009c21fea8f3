#pragma once
// Profiles and the palette tree that holds them: a clan (top-level category, by GUID) holds
// families, a family holds profiles, a profile holds filter panels in order. A profile's
// panels fall into mask groups: group 0 starts at the first panel, each later group at a
// panel flagged first-in-group, and the last group runs to the end; the groups are as many
// as their names. The profile keeps the groups' masks by name, shared with its panels.
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Guid.h"
#include "src/corvane/engine/CvnPlugin.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CCompositeFilterParams;

namespace OndixCorvane {

class Profile {
public:
    explicit Profile(std::string name = {}) : m_name(std::move(name)) {}
    // A copy holds clones of the panels, the same group names (one, "Global", when there are
    // none) and shares the mask objects.
    Profile(const Profile& other);
    Profile& operator=(const Profile& other);

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // Appends a panel; a masked panel takes the profile's mask of that name, or the profile
    // keeps a copy of its mask under its name. A raw panel goes to the raw list instead.
    void AddPlugin(std::unique_ptr<CvnPlugin> panel);
    // The raw-development panels of an image from a camera raw file, apart from the stack:
    // they say how the file is developed and never enter the filter parameters.
    int GetRawPluginCount() const { return int(m_rawPanels.size()); }
    CvnPlugin* GetRawPlugin(int index) const { return m_rawPanels[size_t(index)].get(); }
    // The raw panels, made by their stored class names: output format (the program takes 16
    // bits a channel, so the kind that offers both depths) and colour and tone expanded,
    // highlights, noise reduction and chromatic aberration minimised.
    void AddRawPlugins();
    // Appends clones of other's panels, marked temporary and expanded as asked; the first
    // added, or null when other has none.
    CvnPlugin* Add(const Profile& other, bool temporary, bool expand);
    // Inserts clones of other's panels before index; the first inserted, or null.
    CvnPlugin* Insert(int index, const Profile& other);
    // Destroys the panel at index.
    void DeletePlugin(int index) { m_panels.erase(m_panels.begin() + index); }
    // Puts the panels in the order given (old positions, each once).
    void Reorder(const std::vector<int>& order);
    // The trial zone: panels added for trying out.
    bool HasTemporary() const;
    // Every panel, enabled or not, can work on the picture (CvnPlugin::SupportsImage); an
    // empty profile can.
    bool SupportsImage(const Kernel::CBaseBitmap& picture, bool byColourFormat) const;
    // Destroys the temporary panels; whether there were any.
    bool RemoveTemporary();
    // Keeps the temporary panels as permanent ones.
    void MakePermanent();
    int GetPluginCount() const { return int(m_panels.size()); }
    CvnPlugin* GetPlugin(int index) const { return m_panels[size_t(index)].get(); }
    // The panel's position, -1 when it is not one of the profile's.
    int GetIndex(const CvnPlugin* panel) const;
    // No panel that counts; disabled panels count only when asked.
    bool IsEmpty(bool countDisabled) const;
    // What a favourite keeps of the profile: its permanent panels, the disabled ones only
    // when asked; of a group (not -1) only that group's, without their masks, as one group of
    // the same name, live-preview flag and picture.
    std::unique_ptr<Profile> ClonePermanent(bool withDisabled, int group) const;

    // Mask groups.
    int GetNumGroups() const { return int(m_groupNames.size()); }
    bool HasGroups() const { return !m_panels.empty() && m_panels.front()->IsFirstInGroup(); }
    const std::vector<std::string>& GetGroupNames() const { return m_groupNames; }
    // Renames the groups: the mask kept under old group name i moves to new name i, a mask
    // under a name that is no group name any more is dropped; mask objects keep their names.
    void SetGroupNames(std::vector<std::string> names);
    // The positions [first, last) of a group's panels; -1 for all panels. A group at or past
    // the number of groups is empty at the end.
    std::pair<int, int> GroupRange(int group) const;
    // The enabled panels of a group (-1: all); with masksCount the whole profile (-1) counts
    // its named masks instead when it has any.
    int GetEnabled(int group, bool masksCount) const;
    // Destroys the group's panels and forgets its name (its mask stays).
    void DeleteGroup(int group);
    // Keeps the groups in the order given; groups left out are destroyed with their panels
    // and the masks stored under their names. Each index at most once.
    void ReorderGroups(const std::vector<int>& order);
    // Adds a group at the end, named name and filtered through mask (kept under that name):
    // the panels made from defaults (null: none), the first starting the group with the mask.
    // A group without panels stays empty, its mask kept, until panels are added to it.
    void AddGroup(const std::string& name, const Kernel::CPtr<CFilterParamsMask>& mask, const CFilterParams* defaults,
                  const CSize& imageSize, int colourOrder);
    // Clones of other's panels after the group's last (a group of -1 or none: after the last
    // panel), marked temporary and expanded as asked; in a masked group that has no panels yet
    // the first clone starts it with the group's mask. The first clone, or null.
    CvnPlugin* AddToGroup(int group, const Profile& other, bool temporary, bool expand);
    // The group's panels replaced by clones of other's, the first taking the group's start and
    // mask; the other groups stay. The first clone, or null (then nothing changes).
    CvnPlugin* ReplaceGroup(int group, const Profile& other);

    // The named masks.
    void AddMask(const Kernel::CPtr<CFilterParamsMask>& mask);
    Kernel::CPtr<CFilterParamsMask> GetMaskByID(const std::string& name) const;
    int CountMasks() const { return int(m_masks.size()); }
    // The named masks in the order of their names.
    const std::map<std::string, Kernel::CPtr<CFilterParamsMask>>& GetMasks() const { return m_masks; }
    // Moves the mask kept under one name to another, renaming it and the group of that name.
    void RenameMask(const std::string& from, const std::string& to);
    // Forgets the mask of that name; every panel masked by that name loses its mask and
    // keeps its enabled state.
    void DeleteMask(const Kernel::CPtr<CFilterParamsMask>& mask);
    // The mask kept under name takes the value of from (every panel sharing it sees the
    // change), moving to from's name when that differs. Nothing when name is not kept.
    void UpdateMask(const std::string& name, const CFilterParamsMask& from);
    // The named mask as pixels (8-bit grey, 255 where its filters act) at the size given,
    // through transform (image pixels to the bitmap's; null: none), made once and kept while
    // the mask, the size and the transform stay the same: one for previews, one for full
    // renders. Null when no mask has that name.
    Kernel::CPtr<Kernel::CBaseBitmap> GetMaskCache(const std::string& name, bool preview, CSize size,
                                                   const O2DLtBase* transform) const;

    // The fixed thumbnail's resource id, 0 for none (the entry then gets a live preview).
    int GetThumbnailId() const { return m_thumbnailId; }
    void SetThumbnailId(int id) { m_thumbnailId = id; }
    bool IsLivePreview() const { return m_livePreview; }
    void SetLivePreview(bool live) { m_livePreview = live; }
    // The live preview's picture of the current image, null until the gallery worker made one;
    // a copy of the profile has none (the user-interface thread sets it while walks copy).
    const Kernel::CPtr<LockedBitmap>& GetBitmap() const { return m_bitmap; }
    void SetBitmap(Kernel::CPtr<LockedBitmap> picture) { m_bitmap = std::move(picture); }

    // Destroys every panel, keeping the group names and masks.
    void RemoveAllPlugins() { m_panels.clear(); }

    // Appends the panels that edit params and answers how many were made: a composite member
    // by member, each member composite as a mask group (its first panel starts the group and
    // carries the mask). Starts the group names again from "Global" and forgets the masks; with
    // filterBySupport, members whose image support shares no format with the image's colour
    // order are left out. Types no panel edits make nothing.
    int SetFilterParams(const CFilterParams* params, const CSize& imageSize, int colourOrder, bool filterBySupport);
    // The panels' parameters appended to into when given, else to a new composite: muted for
    // disabled panels (left out with enabledOnly), each group a member composite with its
    // mask. Null when that stays empty unless keepEmpty, the only member alone when there is
    // one, else the composite. A new object.
    std::unique_ptr<CFilterParams> GetFilterParams(std::unique_ptr<CCompositeFilterParams> into, bool enabledOnly,
                                                   bool keepEmpty) const;

protected:
    // The panels for params (the factory); how many were made.
    int AddPlugin(const CFilterParams* params, const CSize& imageSize, int colourOrder);

private:
    // Clones of other's panels inserted at a position, none starting a group but the first
    // when it is given a group's start (and mask).
    CvnPlugin* InsertClones(int at, const Profile& other, bool temporary, bool expand, bool startsGroup,
                            const Kernel::CPtr<CFilterParamsMask>& groupMask);

private:
    std::string m_name;
    std::vector<std::unique_ptr<CvnPlugin>> m_panels;
    std::vector<std::unique_ptr<CvnPlugin>> m_rawPanels;
    std::vector<std::string> m_groupNames;
    std::map<std::string, Kernel::CPtr<CFilterParamsMask>> m_masks;
    int m_thumbnailId = 0;
    bool m_livePreview = false;
    Kernel::CPtr<LockedBitmap> m_bitmap;
    // Masks as pixels, previews [1] and full size [0], with the record, size and transform
    // each was made from.
    struct CachedMask {
        CFilterParamsMask record;
        CSize size;
        O2DLtGeneral transform;
        Kernel::CPtr<Kernel::CBaseBitmap> bitmap;
    };
    mutable std::map<std::string, CachedMask> m_maskCaches[2];
    // While the factory walks a composite: its first panel starts a group with this mask.
    bool m_beginGroup = false;
    Kernel::CPtr<CFilterParamsMask> m_groupMask;
};

class ProfileFamily {
public:
    explicit ProfileFamily(std::string name) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    bool IsOpen() const { return m_open; }
    void SetOpen(bool open) { m_open = open; }
    Profile& AddProfile(std::unique_ptr<Profile> profile);
    // The first profile of that exact name, or null.
    Profile* FindProfile(const std::string& name) const;
    void RemoveProfile(const Profile* profile);
    const std::vector<std::unique_ptr<Profile>>& GetProfiles() const { return m_profiles; }

private:
    std::string m_name;
    bool m_open = false;
    std::vector<std::unique_ptr<Profile>> m_profiles;
};

class ProfileClan {
public:
    ProfileClan(std::string name, const GUID& guid, int kind, int thumbnailId = 0)
        : m_name(std::move(name)), m_guid(guid), m_kind(kind), m_thumbnailId(thumbnailId)
    {
    }

    const std::string& GetName() const { return m_name; }
    const GUID& GetGuid() const { return m_guid; }
    int GetKind() const { return m_kind; }
    int GetThumbnailId() const { return m_thumbnailId; }
    ProfileFamily& AddFamily(std::unique_ptr<ProfileFamily> family);
    // Destroys the family and its profiles.
    void RemoveFamily(const ProfileFamily* family);
    // The first family of that exact (case-sensitive) name, or null.
    ProfileFamily* FindFamily(const std::string& name) const;
    const std::vector<std::unique_ptr<ProfileFamily>>& GetFamilies() const { return m_families; }
    void ClearFamilies() { m_families.clear(); }

private:
    std::string m_name;
    GUID m_guid;
    int m_kind;
    int m_thumbnailId;
    std::vector<std::unique_ptr<ProfileFamily>> m_families;
};

} // namespace OndixCorvane
