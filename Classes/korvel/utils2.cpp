/*
 * Converts between separated number texts and ints. split cuts the text and scan_int reads one
 * piece; read_int accepts whatever it finds, while is_int demands that the whole piece be one
 * number that fits. str_2_vint joins split and read_int, so an empty inner piece becomes 0 and
 * later numbers keep their positions.
 */
#include "utils2.h"

#include <cctype>
#include <climits>

namespace korvel {

namespace {

bool is_space(char c) {
    // std::isspace is undefined for negative values other than EOF, hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Parses leading spaces, a sign and digits from pos; returns false when there are no digits or
// the value does not fit an int. pos ends after the last digit.
bool scan_int(const std::string& piece, size_t& pos, int& value) {
    while (pos < piece.size() && is_space(piece[pos])) ++pos;
    bool negative = false;
    if (pos < piece.size() && (piece[pos] == '+' || piece[pos] == '-')) negative = piece[pos++] == '-';
    const size_t digits_from = pos;
    long long magnitude = 0;
    bool fits = true;
    while (pos < piece.size() && is_digit(piece[pos])) {
        magnitude = magnitude * 10 + (piece[pos++] - '0');
        // Clamping after each digit prevents long long overflow however long the piece is. The
        // bound is INT_MAX + 1 because -2147483648 is a valid int.
        if (magnitude > static_cast<long long>(INT_MAX) + 1) {
            fits = false;
            magnitude = static_cast<long long>(INT_MAX) + 1;
        }
    }
    // value is left untouched here, so callers set it to 0 beforehand.
    if (pos == digits_from) return false;
    long long signed_value = negative ? -magnitude : magnitude;
    // "2147483648" is stored as 2147483647 and reported as not fitting, while "-2147483648"
    // passes.
    if (signed_value > INT_MAX) {
        fits = false;
        signed_value = INT_MAX;
    }
    value = static_cast<int>(signed_value);
    return fits;
}

}  // namespace

std::vector<std::string> utils2::split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found again at the same place without end, so the text is
    // returned whole.
    if (separator.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return pieces;
    }
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    // "1,,2," gives "1", "" and "2": the inner empty piece is kept and the trailing one is not.
    if (from < text.size()) pieces.push_back(text.substr(from));
    return pieces;
}

int utils2::read_int(const std::string& piece) {
    size_t pos = 0;
    int value = 0;
    // A piece without digits reads as 0; one out of range is clamped.
    scan_int(piece, pos, value);
    return value;
}

bool utils2::is_int(const std::string& piece) {
    size_t pos = 0;
    int value = 0;
    if (!scan_int(piece, pos, value)) return false;
    while (pos < piece.size() && is_space(piece[pos])) ++pos;
    // "12 " reaches the end and passes, while "12x" stops at the x and fails.
    return pos == piece.size();
}

std::vector<int> utils2::str_2_vint(const std::string& text, const std::string& separator) {
    std::vector<int> numbers;
    for (const std::string& piece : split(text, separator)) numbers.push_back(read_int(piece));
    return numbers;
}

std::string utils2::vint_2_str(const std::vector<int>& numbers) {
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) text += ",";
        text += std::to_string(numbers[i]);
    }
    return text;
}

std::string utils2::sint_2_str(const std::set<int>& numbers) {
    std::string text;
    // Numbers come out ascending and each is followed by a comma, unlike in vint_2_str: {2, 1}
    // gives "1,2,".
    for (int n : numbers) text += std::to_string(n) + ",";
    return text;
}

}  // namespace korvel
