#pragma once
// CAutoDocuments: the program's documents as automation clients see them, in the template's
// order and counted from 1. It keeps the automation object of every document a client got
// (CAutoDocument, made on the first request) and the lock its enumerators hold: while one
// lives, the documents open when the first was made do not close through automation.
#include "src/scripting/automation/AutoDocument.h"
#include "src/scripting/automation/AutoResult.h"

#include "platform/win/Guid.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CAutoDocumentsEnum;
class IAutomationHost;

class CAutoDocuments {
public:
    // Hears every event of every document object: the object, the event and, for
    // OnSaveAsPathName, the path.
    using EventListener = std::function<void(const CAutoDocument&, AutoEvent, const std::string&)>;

    explicit CAutoDocuments(IAutomationHost& host) : m_host(host) {}
    ~CAutoDocuments();
    CAutoDocuments(const CAutoDocuments&) = delete;
    CAutoDocuments& operator=(const CAutoDocuments&) = delete;

    // A position from 1; none (an index of another type) finds nothing.
    AutoResult<CAutoDocument*> Item(std::optional<long long> position);
    long Count() const;
    AutoResult<CAutoDocument*> Add(long makeVisible);
    // The open document of exactly that path name, else the file opened anew.
    AutoResult<CAutoDocument*> Open(const std::string& path, long makeVisible);
    // An enumerator at the first document, holding the lock.
    std::unique_ptr<CAutoDocumentsEnum> NewEnum();

    // The document's object, made on the first request.
    CAutoDocument& GetAutoDocument(CTavrinDoc& document);
    // The object of that serial, also of a closed document; null when none was made.
    CAutoDocument* FindObject(int serial) const;

    void Lock();
    void Unlock();
    bool IsCloseLocked(const CTavrinDoc& document) const;

    void SetEventListener(EventListener listener) { m_listener = std::move(listener); }
    void Fire(const CAutoDocument& object, AutoEvent event, const std::string& path = {}) const;
    IAutomationHost& GetHost() const { return m_host; }

private:
    IAutomationHost& m_host;
    std::vector<std::unique_ptr<CAutoDocument>> m_objects;
    int m_nextSerial = 1;
    int m_lockCount = 0;
    std::set<GUID> m_closeLocked;
    EventListener m_listener;
};

// An enumerator over the collection: a position from 1, moved by Next and Skip.
class CAutoDocumentsEnum {
public:
    explicit CAutoDocumentsEnum(CAutoDocuments& collection, long long position = 1);
    ~CAutoDocumentsEnum();
    CAutoDocumentsEnum(const CAutoDocumentsEnum&) = delete;
    CAutoDocumentsEnum& operator=(const CAutoDocumentsEnum&) = delete;

    struct Fetched {
        std::vector<CAutoDocument*> documents;
        bool complete = false; // as many as asked for
    };
    Fetched Next(unsigned long count);
    void Skip(unsigned long count);
    void Reset() { m_position = 1; }
    // Another enumerator at the same position, with its own hold on the lock.
    std::unique_ptr<CAutoDocumentsEnum> Clone() const;

private:
    CAutoDocuments& m_collection;
    long long m_position;
};
