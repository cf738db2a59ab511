#pragma once

#include <string>

namespace testsupport {

// The argument as one word for a POSIX shell: in single quotes, its own single quotes escaped.
std::string shellQuote(const std::string& arg);

}  // namespace testsupport
