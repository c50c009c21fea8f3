#pragma once
// The XML form of a property tree, which is what a property fork is on disk:
//   <node name="Layer">
//     <attr name="Class" value="CLayer"/>
//     <value name="Opacity" type="int">100</value>
//     <node name="Mask"> ... </node>
//   </node>
#include "platform/kernel/PropertyList.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

std::string PropertyTreeToXml(const IClassProperty& root);
// The tree read from XML; null with a message in *error when the text is not a property tree.
std::unique_ptr<IClassProperty> PropertyTreeFromXml(std::string_view xml, std::string* error = nullptr);
// The same, parsing the text where it lies (no copy of a large fork); the text is changed.
std::unique_ptr<IClassProperty> PropertyTreeFromXmlInPlace(std::span<char> xml, std::string* error = nullptr);
