/*
 * Converts a property tree to XML text and back by recursion, one node element per list. Writing
 * puts out a node's attributes, then its values, then its children; reading takes them in whatever
 * order they come. Both parsing functions hand their document to one shared routine, which yields
 * a complete tree or null with a message.
 */
#include "platform/kernel/PropertyXml.h"

#include <pugixml.hpp>

#include <sstream>

namespace {

// Bounds the recursion of ReadNode and so its stack use. The root has depth 0, so a node at depth
// 256 is still read and one at 257 fails the whole read.
constexpr int kMaxDepth = 256;

void WriteNode(const IClassProperty& node, pugi::xml_node xml)
{
    xml.append_attribute("name") = node.GetName().c_str();
    for (const auto& [name, value] : node.Attributes()) {
        auto attr = xml.append_child("attr");
        attr.append_attribute("name") = name.c_str();
        attr.append_attribute("value") = value.c_str();
    }
    for (const auto& [name, value] : node.Values()) {
        auto v = xml.append_child("value");
        v.append_attribute("name") = name.c_str();
        v.append_attribute("type") = CVariant::TypeName(value.GetType());
        std::string text = value.ToText();
        // An empty text gets no text node; the reader then sees an empty string again, since
        // as_string() defaults to one.
        if (!text.empty()) v.append_child(pugi::node_pcdata).set_value(text.c_str());
    }
    for (const IClassProperty* child : node.GetChildren()) WriteNode(*child, xml.append_child("node"));
}

bool ReadNode(pugi::xml_node xml, IClassProperty& node, int depth, std::string& error)
{
    if (depth > kMaxDepth) {
        error = "property tree nested too deeply";
        return false;
    }
    for (pugi::xml_node child : xml.children()) {
        std::string_view tag = child.name();
        std::string name = child.attribute("name").as_string();
        if (tag == "attr") {
            node.AddAttribute(name, child.attribute("value").as_string());
        } else if (tag == "value") {
            // An unknown type name ends up like unreadable text: value stays empty and the whole
            // read stops.
            auto type = CVariant::TypeFromName(child.attribute("type").as_string());
            auto value = type ? CVariant::FromText(*type, child.text().as_string()) : std::nullopt;
            if (!value) {
                error = "unreadable value \"" + name + "\"";
                return false;
            }
            node.SetValue(name, std::move(*value));
        } else if (tag == "node") {
            // The child is attached before it is filled, so a failure leaves a partial tree, which
            // TreeFromDocument throws away.
            if (!ReadNode(child, *node.AddChild(name), depth + 1, error)) return false;
        } else if (child.type() == pugi::node_element) {
            // Only elements are refused. Loose text between them has an empty tag name and is
            // passed over.
            error = "unexpected element <" + std::string(tag) + ">";
            return false;
        }
    }
    return true;
}

} // namespace

std::string PropertyTreeToXml(const IClassProperty& root)
{
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    WriteNode(root, doc.append_child("node"));
    std::ostringstream out;
    doc.save(out, " ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

namespace {
std::unique_ptr<IClassProperty> TreeFromDocument(const pugi::xml_document& doc, const pugi::xml_parse_result& result,
                                                 std::string* error)
{
    std::string message;
    std::unique_ptr<IClassProperty> root;
    if (!result) {
        message = result.description();
    } else if (pugi::xml_node top = doc.child("node"); !top) {
        message = "no property tree";
    } else {
        root = std::make_unique<IClassProperty>(top.attribute("name").as_string());
        if (!ReadNode(top, *root, 0, message)) root.reset();
    }
    // On success *error keeps whatever it held before.
    if (!root && error) *error = message;
    return root;
}
} // namespace

std::unique_ptr<IClassProperty> PropertyTreeFromXml(std::string_view xml, std::string* error)
{
    pugi::xml_document doc;
    // load_buffer parses a private copy, so the caller's text stays unchanged.
    const auto result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    return TreeFromDocument(doc, result, error);
}

std::unique_ptr<IClassProperty> PropertyTreeFromXmlInPlace(std::span<char> xml, std::string* error)
{
    pugi::xml_document doc;
    // Here doc points into the caller's bytes, which must stay in place until doc is destroyed on
    // return.
    const auto result = doc.load_buffer_inplace(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    return TreeFromDocument(doc, result, error);
}
