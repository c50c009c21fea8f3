/*
 * Lets a gallery manager run without a user, a window or the real settings. A test constructs
 * GalleryFolders first, which points the platform's singletons at a scratch folder and installs
 * the prompts and the message handler; its destructor takes the singletons, prompts and handler
 * down again, so it has to outlive the test's use of a manager. CNumberManager then makes items
 * whose single number must survive saving, and CRecordingObserver turns callbacks into text that
 * can be compared in order.
 */
#pragma once
// What the gallery tests share: user folders and registries of the test's own, a gallery of
// simple numbered items in either file form, an observer that records what it is told and
// prompts that answer as the test says.
#include "platform/afx/Archive.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCMessage.h"
#include "platform/common/OCRegistry.h"
#include "platform/testing/ScratchFolder.h"
#include "src/galleries/core/GalleryManager.h"
#include "src/galleries/core/GalleryPrompts.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

class CNumberItem : public CGalleryItem {
    DECLARE_SERIAL(CNumberItem)
public:
    explicit CNumberItem(int number = 0, std::string name = {}) : m_number(number) { SetName(std::move(name)); }
    int m_number;
    // Set to make the next archive write fail part-way, as a full disk does.
    static inline bool s_failWriting = false;

    Kernel::CPtr<CGalleryItem> Clone() const override { return new CNumberItem(*this); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            // The flag is static, so it fails the writing of every CNumberItem, in both file
            // forms, until the test clears it. The throw comes before the item's own bytes, but
            // what the caller has already written to the archive stays there.
            if (s_failWriting) AfxThrowFileException(CFileException::diskFull, 28);
            ar << LONG(10);
            CGalleryItem::Serialize(ar);
            ar << LONG(m_number);
        } else {
            // The fields are read in the order in which they were stored. The schema is not used,
            // but it has to be consumed for the base item to start at the right place.
            LONG schema = 0, number = 0;
            ar >> schema;
            CGalleryItem::Serialize(ar);
            ar >> number;
            m_number = number;
        }
    }
    bool GetProperties(IClassProperty& list) const override
    {
        if (s_failWriting) AfxThrowFileException(CFileException::diskFull, 28);
        CGalleryItem::GetProperties(list);
        list.SetValue("Number", CVariant(m_number));
        return true;
    }
    bool SetProperties(IClassProperty& list) override
    {
        // When the base item refuses the list, && stops there and the number is not read.
        return CGalleryItem::SetProperties(list) && GetPropInt(list, "Number", m_number);
    }
};

class CNumberManager : public CGalleryManager {
public:
    explicit CNumberManager(std::string extension = "vgn", bool userOnly = true)
        : CGalleryManager(std::move(extension)), m_userOnly(userOnly) {}
    std::string GetFolderKey() const override { return "NumbersDir"; }
    bool IsUserOnly() const override { return m_userOnly; }
    Kernel::CPtr<CGalleryItem> DoCreateItem(CGalleryGroup&, CGalleryObserver*) override
    {
        // The counter belongs to the manager and not to a group, so numbers run on across groups,
        // starting at 1.
        return new CNumberItem(++m_made);
    }

private:
    bool m_userOnly;
    int m_made = 0;
};

class CRecordingObserver : public CGalleryObserver {
public:
    std::vector<std::string> events;
    CWnd* GetObserverWnd() override { return nullptr; }
    void OnGroupAdded(CGalleryObserver*, int g) override { Add("added", g); }
    void OnGroupRenamed(CGalleryObserver*, int g) override { Add("renamed", g); }
    void OnGroupMoved(CGalleryObserver*, int from, int to) override { Add("moved", from, to); }
    void OnGroupDeleted(CGalleryObserver*, int g) override { Add("deleted", g); }
    void OnItemAdded(CGalleryObserver*, int g, int i) override { Add("item added", g, i); }
    void OnItemChanged(CGalleryObserver*, int g, int i) override { Add("item changed", g, i); }
    void OnItemDeleted(CGalleryObserver*, int g, int i) override { Add("item deleted", g, i); }

private:
    // The second index is left out when negative, so an index of 0 still shows: Add("added", 2)
    // records "added 2" and Add("moved", 2, 0) records "moved 2 0". The sender is not recorded.
    void Add(const char* what, int a, int b = -1)
    {
        events.push_back(std::string(what) + " " + std::to_string(a) + (b >= 0 ? " " + std::to_string(b) : ""));
    }
};

class CAnsweringPrompts : public IGalleryPrompts {
public:
    std::vector<std::string> names; // answers to AskName, in order; none left: Cancel
    bool confirm = true;
    Kernel::CPtr<LockedBitmap> image; // the answer of AskImage
    std::vector<std::string> asked;
    bool AskName(GalleryNameDialog, std::string& name, CGalleryObserver*) override
    {
        // The proposed name is recorded before the answer replaces it, and also when the answer is
        // Cancel. Texts passed to Confirm go into the same list, in call order.
        asked.push_back(name);
        if (names.empty()) return false;
        name = names.front();
        names.erase(names.begin());
        return true;
    }
    bool Confirm(const std::string& text, CGalleryObserver*) override
    {
        asked.push_back(text);
        return confirm;
    }
    Kernel::CPtr<LockedBitmap> AskImage(CGalleryObserver*) override { return image; }
};

// The user's folders, the machine's settings and the messages of one test.
struct GalleryFolders {
    // Declared first and therefore destroyed last, after the destructor has shut down the
    // singletons whose files lie in this folder.
    ScratchFolder scratch{"gallery"};
    std::vector<std::string> messages;
    CAnsweringPrompts prompts;

    GalleryFolders()
    {
        // The variables and the machine folder are set before the InitInstance calls, so that
        // lookups made from then on resolve inside the scratch folder.
        setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
        OCRegistry::SetMachineFolder(scratch / "machine");
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        OCAppUserFile::InitInstance(scratch / "install", "Ondix", "Lumivex", "16.0", false);
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
        SetGalleryPrompts(&prompts);
    }
    ~GalleryFolders()
    {
        // The prompts pointer refers to a member and the message handler has captured this, so
        // both are removed before the members are destroyed.
        SetGalleryPrompts(nullptr);
        OCSetMessageHandler({});
        OCAppUserFile::ExitInstance();
        OCAppRegistry::ExitInstance();
    }
    // The user folder of a user-only gallery keyed "NumbersDir".
    std::filesystem::path UserFolder() const
    {
        std::filesystem::path folder;
        OCAppUserFile::Instance()->GetUserRegFolder("Directories", "NumbersDir", folder, true, true);
        return folder;
    }
    // A shared folder named by the machine's settings.
    std::filesystem::path SharedFolder()
    {
        const std::filesystem::path folder = scratch / "shared";
        std::filesystem::create_directories(folder);
        OCRegistry machine(OCRegistry::FileFor(OCRegistryRoot::LocalMachine, "Software\\Ondix\\Lumivex\\16.0"), false);
        machine.Set("Directories", "NumbersDir", folder.string());
        // The registry is restarted after the machine's settings change, so that later lookups
        // start from the new entry.
        OCAppRegistry::ExitInstance();
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        return folder;
    }
};
