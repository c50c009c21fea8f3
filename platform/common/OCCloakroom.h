#pragma once
// OCCloakroom: accompanies an archive while objects are stored into it or restored from it.
// It keeps the outside files the objects refer to (pictures a brush was made from, linked
// documents): while saving, objects hand them in and the list is stored in the archive with
// the forks; while loading, the list is read back and EndLoad tells whether every one of them
// can still be found. It also holds the file it belongs to open while that file is in use
// (Grip), so the content stays readable even when another file replaces its name.
#include "platform/kernel/RefCount.h"

#include <filesystem>
#include <string>
#include <vector>

class CObject;
class OCCompressionArchive;
class OCBinaryMarshall;

class OCCloakroom : public Kernel::CRefCount {
public:
    static constexpr int kModeSave = 1;
    static constexpr int kModeLoad = 2;
    // The archive entry that lists the referred files.
    static constexpr const char* kReferencesEntry = "cloakroom.xml";

    OCCloakroom() = default;
    ~OCCloakroom() override;

    void StartSave(OCCompressionArchive* archive, OCBinaryMarshall* marshall, int mode);
    // The save reached its file. With remember, the files referred to stay the cloakroom's
    // list; otherwise the list is dropped, as it is when the save failed.
    void SaveSucceed(bool remember);
    // The file saved to is the one the cloakroom now belongs to; it holds it.
    void FinishSave(const std::filesystem::path& target);
    void SaveFailed();
    // Reads the list of referred files from the archive; the archive's file is held.
    void StartLoad(OCCompressionArchive* archive, int mode, CObject* owner);
    // False when some referred files cannot be found (or their list is unreadable).
    bool EndLoad();
    // Holds (true) or lets go of (false) the file the cloakroom belongs to.
    void Grip(bool hold);
    bool IsGripping() const { return m_grip >= 0; }

    int GetMode() const { return m_mode; }
    OCCompressionArchive* GetArchive() const { return m_archive; }
    OCBinaryMarshall* GetMarshall() const { return m_marshall; }
    CObject* GetOwner() const { return m_owner; }

    // Referred files: handed in while saving, read back while loading.
    void AddReference(const std::string& file);
    const std::vector<std::string>& GetReferences() const { return m_references; }
    bool IsAvailable(const std::string& file) const;
    std::vector<std::string> GetMissingReferences() const;
    // Stores the list in the archive (nothing when it is empty).
    bool WriteReferences(OCCompressionArchive& archive) const;

private:
    bool ReadReferences(OCCompressionArchive& archive);

    OCCompressionArchive* m_archive = nullptr;
    OCBinaryMarshall* m_marshall = nullptr;
    CObject* m_owner = nullptr;
    int m_mode = 0;
    std::vector<std::string> m_references;
    bool m_referencesDamaged = false;
    std::filesystem::path m_file;
    int m_grip = -1;
};
