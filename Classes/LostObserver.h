#pragma once

#include <string>

#include "UserInfo.h"

// Told by the remote configuration query how it ended.
class LostObserver {
  public:
    virtual ~LostObserver() = default;
    // A refund for this device in a configuration version not applied before.
    virtual void onLostSuccess(UserInfo) {}
    // No refund, for any reason; the text is always empty.
    virtual void onLostFail(std::string) {}
};
