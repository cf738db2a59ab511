/*
 * Turns the configuration texts of one machine into a ready engine. The number is checked first,
 * then the texts, and then they are fed to the parser and the spinner of a fresh engine. That
 * engine replaces the caller's only as the last step.
 */
#include "machine_config.h"

#include "rules_check.h"

namespace korvel {

config_status machine_config::configure(engine& e, int machine, int level) {
    // Without this check an unknown number would reach apply as empty rules, and the refusal could
    // not name the machine.
    if (!machine_rules::exists(machine)) {
        return config_status::refused("machine " + std::to_string(machine) +
                                      ": there is no such machine (0 to " +
                                      std::to_string(machine_rules::last_machine) + ")");
    }
    return apply(e, machine_rules::for_machine(machine, level));
}

config_status machine_config::apply(engine& e, const machine_rules& rules) {
    config_status status = rules_check::check(rules);
    if (!status.ok()) return status;
    // Built aside, because the prepare calls add to what an engine already holds: paylines and pay
    // rules of an earlier machine would otherwise stay in force.
    engine configured;
    for (const std::string& line : rules.paylines) parser::prepare_paylines(configured.parser, line);
    spinner::prepare(configured.spinner, rules.codes, rules.types, rules.heights, rules.weights, rules.rows,
                     rules.cols);
    for (const machine_rules::specials_list& call : rules.specials) {
        spinner::prepare_specials_limits(configured.spinner, call.codes, call.limits);
        spinner::prepare_specials_posibis(configured.spinner, call.codes, call.chances);
    }
    for (const machine_rules::rule_list& rule : rules.combs) {
        parser::prepare_combs(configured.parser, rule.code, rule.type, rule.counts, rule.multiples);
    }
    for (const machine_rules::rule_list& rule : rules.wicombs) {
        parser::prepare_wicombs(configured.parser, rule.code, rule.type, rule.counts, rule.multiples);
    }
    e = std::move(configured);
    return status;
}

}  // namespace korvel
