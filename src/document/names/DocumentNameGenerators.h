#pragma once
// Name generators over what a document holds: its layers (and groups), its stored
// selection channels and a filter layer's groups.
#include "src/document/names/NameGenerator.h"

class CFilterLayer;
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

// "Filter Group N", over the names of a filter layer's groups.
class FilterGroupNameGenerator : public CNameGenerator {
public:
    explicit FilterGroupNameGenerator(const CFilterLayer& layer) : m_layer(layer) {}

protected:
    std::string GetBaseName() const override;
    void GetExistingNames(std::vector<std::string>& names) const override;

private:
    const CFilterLayer& m_layer;
};
