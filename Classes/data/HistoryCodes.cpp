/*
 * Turns the lists of a spin's history into compact texts and back. Writers join cells, lines or
 * numbers with separators, and each reader splits on the same ones and gives up with an empty list
 * at the first bad piece, so a caller never gets half a list. The window description takes a path
 * of its own: it is parsed row by row into columns, the shape the window writer takes. Nothing is
 * kept between calls.
 */
#include "data/HistoryCodes.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "utils/Util.h"

namespace {

const char kMissing = '-';
const int kLargestCode = 35;

// Ten digits and 26 letters cover 0 to 35, so 10 becomes 'a' and 35 'z'. A code outside that range
// is written as missing and reads back as -1, not as its old value.
char cellCode(int code) {
    if (code < 0 || code > kLargestCode) return kMissing;
    return static_cast<char>(code < 10 ? '0' + code : 'a' + (code - 10));
}

bool cellValue(char c, int* code) {
    if (c == kMissing) {
        *code = -1;
    } else if (c >= '0' && c <= '9') {
        *code = c - '0';
    } else if (c >= 'a' && c <= 'z') {
        *code = c - 'a' + 10;
    } else {
        return false;
    }
    return true;
}

// An empty text gives no parts. getline yields nothing after a final separator, so that empty part
// is added by hand: "1,2," gives "1", "2" and "".
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    if (text.back() == separator) parts.emplace_back();
    return parts;
}

// A whole decimal number of at most 18 digits, nothing before or after it; a minus sign only when
// negative values are allowed.
bool wholeNumber(const std::string& text, int64_t* value, bool negative = false) {
    const size_t sign = negative && !text.empty() && text[0] == '-' ? 1 : 0;
    // Eighteen digits stay below 10^18, which int64_t holds, so the conversion cannot overflow. A
    // lone "-" is refused too.
    if (text.size() <= sign || text.size() - sign > 18) return false;
    for (size_t i = sign; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    *value = Util::atollEx(text);
    return true;
}

}  // namespace

std::vector<std::vector<int>> HistoryCodes::windowFromDesc(const std::string& desc) {
    std::vector<std::vector<int>> columns;
    std::istringstream in(desc);
    std::string line;
    size_t row = 0;
    while (std::getline(in, line)) {
        const std::string head = "row " + std::to_string(row) + ":";
        // The row number advances only on a match, so other lines are skipped and rows count only
        // in the order 0, 1, 2.
        if (line.compare(0, head.size(), head) != 0) continue;
        std::vector<std::string> codes = split(line.substr(head.size()), ',');
        // Each row may end in a comma, which leaves one empty part to drop.
        if (!codes.empty() && codes.back().empty()) codes.pop_back();
        if (row == 0) columns.assign(codes.size(), {});
        if (codes.size() != columns.size()) return {};
        for (size_t c = 0; c < codes.size(); ++c) {
            int64_t code = 0;
            if (!wholeNumber(codes[c], &code, true)) return {};
            // Rows become columns here: "row 0:1,2," then "row 1:3,4," gives {1,3} and {2,4},
            // stored as "13.24".
            columns[c].push_back(static_cast<int>(code));
        }
        ++row;
    }
    return columns;
}

std::string HistoryCodes::window(const std::vector<std::vector<int>>& columns) {
    std::string text;
    for (size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) text += '.';
        for (int code : columns[c]) text += cellCode(code);
    }
    return text;
}

std::vector<std::vector<int>> HistoryCodes::window(const std::string& text) {
    std::vector<std::vector<int>> columns;
    for (const std::string& part : split(text, '.')) {
        std::vector<int> column;
        for (char c : part) {
            int code = 0;
            if (!cellValue(c, &code)) return {};
            column.push_back(code);
        }
        columns.push_back(column);
    }
    return columns;
}

std::string HistoryCodes::lines(const std::vector<PaidLine>& lines) {
    std::string text;
    for (const PaidLine& line : lines) {
        char color[8];
        // The mask keeps the colour to the six digits the reader insists on, and with the
        // terminator they fit the buffer.
        std::snprintf(color, sizeof color, "%06x", static_cast<unsigned>(line.color & 0xffffffu));
        if (!text.empty()) text += ',';
        text += std::to_string(line.line) + ":" + std::to_string(line.length) + ":" +
                Util::int2Str(line.pay) + ":" + color;
    }
    return text;
}

std::vector<PaidLine> HistoryCodes::lines(const std::string& text) {
    std::vector<PaidLine> out;
    for (const std::string& part : split(text, ',')) {
        std::vector<std::string> fields = split(part, ':');
        int64_t line = 0, length = 0, pay = 0;
        // The numbers are read without a sign, so one negative pay empties the whole list.
        if (fields.size() != 4 || fields[3].size() != 6 || !wholeNumber(fields[0], &line) ||
            !wholeNumber(fields[1], &length) || !wholeNumber(fields[2], &pay))
            return {};
        // strtoul would accept a sign or stop early at a bad character, so each digit is checked
        // first.
        for (char c : fields[3]) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
        }
        const unsigned long color = std::strtoul(fields[3].c_str(), nullptr, 16);
        out.push_back({static_cast<int>(line), static_cast<int>(length), pay, static_cast<uint32_t>(color)});
    }
    return out;
}

std::string HistoryCodes::numbers(const std::vector<int64_t>& values) {
    std::string text;
    for (int64_t value : values) text += (text.empty() ? "" : ",") + Util::int2Str(value);
    return text;
}

std::vector<int64_t> HistoryCodes::numbers(const std::string& text) {
    std::vector<int64_t> out;
    for (const std::string& part : split(text, ',')) {
        int64_t value = 0;
        // An empty part, as in "5,,7", fails here as well.
        if (!wholeNumber(part, &value)) return {};
        out.push_back(value);
    }
    return out;
}
