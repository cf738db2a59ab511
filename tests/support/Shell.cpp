/*
 * Quotes text for a shell: it's becomes 'it'\''s'.
 */
#include "tests/support/Shell.h"

namespace testsupport {

std::string shellQuote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace testsupport
