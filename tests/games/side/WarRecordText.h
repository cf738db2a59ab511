#pragma once

// War records written by hand, field by field, in the stored form: compact JSON, members in
// alphabetical order, every value a decimal text, the road and each enemy nested as their own
// compact text ending in a newline.

#include <string>
#include <vector>

namespace wartext {

inline std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

struct EvilFields {
    std::string id;
    std::string pos;
    std::string remain = "100";
    std::string cost = "0";
    std::string road = "0";
    std::string total = "100";
};

struct RecordFields {
    std::string pos = "1";
    std::string status = "1";
    std::string roadId = "1";
    std::vector<EvilFields> evils = {{"1", "4"}, {"2", "8"}, {"3", "12"}};
};

inline std::string evilText(const EvilFields& e) {
    return "{\"cost\":" + quoted(e.cost) + ",\"id\":" + quoted(e.id) + ",\"pos\":" + quoted(e.pos) +
           ",\"remain_exp\":" + quoted(e.remain) + ",\"road\":" + quoted(e.road) +
           ",\"total_exp\":" + quoted(e.total) + "}\n";
}

inline std::string roadText(const RecordFields& r) {
    std::string list;
    for (const EvilFields& e : r.evils) list += (list.empty() ? "" : ",") + quoted(evilText(e));
    return "{\"evils\":[" + list + "],\"id\":" + quoted(r.roadId) + "}\n";
}

inline std::string recordText(const RecordFields& r) {
    return "{\"cur_pos\":" + quoted(r.pos) + ",\"cur_road\":" + quoted(roadText(r)) +
           ",\"cur_status\":" + quoted(r.status) + "}\n";
}

}  // namespace wartext
