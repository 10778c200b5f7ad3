#include "localization/xml/xml_node.h"

#include <algorithm>
#include <iterator>

namespace Mevo {

XMLNode::XMLNode(XMLNodeType type, std::string value, std::vector<XMLAttribute> attributes)
    : _type(type), _value(std::move(value)), _attributes(std::move(attributes)) {}

// Every unclosed tag nests one deeper, so the tree is taken apart without recursion.
XMLNode::~XMLNode() {
    while (!_children.empty()) {
        const auto child = std::move(_children.back());
        _children.pop_back();
        std::ranges::move(child->_children, std::back_inserter(_children));
        child->_children.clear();
    }
}

XMLNode& XMLNode::AddChild(std::unique_ptr<XMLNode> child) {
    child->_parent = this;
    return *_children.emplace_back(std::move(child));
}

} // namespace Mevo
