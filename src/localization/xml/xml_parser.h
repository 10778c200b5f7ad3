// A small, forgiving XML reader. It reports no syntax errors and never compares a closing tag's name.
#pragma once

#include "localization/xml/xml_node.h"

#include <string_view>

namespace Mevo {

enum class XMLTokenType { None, Declaration, EntityElement, StartElement, EndElement, Attribute, Text, Entity };
enum class XMLParserAttrbuteMode { Name, Assignment, Value };

class XMLParser {
public:
    /// The root element, or null when the text holds none. Throws FormatError when the text ends with "<".
    static std::unique_ptr<XMLNode> Parse(std::string_view xml);

    /// The character that "lt", "gt", "quot", "apos" or "amp" stands for; 0 for any other name.
    static char ParseEntityReference(std::string_view entity);
    static std::string GetEntityReference(char character);

private:
    XMLParser() = default;

    void OnQuote();
    void OnAmpersand();
    void OnSemicolon();
    /// Returns whether the next character belongs to the opening.
    bool OnTagOpening(char next);
    void OnTagClosing(bool followsSlash);
    void OnEquals();
    void OnSpace();

    void StartElementHandler(std::string_view tagName);
    void EndElementHandler();
    void TextHandler(std::string_view text);

    std::unique_ptr<XMLNode> _root;
    XMLNode* _current = nullptr;
    std::vector<XMLAttribute> _attributes;

    XMLTokenType _state = XMLTokenType::None;
    XMLTokenType _stateBeforeEntity = XMLTokenType::None;
    XMLParserAttrbuteMode _mode = XMLParserAttrbuteMode::Name;
    std::string _token;
    std::string _tokenBeforeEntity;
    std::string _tagName;
    std::string _attributeName;
};

} // namespace Mevo
