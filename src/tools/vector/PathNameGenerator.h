#pragma once
// "Path N": the names of new document paths, counting the names of the document's paths.
#include "src/document/names/NameGenerator.h"

class CTavrinDoc;

class CPathNameGenerator : public CNameGenerator {
public:
    explicit CPathNameGenerator(const CTavrinDoc* document) : m_document(document) {}

protected:
    std::string GetBaseName() const override;
    void GetExistingNames(std::vector<std::string>& names) const override;

private:
    const CTavrinDoc* m_document;
};
