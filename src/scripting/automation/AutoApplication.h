#pragma once
// CAutoApplication: the program as automation clients see it: its main window shown or hidden,
// and its documents, whose collection is made on the first request and then kept.
#include <memory>

class CAutoDocuments;
class IAutomationHost;

class CAutoApplication {
public:
    explicit CAutoApplication(IAutomationHost& host);
    ~CAutoApplication();
    // False when there is no main window.
    bool Show(long visible);
    CAutoDocuments& Documents();

private:
    IAutomationHost& m_host;
    std::unique_ptr<CAutoDocuments> m_documents;
};
