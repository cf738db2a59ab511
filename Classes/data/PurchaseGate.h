#pragma once

#include <map>
#include <mutex>
#include <string>

// Which products the game has asked the host to buy and not heard back about: a buy button acts once
// per product until the host answers a "buy" for it (credited, failed or refused) or kAnswerWait
// passes, so two taps a frame apart never send two purchases. Any thread: the host answers on its own.
class PurchaseGate {
  public:
    static constexpr double kAnswerWait = 30.0;  // seconds of the wall clock

    // True (and the product marked asked) when a "buy" may go to the host now.
    static bool open(const std::string& sku);
    // The host answered about sku; an answer that names no product answers every one.
    static void answered(const std::string& sku);
    static void clear();

  private:
    PurchaseGate() = default;
    static PurchaseGate& _instance();

    std::mutex _mutex;
    std::map<std::string, double> _askedAt;
};
