#pragma once

#include <json/value.h>

#include <string>
#include <vector>

#include "ExactReturn.h"
#include "Options.h"
#include "Tally.h"

namespace slotsim {

// Combines the --json reports of the N shares of one run into the report of the whole run: the
// tallies are added in share order, which is block order, so the figures equal the unsharded run's.
// Refuses shares of different runs, and a missing or repeated share.
class ShardMerge {
  public:
    // One shard's report, named for the messages (usually its file).
    bool add(const std::string& name, const Json::Value& report, std::string& error);
    // False with the reason when a share is missing; else the whole run's report as JSON, beside the
    // exact figures when given.
    bool json(const ExactReturn::Figures* exact, std::string& out, std::string& error) const;
    // The whole run's options, as its shards give them.
    Options options() const;

    // Reads and adds each file.
    bool addFiles(const std::vector<std::string>& files, std::string& error);

  private:
    struct Shard {
        std::string name;
        int index;
        Tally tally;
        double seconds;
        int threads;
    };

    bool _sameRun(const std::string& name, const Json::Value& report, std::string& error) const;

    std::vector<Shard> _shards;
    Json::Value _first;  // the first shard's report: the run's identity
    Options _options;
};

}  // namespace slotsim
