/*
 * Keeps one process-wide set of names already logged; each access to it takes the same mutex.
 */
#include "stage/formats/MissingAsset.h"

#include <mutex>
#include <set>

#include "stage/base/Log.h"

namespace stage {

namespace {
std::mutex& guard() {
    static std::mutex m;
    return m;
}
std::set<std::string>& reported() {
    static std::set<std::string> names;
    return names;
}
}  // namespace

void MissingAsset::report(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(guard());
        // insert tells whether the name was new, so check and record are one step under the lock.
        // The lock is released before logging.
        if (!reported().insert(name).second) return;
    }
    log("missing asset: %s", name.empty() ? "(empty name)" : name.c_str());
}

bool MissingAsset::wasReported(const std::string& name) {
    std::lock_guard<std::mutex> lock(guard());
    return reported().count(name) > 0;
}

void MissingAsset::reset() {
    std::lock_guard<std::mutex> lock(guard());
    reported().clear();
}

}  // namespace stage
