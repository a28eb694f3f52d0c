#pragma once

#include <stdexcept>
#include <string>

namespace lumivane {

// The feed reader's own errors: a missing component, a document of unknown
// kind, a required element or attribute missing from the feed.
class ESimpleFeedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes are empty or not well-formed XML; the text is the XML parser's.
class EDOMParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text of an element was read, but the element holds more than one
// node, or a node that is neither text nor CDATA.
class EXMLSingleTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A null (empty) value was stored as text or number, or text that is no
// number was read as one.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An index outside 0 to count - 1 of a collection.
class EListError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

} // namespace lumivane
