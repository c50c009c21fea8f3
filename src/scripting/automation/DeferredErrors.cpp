/*
 * Replaces the template's prompts for this object's lifetime and then restores the previous ones,
 * so nested objects must end in reverse order.
 */
#include "src/scripting/automation/DeferredErrors.h"

#include "src/lifecycle/TavrinDocTemplate.h"

CDeferredErrors::CDeferredErrors(CTavrinDocTemplate* docTemplate) : m_template(docTemplate)
{
    if (!m_template) return;
    m_previous = m_template->GetPrompts();
    m_template->SetPrompts(this);
}

CDeferredErrors::~CDeferredErrors()
{
    if (m_template) m_template->SetPrompts(m_previous);
}
