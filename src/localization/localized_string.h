// A text that is put into words only when it is shown, in the language current at that moment.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace Mevo::inline Translation {

/// An immutable value, as cheap to copy as a shared pointer. Localization makes them. A default-constructed one is
/// "no text": it tests false and translates to nothing.
class ILocalizedString {
public:
    /// One way of producing a text.
    class Source {
    public:
        virtual ~Source() = default;
        virtual std::string Translate() const = 0;
        virtual std::string ToString() const = 0;
    };

    ILocalizedString() = default;
    explicit ILocalizedString(std::shared_ptr<const Source> source) : _source(std::move(source)) {}

    explicit operator bool() const { return _source != nullptr; }

    /// Throws FormatError when a translated format does not fit its arguments.
    std::string Translate() const { return _source ? _source->Translate() : std::string(); }
    /// A bracketed form for logs and tests, such as "[KeyString=cash]".
    std::string ToString() const { return _source ? _source->ToString() : std::string(); }

private:
    std::shared_ptr<const Source> _source;
};

} // namespace Mevo::inline Translation
