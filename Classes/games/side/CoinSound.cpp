/*
 * Turns an amount into a sound path; zero and negative amounts get the short sound.
 */
#include "games/side/CoinSound.h"

const char* CoinSound::forAmount(int64_t amount) {
    if (amount < 100) return "sfx/coins_get_short";
    if (amount < 500) return "sfx/coins_get_mid";
    return "sfx/coins_get_long";
}
