/*
 * Gives the name generator its base name from the string resources and the names the document's
 * paths already use.
 */
#include "src/tools/vector/PathNameGenerator.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathObject.h"
#include "src/document/names/NameStrings.h"

namespace {
constexpr UINT kIdsPath = 836;
} // namespace

std::string CPathNameGenerator::GetBaseName() const
{
    return OCResString(kIdsPath, NameStrings::Module()).str();
}

void CPathNameGenerator::GetExistingNames(std::vector<std::string>& names) const
{
    // Objects whose GetPath returns null add no name.
    for (int i = 0; i < m_document->GetPathCount(); ++i)
        if (const CPath* path = m_document->GetPathObject(i)->GetPath()) names.push_back(path->GetName());
}
