#include "SceneName.h"

#include "korvel/machine_rules.h"

bool SceneName::parse(const std::string& text, SceneName* out) {
    size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string kind = text.substr(0, colon);
    if (kind != "viewer" && kind != "game") return false;
    const std::string number = text.substr(colon + 1);
    if (number.size() != 1 || number[0] < '0' || number[0] > '9') return false;
    int machine = number[0] - '0';
    if (machine < korvel::machine_rules::first_machine || machine > korvel::machine_rules::last_machine)
        return false;
    out->kind = kind;
    out->machine = machine;
    return true;
}
