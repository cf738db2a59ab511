#include "PlistWriter.h"

namespace assetgen {

PlistWriter::PlistWriter()
    : out_(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
          "<plist version=\"1.0\">\n") {}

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
    out_.append(static_cast<size_t>(depth_) * 2, ' ');
}

void PlistWriter::key(const std::string& name) {
    indent();
    out_ += "<key>" + escape(name) + "</key>\n";
}

void PlistWriter::beginDict(const std::string& name) {
    if (!name.empty()) key(name);
    indent();
    out_ += "<dict>\n";
    ++depth_;
}

void PlistWriter::endDict() {
    --depth_;
    indent();
    out_ += "</dict>\n";
}

void PlistWriter::string(const std::string& name, const std::string& value) {
    key(name);
    indent();
    out_ += "<string>" + escape(value) + "</string>\n";
}

void PlistWriter::integer(const std::string& name, long long value) {
    key(name);
    indent();
    out_ += "<integer>" + std::to_string(value) + "</integer>\n";
}

void PlistWriter::real(const std::string& name, const std::string& value) {
    key(name);
    indent();
    out_ += "<real>" + value + "</real>\n";
}

void PlistWriter::boolean(const std::string& name, bool value) {
    key(name);
    indent();
    out_ += value ? "<true/>\n" : "<false/>\n";
}

std::string PlistWriter::finish() {
    return out_ + "</plist>\n";
}

}  // namespace assetgen
