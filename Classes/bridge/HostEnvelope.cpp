/*
 * Builds, prints and reads the JSON text exchanged with the host. write() wraps a name and its
 * params through make(), while parse() accepts any JSON text, not only envelopes, and reports
 * failure as a null value.
 */
#include "bridge/HostEnvelope.h"

#include <memory>

Json::Value HostEnvelope::make(const std::string& name, const Json::Value& params) {
    Json::Value envelope(Json::objectValue);
    envelope[kNameKey] = name;
    // A reader that looks up the missing member gets null again, so nothing is lost by leaving it
    // out.
    if (!params.isNull()) envelope[kParamsKey] = params;
    return envelope;
}

std::string HostEnvelope::write(const std::string& name, const Json::Value& params) {
    Json::StyledWriter writer;
    return writer.write(make(name, params));
}

std::string HostEnvelope::styled(const Json::Value& value) {
    Json::StyledWriter writer;
    std::string text = writer.write(value);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::string HostEnvelope::compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

Json::Value HostEnvelope::parse(const std::string& text) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    // One value and nothing after it but comments and white space.
    builder["failIfExtra"] = true;
    builder["stackLimit"] = kMaxDepth;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        // The reader's error text is discarded, and the text "null" gives the same result as a
        // failure, so callers cannot tell the two apart.
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return Json::Value();
    } catch (const Json::Exception&) {
        // The reader throws when the stack limit is reached.
        return Json::Value();
    }
    return root;
}
