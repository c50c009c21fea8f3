#pragma once
// OCClassPropertySession: the property tree of one save or load. The tree is a set of forks,
// named top-level trees kept in the order they were made (a document writes "document",
// "prosel", "PatternMgr" and "Layer"); each fork is one XML entry of a compression archive
// (XMLSaveAllUsedForksToArchive, XMLLoadAllForksFromArchive) or part of one XML file
// (SaveAsXMLFile, LoadXMLFile). The session carries what the objects being stored or
// restored may need: its mode (1 save, 2 load), the owner document, the file's path, the
// binary marshall for byte streams, the cloakroom, the progress object, and the warnings
// gathered while loading, which the caller reports once at the end.
#include "platform/kernel/PropertyList.h"
#include "platform/kernel/RefCount.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class CObject;
class OCBinaryMarshall;
class OCCloakroom;
class OCProgress;

class OCClassPropertySession : public Kernel::CRefCount {
public:
    static constexpr int kModeSave = 1;
    static constexpr int kModeLoad = 2;

    static Kernel::CPtr<OCClassPropertySession> Create();
    ~OCClassPropertySession() override;

    // The fork of that name; made when absent and create is set, else null when absent.
    IClassProperty* OpenFork(std::string_view name, bool create = true);
    std::vector<IClassProperty*> GetForks() const { return m_root->GetChildren(); }
    // Adds a fork read from its XML form, parsed where it lies (the text is changed); false
    // (with a message in *error) when unreadable.
    bool AddForkFromXml(std::span<char> xml, std::string* error = nullptr);
    void RemoveAllForks();
    // The parent of every fork: its switches (WritesDefaults, ResetsMissing) serve them all.
    IClassProperty& GetRoot() { return *m_root; }

    // Every fork in one XML file, written by atomic replacement; and read back (replacing the
    // forks). False when the file cannot be written or read.
    bool SaveAsXMLFile(const std::filesystem::path& path) const;
    bool LoadXMLFile(const std::filesystem::path& path, std::string* error = nullptr);

    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }
    void SetOwnerDocument(CObject* document) { m_owner = document; }
    CObject* GetOwnerDocument() const { return m_owner; }
    void SetFilePath(std::filesystem::path path) { m_path = std::move(path); }
    const std::filesystem::path& GetFilePath() const { return m_path; }
    void SetMarshall(OCBinaryMarshall* marshall) { m_marshall = marshall; }
    OCBinaryMarshall* GetMarshall() const { return m_marshall; }
    void SetCloakroom(OCCloakroom* cloakroom);
    OCCloakroom* GetCloakroom() const { return m_cloakroom.get(); }
    void SetProgress(OCProgress* progress) { m_progress = progress; }
    OCProgress* GetProgress() const { return m_progress; }

    void AddWarning(std::string text) { m_warnings.push_back(std::move(text)); }
    const std::vector<std::string>& GetWarnings() const { return m_warnings; }
    bool HasWarnings() const { return !m_warnings.empty(); }
    void ClearWarnings() { m_warnings.clear(); }
    // The warnings, each on a line of its own.
    std::string GetWarningText() const;

private:
    OCClassPropertySession();
    void ReplaceRoot(std::unique_ptr<IClassProperty> root);

    std::unique_ptr<IClassProperty> m_root;
    // The names of the forks, so that adding very many forks is not quadratic.
    std::unordered_set<std::string> m_forkNames;
    int m_mode = kModeSave;
    CObject* m_owner = nullptr;
    std::filesystem::path m_path;
    OCBinaryMarshall* m_marshall = nullptr;
    Kernel::CPtr<OCCloakroom> m_cloakroom;
    OCProgress* m_progress = nullptr;
    std::vector<std::string> m_warnings;
};
