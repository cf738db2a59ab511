#pragma once

#include <json/json.h>

#include <string>

#include "bridge/Dispather.h"

// Small helpers for host replies.
class HostReply {
  public:
    // Sends name with a reply callback that is forgotten at the first reply, so a reply the host
    // delivers twice is handled once.
    static void once(const std::string& name, const Json::Value& params, const Dispather::Callback& callback);
    // The reply's "status" as an integer (a number or decimal text); -1 when there is none.
    static int status(const Json::Value& reply);

  private:
    HostReply() = delete;
};
