#pragma once

namespace korvel {

// The content of one cell; a cell that does not exist is {-1, -1}.
struct usymbol {
    int type = 0;
    int code = 0;
};

inline bool operator==(const usymbol& a, const usymbol& b) {
    return a.type == b.type && a.code == b.code;
}
inline bool operator!=(const usymbol& a, const usymbol& b) {
    return !(a == b);
}

}  // namespace korvel
