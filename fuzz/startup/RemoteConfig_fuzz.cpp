// Reads any text as the remote configuration: it must not throw or crash, and what it accepts holds
// amounts within their caps and a package server of an accepted form. The first byte chooses whether
// file addresses are allowed (the generated pack's case).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "RemoteConfig.h"
#include "data/Amounts.h"
#include "stage/base/Log.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (stage::Log::setStderrEnabled(false), true);
    (void)quiet;
    if (size == 0) return 0;
    const bool allowFile = (data[0] & 1) != 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    RemoteConfig config;
    if (!RemoteConfig::parse(text, "dev-1", allowFile, &config)) return 0;
    check(config.version >= 0);
    const UserInfo& r = config.refund;
    check(r.coins >= 0 && r.coins <= Amounts::kMaxChips);
    check(r.boosters >= 0 && r.boosters <= Amounts::kMaxGems);
    check(r.experience >= 0 && r.experience <= Amounts::kMaxExp);
    check(config.hasEntry || r.isZero());
    if (config.packageServer) check(RemoteConfig::isAcceptedServer(*config.packageServer, allowFile));
    return 0;
}
