#pragma once
// Profiles and the palette tree that holds them: a clan (top-level category, by GUID) holds
// families, a family holds profiles, a profile holds filter panels in order.
#include "platform/win/Guid.h"
#include "src/corvane/engine/CvnPlugin.h"

#include <memory>
#include <string>
#include <vector>

class CCompositeFilterParams;

namespace OndixCorvane {

class Profile {
public:
    explicit Profile(std::string name = {}) : m_name(std::move(name)) {}
    Profile(const Profile& other);
    Profile& operator=(const Profile&) = delete;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    void AddPlugin(std::unique_ptr<CvnPlugin> panel) { m_panels.push_back(std::move(panel)); }
    int GetPluginCount() const { return int(m_panels.size()); }
    CvnPlugin* GetPlugin(int index) const { return m_panels[size_t(index)].get(); }
    // No panel that counts; disabled panels count only when asked.
    bool IsEmpty(bool countDisabled) const;

    // The fixed thumbnail's resource id, 0 for none (the entry then gets a live preview).
    int GetThumbnailId() const { return m_thumbnailId; }
    void SetThumbnailId(int id) { m_thumbnailId = id; }
    bool IsLivePreview() const { return m_livePreview; }
    void SetLivePreview(bool live) { m_livePreview = live; }

    // Rebuilds the panels from parameters: a composite gives one panel per member. False
    // (and nothing changed) for none.
    bool SetFilterParams(const CFilterParams* params);
    // Appends each panel's parameters (disabled ones muted) to base when given, else to a new
    // composite; null when that stays empty unless emptyComposite, the only member alone when
    // there is one, else the composite. A new object.
    std::unique_ptr<CFilterParams> GetFilterParams(std::unique_ptr<CCompositeFilterParams> base, bool emptyComposite) const;

private:
    std::string m_name;
    std::vector<std::unique_ptr<CvnPlugin>> m_panels;
    int m_thumbnailId = 0;
    bool m_livePreview = false;
};

class ProfileFamily {
public:
    explicit ProfileFamily(std::string name) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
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
