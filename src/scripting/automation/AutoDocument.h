#pragma once
// CAutoDocument: a document as automation clients see it. It is made when a client first gets
// the document and lives on after the document closed, when every member reports its failure.
// It is the document's event sink: saves and the close reach the collection's event listener.
#include "src/lifecycle/DocumentEvents.h"
#include "src/scripting/automation/AutoResult.h"

#include <string>

class CAutoDocuments;
class CTavrinDoc;

enum class AutoEvent { OnClose = 1, OnSave = 2, OnSaveAs = 3, OnSaveAsPathName = 4 };

class CAutoDocument : private IDocumentEventSink {
public:
    CAutoDocument(CAutoDocuments& collection, CTavrinDoc& document, int serial);
    ~CAutoDocument() override;
    CAutoDocument(const CAutoDocument&) = delete;
    CAutoDocument& operator=(const CAutoDocument&) = delete;

    // A number no other object of the collection had or will have.
    int GetSerial() const { return m_serial; }
    // Null once the document is gone.
    CTavrinDoc* GetDocument() const { return m_document; }

    // Saves first when asked; a document the collection's enumerators lock stays open, and
    // the answer is success all the same.
    AutoResult<long> Close(long saveChanges);
    // To the document's path name; nothing is asked and a failure is only reported.
    AutoResult<long> Save();
    // To the path, which does not become the document's.
    AutoResult<long> SaveAs(const std::string& path);
    AutoResult<std::string> GetPathName() const;
    AutoResult<std::string> GetTitle() const;
    AutoResult<bool> PutTitle(const std::string& title);
    AutoResult<long> GetFireSaveAsPathName() const;
    AutoResult<bool> PutFireSaveAsPathName(long fire);
    AutoResult<std::string> GetSaveAsMsg() const;
    AutoResult<bool> PutSaveAsMsg(const std::string& message);

private:
    void OnClose() override;
    void OnSave() override;
    void OnSaveAs() override;
    void OnSaveAsPathName(const std::filesystem::path& path) override;
    bool FiresSaveAsPathName() const override { return m_fireSaveAsPathName; }
    bool SaveTo(const std::filesystem::path& path);

    CAutoDocuments& m_collection;
    CTavrinDoc* m_document;
    int m_serial;
    bool m_fireSaveAsPathName = false;
};
