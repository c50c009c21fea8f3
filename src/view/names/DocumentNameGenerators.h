#pragma once
// Name generators over what a document holds: its layers (and groups) and its stored
// selection channels.
#include "src/view/names/NameGenerator.h"

class CTavrinDoc;

// "Layer N" or, for groups, "Group N", counting every layer of the document at any depth.
class CLayerNameGenerator : public CNameGenerator {
public:
    CLayerNameGenerator(CTavrinDoc* document, int group) : m_document(document), m_group(group) {}

protected:
    std::string GetBaseName() const override;
    void GetExistingNames(std::vector<std::string>& names) const override;

private:
    CTavrinDoc* m_document;
    int m_group;
};

// "Alpha N", counting the document's stored selection channels.
class AlphaChannelNameGenerator : public CNameGenerator {
public:
    explicit AlphaChannelNameGenerator(CTavrinDoc* document) : m_document(document) {}

protected:
    std::string GetBaseName() const override;
    void GetExistingNames(std::vector<std::string>& names) const override;

private:
    CTavrinDoc* m_document;
};
