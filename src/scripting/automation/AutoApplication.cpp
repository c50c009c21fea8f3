/*
 * Forwards the window request to the host and creates the document collection on the first call to
 * Documents; later calls return that same object.
 */
#include "src/scripting/automation/AutoApplication.h"

#include "src/scripting/automation/AutoDocuments.h"
#include "src/scripting/automation/AutomationHost.h"

CAutoApplication::CAutoApplication(IAutomationHost& host) : m_host(host) {}

// Defined here because destroying the unique_ptr needs the complete CAutoDocuments, which the
// header only declares.
CAutoApplication::~CAutoApplication() = default;

bool CAutoApplication::Show(long visible) { return m_host.ShowMainWindow(visible != 0); }

CAutoDocuments& CAutoApplication::Documents()
{
    if (!m_documents) m_documents = std::make_unique<CAutoDocuments>(m_host);
    return *m_documents;
}
