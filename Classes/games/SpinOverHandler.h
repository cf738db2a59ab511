#pragma once

#include <vector>

#include "games/wwSOHConf.h"
#include "games/wwSOHJob.h"
#include "korvel/wwResultConf.h"
#include "stage/base/Ref.h"

// Decides which post-spin jobs are due, orders them by priority and posts one event per job on a
// timeline that starts when the spin is over. Holds no state: every call stands alone.
class SpinOverHandler : public stage::Ref {
  public:
    // Every timing sequence runs on the target with this tag, so the target can tell whether an
    // event is still to come.
    static constexpr int kEventTag = 0x50E;

    static SpinOverHandler* create();

    void handle(korvel::wwResultConf result, wwSOHConf conf);

  protected:
    SpinOverHandler() = default;

  private:
    static std::vector<wwSOHJob> _collect(const korvel::wwResultConf& result, const wwSOHConf& conf);
    static void _sort(std::vector<wwSOHJob>& jobs);
    static float _firstTime(const std::vector<wwSOHJob>& jobs, const wwSOHConf& conf);
    static void _schedule(const std::vector<wwSOHJob>& jobs, stage::Node* target, float firstTime);
    static void _post(int code);
};
