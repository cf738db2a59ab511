#include "SceneName.h"

#include "korvel/machine_rules.h"

bool SceneName::parse(const std::string& text, SceneName* out) {
    const std::string prefix = "game:";
    if (text.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string number = text.substr(prefix.size());
    if (number.size() != 1 || number[0] < '0' || number[0] > '9') return false;
    int machine = number[0] - '0';
    if (machine < korvel::machine_rules::first_machine || machine > korvel::machine_rules::last_machine)
        return false;
    out->kind = "game";
    out->machine = machine;
    return true;
}
