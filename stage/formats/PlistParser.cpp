/*
 * Reads an XML property list into a tree of PlistValue. parse loads the document with pugixml,
 * finds the first element under <plist> and hands it to convert, which calls itself through
 * convertDict and convertArray for containers. The first error stops the whole conversion and
 * passes up through every level. Each level builds its result in a local and assigns it only on
 * success, so after a failure the root is a None value, not a partial tree.
 */
#include "stage/formats/PlistParser.h"

#include <pugixml.hpp>

#include <cstring>

#include "stage/formats/Base64.h"
#include "stage/platform/FileUtils.h"

namespace stage {

namespace {

// Deep enough for any asset; stops a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;

// Strips whitespace from both ends, so a number on a line of its own between its tags is stored
// without the line breaks. Text of nothing but whitespace becomes empty.
std::string trimmed(const char* text) {
    std::string s(text);
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Declared ahead because the container functions and convert call each other.
bool convert(const pugi::xml_node& node, int depth, PlistValue* out, std::string* error);

// Pairs each <key> with the element that follows it. haveKey is true between the two, which is how
// two keys in a row, a value without a key and a key at the end are told apart from valid input.
bool convertDict(const pugi::xml_node& node, int depth, PlistValue* out, std::string* error) {
    PlistValue::Dict entries;
    std::string key;
    bool haveKey = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // Skips text between the elements, which is not an entry.
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            if (haveKey) {
                *error = "key '" + key + "' has no value";
                return false;
            }
            key = child.text().get();
            // A separate flag is needed because an empty <key> is a valid key, so an empty string
            // cannot mean that no key is pending.
            haveKey = true;
            continue;
        }
        if (!haveKey) {
            *error = std::string("<") + child.name() + "> in a dict without a key";
            return false;
        }
        PlistValue value;
        if (!convert(child, depth + 1, &value, error)) return false;
        entries[key] = std::move(value);  // a repeated key: the last one wins
        haveKey = false;
    }
    // The loop reports a missing value only on meeting the next key, so the last key needs its own
    // check.
    if (haveKey) {
        *error = "key '" + key + "' has no value";
        return false;
    }
    *out = PlistValue::dict(std::move(entries));
    return true;
}

// Keeps document order. One bad item fails the whole array, so indexes never shift because of a
// dropped element.
bool convertArray(const pugi::xml_node& node, int depth, PlistValue* out, std::string* error) {
    PlistValue::Array items;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        PlistValue value;
        if (!convert(child, depth + 1, &value, error)) return false;
        items.push_back(std::move(value));
    }
    *out = PlistValue::array(std::move(items));
    return true;
}

// Picks the value type from the element name. The root has depth 0 and each container adds 1, so
// depth 64 is still read and 65 is refused.
bool convert(const pugi::xml_node& node, int depth, PlistValue* out, std::string* error) {
    if (depth > kMaxDepth) {
        *error = "nesting too deep";
        return false;
    }
    const char* name = node.name();
    using T = PlistValue::Type;
    if (std::strcmp(name, "dict") == 0) return convertDict(node, depth, out, error);
    if (std::strcmp(name, "array") == 0) return convertArray(node, depth, out, error);
    // A string keeps its surrounding whitespace, unlike numbers and dates, because it may be part
    // of the content.
    if (std::strcmp(name, "string") == 0) {
        *out = PlistValue::scalar(T::String, node.text().get());
    } else if (std::strcmp(name, "integer") == 0) {
        *out = PlistValue::scalar(T::Integer, trimmed(node.text().get()));
    } else if (std::strcmp(name, "real") == 0) {
        *out = PlistValue::scalar(T::Real, trimmed(node.text().get()));
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        *out = PlistValue::boolean(name[0] == 't');
    } else if (std::strcmp(name, "date") == 0) {
        *out = PlistValue::scalar(T::Date, trimmed(node.text().get()));
    } else if (std::strcmp(name, "data") == 0) {
        std::vector<uint8_t> bytes;
        if (!decodeBase64(node.text().get(), &bytes)) {
            *error = "bad base64 in <data>";
            return false;
        }
        *out = PlistValue::data(std::move(bytes));
    } else {
        *error = std::string("unknown element <") + name + ">";
        return false;
    }
    return true;
}

}  // namespace

bool PlistParser::parse(const std::string& xml, PlistValue* root, std::string* error) {
    std::string scratch;
    // Lets callers pass null for the error; the code below and the converters write to it without
    // checking.
    if (!error) error = &scratch;
    *root = PlistValue();
    // Tested before the XML parser runs, so the caller gets a useful reason instead of a syntax
    // error.
    if (xml.compare(0, 8, "bplist00") == 0) {
        *error = "binary plists are not supported; save the file as XML";
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result result =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        *error = std::string("xml: ") + result.description() + " at offset " + std::to_string(result.offset);
        return false;
    }
    pugi::xml_node plist = doc.child("plist");
    if (!plist) {
        *error = "no <plist> root element";
        return false;
    }
    // Only the first element counts; further ones under <plist> are ignored.
    pugi::xml_node value =
        plist.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!value) {
        *error = "<plist> holds no value";
        return false;
    }
    return convert(value, 0, root, error);
}

// An unreadable file resets the root as a failed parse does, so a reused value never keeps old
// content.
bool PlistParser::parseFile(const std::string& filename, PlistValue* root, std::string* error) {
    std::string xml;
    if (!FileUtils::getInstance().getContents(filename, &xml)) {
        if (error) *error = "cannot read " + filename;
        *root = PlistValue();
        return false;
    }
    return parse(xml, root, error);
}

}  // namespace stage
