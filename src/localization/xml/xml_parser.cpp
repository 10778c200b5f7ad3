/*
 * Turns XML text into a tree of nodes in one pass, one character at a time. Parse sends each
 * markup character to its handler and gathers the rest in _token, whose meaning depends on _state
 * and, inside a tag's attributes, on _mode. Finished tags and texts go to the three handlers at
 * the end, which add nodes below _current, the innermost open element. _root owns the tree, and
 * _current only points into it.
 */
#include "localization/xml/xml_parser.h"

#include "core/text/format_error.h"
#include "core/text/strings.h"

#include <array>
#include <utility>

namespace Mevo {
namespace {

using Token = XMLTokenType;
using Mode = XMLParserAttrbuteMode;

// Read in both directions: from name to character while parsing, and from character to name in
// GetEntityReference.
constexpr std::array<std::pair<std::string_view, char>, 5> Entities{
    {{"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"amp", '&'}}};

} // namespace

std::unique_ptr<XMLNode> XMLParser::Parse(std::string_view xml) {
    XMLParser parser;
    for (std::size_t i = 0; i < xml.size(); ++i) {
        switch (xml[i]) {
        case '"': parser.OnQuote(); break;
        case '&': parser.OnAmpersand(); break;
        case ';': parser.OnSemicolon(); break;
        case '=': parser.OnEquals(); break;
        case ' ': parser.OnSpace(); break;
        case '>': parser.OnTagClosing(i > 0 && xml[i - 1] == '/'); break;
        case '<':
            // The opening is judged by the character after it, which does not exist here.
            if (i + 1 == xml.size()) throw FormatError("The XML text ends in the opening of a tag.");
            // Skips the !, / or ? that OnTagOpening has already used, so it does not end up in
            // _token.
            if (parser.OnTagOpening(xml[i + 1])) ++i;
            break;
        default: parser._token += xml[i];
        }
    }
    // The move must be written out, because a member is not moved on return by itself and a
    // unique_ptr cannot be copied. Elements still open at the end simply stay in the tree.
    return std::move(parser._root);
}

char XMLParser::ParseEntityReference(std::string_view entity) {
    for (const auto& [name, character] : Entities) {
        if (name == entity) return character;
    }
    return '\0';
}

std::string XMLParser::GetEntityReference(char character) {
    for (const auto& [name, meaning] : Entities) {
        if (meaning == character) return "&" + std::string(name) + ";";
    }
    return {character};
}

void XMLParser::OnQuote() {
    if (_state != Token::Attribute) return;
    if (_mode == Mode::Assignment) {
        _mode = Mode::Value;
    } else if (_mode == Mode::Value) {
        // Completes one attribute. For b="c", the equals sign has put b in _attributeName, the
        // first quote has switched to Value, and this second quote stores b with c. The exchange
        // leaves _token empty for the next name.
        _attributes.push_back({_attributeName, std::exchange(_token, {})});
        _mode = Mode::Name;
    }
}

void XMLParser::OnAmpersand() {
    // Sets the surrounding text and state aside so that the reference's name gathers alone. In
    // "a&lt;b" the a waits here while lt is read, and OnSemicolon then brings it back and adds the
    // < to it.
    _tokenBeforeEntity = std::exchange(_token, {});
    _stateBeforeEntity = std::exchange(_state, Token::Entity);
}

void XMLParser::OnSemicolon() {
    if (_state == Token::Entity) {
        // Appended in place: a text of many references must not be copied once for each.
        const std::string name = std::exchange(_token, std::move(_tokenBeforeEntity));
        _token += ParseEntityReference(name);
        _state = _stateBeforeEntity;
    } else {
        _token += ';';
    }
}

bool XMLParser::OnTagOpening(char next) {
    // Text becomes a node only now, when the next tag opens, and it must do so before _token is
    // cleared for the tag.
    if (_state == Token::Text) TextHandler(_token);
    _token.clear();
    switch (next) {
    case '!': _state = Token::EntityElement; return true;
    case '/': _state = Token::EndElement; return true;
    case '?': _state = Token::Declaration; return true;
    default:
        if (_state != Token::Declaration && _state != Token::EntityElement) _state = Token::StartElement;
        // False leaves the next character to Parse's loop, as it is the first letter of the
        // element's name.
        return false;
    }
}

void XMLParser::OnTagClosing(bool followsSlash) {
    if (_state == Token::StartElement) {
        StartElementHandler(_token);
        if (followsSlash) EndElementHandler();
    } else if (_state == Token::EndElement) {
        EndElementHandler();
    } else if (_state == Token::Attribute) {
        StartElementHandler(_tagName);
    }
    // Declarations and the tags opened by <! match none of the branches above, so their content is
    // dropped here and leaves no node.
    _token.clear();
    _state = Token::Text;
}

void XMLParser::OnEquals() {
    // Inside a value or outside the attributes the sign is ordinary content: the value "a=b" stays
    // whole.
    if (_state != Token::Attribute || _mode == Mode::Value) {
        _token += '=';
    } else if (_mode == Mode::Name) {
        _attributeName = Strings::Trim(_token);
        _token.clear();
        _mode = Mode::Assignment;
    }
}

void XMLParser::OnSpace() {
    // Spaces count in texts and in attribute values. The first one after an element's name ends
    // that name and starts the attributes; elsewhere they are dropped.
    if (_state == Token::Text || (_state == Token::Attribute && _mode == Mode::Value)) {
        _token += ' ';
    } else if (_state == Token::StartElement) {
        _tagName = std::exchange(_token, {});
        _state = Token::Attribute;
        _mode = Mode::Name;
    }
}

void XMLParser::StartElementHandler(std::string_view tagName) {
    auto element = std::make_unique<XMLNode>(XMLNodeType::Element, std::string(Strings::Trim(tagName)),
                                             std::exchange(_attributes, {}));
    if (_root) {
        _current = &_current->AddChild(std::move(element));
    } else {
        _root = std::move(element);
        _current = _root.get();
    }
}

void XMLParser::EndElementHandler() {
    // Never climbs above the root, so surplus closing tags do no harm and _current stays valid
    // once a root exists. Before that both pointers are null and nothing happens.
    if (_current != _root.get()) _current = _current->Parent();
}

void XMLParser::TextHandler(std::string_view text) {
    if (!_root || Strings::IsBlank(text)) return;
    const auto& children = _current->Children();
    // Happens when something without a node stood between two texts: a<!--x-->b gives one text,
    // ab.
    if (!children.empty() && children.back()->Type() == XMLNodeType::Text) {
        children.back()->AppendToValue(text);
    } else {
        _current->AddChild(std::make_unique<XMLNode>(XMLNodeType::Text, std::string(text)));
    }
}

} // namespace Mevo
