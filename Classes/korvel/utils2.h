#pragma once

#include <set>
#include <string>
#include <vector>

namespace korvel {

// Number-list texts of the machine configurations.
class utils2 {
  public:
    // The pieces str_2_vint reads: one before each separator, then the rest when it is not empty.
    static std::vector<std::string> split(const std::string& text, const std::string& separator);
    // Reads a piece the way "%d" does: leading spaces, optional sign, digits; the rest is ignored.
    static int read_int(const std::string& piece);
    // A piece that is wholly one decimal int (spaces around it allowed).
    static bool is_int(const std::string& piece);

    static std::vector<int> str_2_vint(const std::string& text, const std::string& separator);
    static std::string vint_2_str(const std::vector<int>& numbers);
    static std::string sint_2_str(const std::set<int>& numbers);
};

}  // namespace korvel
