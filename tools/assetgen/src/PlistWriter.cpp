/*
 * Builds the XML in one growing string: the constructor puts down the header, each call appends
 * its lines, and finish supplies the closing tag. Calls must come in document order with each
 * beginDict matched by an endDict, because nesting is tracked only as a depth.
 */
#include "PlistWriter.h"

namespace assetgen {

PlistWriter::PlistWriter()
    : _out(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
          "<plist version=\"1.0\">\n") {}

// Reads the source once, so the ampersand that starts an inserted entity is not escaped a second
// time. UTF-8 bytes pass through unchanged.
std::string PlistWriter::escape(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

void PlistWriter::indent() {
    _out.append(static_cast<size_t>(_depth) * 2, ' ');
}

void PlistWriter::key(const std::string& name) {
    indent();
    _out += "<key>" + escape(name) + "</key>\n";
}

void PlistWriter::beginDict(const std::string& name) {
    // The root dict has no key, so an empty name writes none.
    if (!name.empty()) key(name);
    indent();
    _out += "<dict>\n";
    ++_depth;
}

void PlistWriter::endDict() {
    // Lowered before indenting so that the closing tag lines up with its opening one: going from
    // depth 2 to 1 gives two spaces.
    --_depth;
    indent();
    _out += "</dict>\n";
}

void PlistWriter::string(const std::string& name, const std::string& value) {
    key(name);
    indent();
    _out += "<string>" + escape(value) + "</string>\n";
}

void PlistWriter::integer(const std::string& name, long long value) {
    key(name);
    indent();
    _out += "<integer>" + std::to_string(value) + "</integer>\n";
}

// The value goes in unescaped, so it must already be plain number text.
void PlistWriter::real(const std::string& name, const std::string& value) {
    key(name);
    indent();
    _out += "<real>" + value + "</real>\n";
}

void PlistWriter::boolean(const std::string& name, bool value) {
    key(name);
    indent();
    _out += value ? "<true/>\n" : "<false/>\n";
}

std::string PlistWriter::finish() {
    // Leaves _out as it was, so a second call gives the same text.
    return _out + "</plist>\n";
}

}  // namespace assetgen
