// The tree that XMLParser builds: elements and texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Mevo {

enum class XMLNodeType { Text = 0, Element = 1 };

struct XMLAttribute {
    std::string name;
    std::string value;

    bool operator==(const XMLAttribute&) const = default;
};

/// Belongs to its parent. A text has neither children nor attributes.
class XMLNode {
public:
    using List = std::vector<std::unique_ptr<XMLNode>>;

    XMLNode(XMLNodeType type, std::string value, std::vector<XMLAttribute> attributes = {});
    XMLNode(const XMLNode&) = delete;
    XMLNode& operator=(const XMLNode&) = delete;
    ~XMLNode();

    XMLNodeType Type() const { return _type; }
    /// An element's name, or a text's text.
    const std::string& Value() const { return _value; }
    void AppendToValue(std::string_view text) { _value += text; }

    XMLNode* Parent() const { return _parent; }
    const List& Children() const { return _children; }
    XMLNode& AddChild(std::unique_ptr<XMLNode> child);
    const std::vector<XMLAttribute>& Attributes() const { return _attributes; }

private:
    XMLNodeType _type;
    std::string _value;
    std::vector<XMLAttribute> _attributes;
    XMLNode* _parent = nullptr;
    List _children;
};

} // namespace Mevo
