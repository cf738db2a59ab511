#include "utils/layout/LayoutCheck.h"

// Clashes the screens mean to show. Each names its two nodes as the check does and says why.
const std::vector<LayoutCheck::Allowance>& LayoutCheck::gameAllowances() {
    static const std::vector<Allowance> table{
        {"SpecialSaleTip > button specialsale_bar.png", "FiniteTimer > label",
         "the sale's countdown is printed on the sale bar it belongs to"},
        {"SpecialSaleTip > button specialsale_bar.png", "SpecialSaleTip > button gitfbox.png",
         "the gift box is a badge on the sale bar's left end, clear of the countdown's digits"},
        {"KingBadge > button img_avatar_mask.png", "KingBadge > label img_king_title.png",
         "the top player's crown, with its title, sits on the avatar's frame"},
        {"Bonus1 > button bonus1_box.png", "Bonus1 > label \"$",
         "an opened box's prize is written across the box's lower edge, so it names its box"},
    };
    return table;
}
