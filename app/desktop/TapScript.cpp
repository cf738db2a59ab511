/*
 * Reads a tap script into a list of events sorted by time, with an optional scene from which the
 * times count. Loading reads the whole file and hands its text to the parser, which strips
 * comments and sends each line either to the start-scene or to the event reader. The first bad
 * line stops the parse, and the caller's script is replaced only when every line was good.
 */
#include "TapScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// Takes one whole word and requires all of it to be a finite number, so "1.5" passes and "1.5s"
// fails. The word is consumed either way; callers that want to try another reading must rewind.
bool readNumber(std::istringstream& in, double* out) {
    std::string word;
    if (!(in >> word)) return false;
    std::istringstream number(word);
    double value = 0;
    if (!(number >> value) || !number.eof() || !std::isfinite(value)) return false;
    *out = value;
    return true;
}

std::string firstWord(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    return word;
}

}  // namespace

bool TapScript::load(const std::string& path, TapScript* out, std::string* error) {
    std::ifstream file(path);
    if (!file) {
        *error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    if (!parse(text.str(), out, error)) {
        *error = path + ":" + *error;
        return false;
    }
    return true;
}

bool TapScript::parse(const std::string& text, TapScript* out, std::string* error) {
    TapScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Without a '#', find returns npos and the whole line is kept.
        line = line.substr(0, line.find('#'));
        // Counting '\r' as blank lets empty lines with Windows endings pass.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        Event event;
        std::string reason;
        const bool start = firstWord(line) == "after";
        if (start ? !script._parseStart(line, &reason) : !_parseLine(line, &event, &reason)) {
            *error = std::to_string(number) + ": " + reason;
            return false;
        }
        if (!start) script._events.push_back(event);
    }
    // A stable sort is needed to keep the file's order for events at equal times.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    *out = script;
    return true;
}

bool TapScript::_parseStart(const std::string& line, std::string* reason) {
    std::istringstream in(line);
    std::string after, scene, rest;
    in >> after >> scene;
    if (scene.empty() || in >> rest) {
        *reason = "expected one scene name after 'after'";
        return false;
    }
    // Events already read would have been timed from another start, hence the order.
    if (!_startScene.empty() || !_events.empty()) {
        *reason = "'after' comes once, before the events";
        return false;
    }
    _startScene = scene;
    return true;
}

// "node NAME [N]" after tap (the Nth such node, 1 by default), "node NAME" before hold's seconds.
bool TapScript::_parseNode(std::istringstream& in, const std::string& verb, Event* out, std::string* reason) {
    if (!(in >> out->node)) {
        *reason = "expected a node's name after " + verb + " node";
        return false;
    }
    // After hold, the next number is the duration, so it is left for the caller to read.
    if (verb != "tap") return true;
    const std::streampos where = in.tellg();
    double index = 0;
    // A word that is no number is put back, so the end-of-line check can name it as unexpected.
    if (!readNumber(in, &index)) {
        in.clear();
        in.seekg(where);
        return true;
    }
    // The floor test refuses fractions such as 1.5, and the upper bound keeps the cast to int in
    // range.
    if (index < 1 || index != std::floor(index) || index > 1000) {
        *reason = "expected the node's number from 1, after its name";
        return false;
    }
    out->nodeIndex = static_cast<int>(index);
    return true;
}

bool TapScript::_parseLine(const std::string& line, Event* out, std::string* reason) {
    std::istringstream in(line);
    std::string verb;
    if (!readNumber(in, &out->time) || out->time < 0) {
        *reason = "expected a time in seconds, not negative";
        return false;
    }
    in >> verb;
    double x = 0, y = 0;
    if (verb == "tap" || verb == "hold") {
        // Remembered so that a first word other than "node" can be read again as X.
        const std::streampos where = in.tellg();
        std::string word;
        in >> word;
        if (word == "node") {
            if (!_parseNode(in, verb, out, reason)) return false;
        } else {
            in.clear();
            in.seekg(where);
            if (!readNumber(in, &x) || !readNumber(in, &y)) {
                *reason = "expected X Y or node NAME after " + verb;
                return false;
            }
        }
        // Both stay 0 when the touch goes to a node.
        out->x = static_cast<float>(x);
        out->y = static_cast<float>(y);
        out->kind = Kind::TAP;
        if (verb == "hold") {
            out->kind = Kind::HOLD;
            if (!readNumber(in, &out->hold) || out->hold <= 0) {
                *reason = "expected the seconds to hold, more than 0";
                return false;
            }
        }
    } else if (verb == "key") {
        std::string key;
        in >> key;
        if (key != "back") {
            *reason = "unknown key '" + key + "' (known: back)";
            return false;
        }
        out->kind = Kind::KEY_BACK;
    } else {
        *reason = "unknown event '" + verb + "' (known: tap, hold, key)";
        return false;
    }
    std::string rest;
    // Leftover words make the line an error, so "1 tap 5 6 7" is refused for its "7".
    if (in >> rest) {
        *reason = "unexpected '" + rest + "' at the end";
        return false;
    }
    return true;
}
