#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/DialogInterface.h"

namespace stage {
class Label;
class Sprite;
}  // namespace stage

// The play-time reminder: how long this session has been played and the coins won or lost in it,
// with "keep playing" and "back to the lobby". Only those two leave it; each closes the dialog and
// then runs the owner's callback.
class PlayReminderDialog : public DialogInterface {
  public:
    using Choice = std::function<void()>;

    static PlayReminderDialog* create(double playedSeconds, int64_t coins, Choice keepPlaying,
                                      Choice toLobby);

    void layout(stage::Layer* content) override;

    // "You have played 1 hour 5 minutes."
    static std::string playedText(double seconds);
    // "Coins won: 12,300", "Coins lost: 4,500", "Coins won: 0".
    static std::string coinsText(int64_t coins);

    stage::Label* getPlayedLabel() const { return _played; }
    stage::Label* getCoinsLabel() const { return _coins; }
    stage::Sprite* getKeepButton() const { return _keep; }
    stage::Sprite* getLobbyButton() const { return _lobby; }

  protected:
    PlayReminderDialog(double playedSeconds, int64_t coins, Choice keepPlaying, Choice toLobby);

  private:
    void _choose(const Choice& choice);

    double _seconds;
    int64_t _amount;
    Choice _keepPlaying;
    Choice _toLobby;
    bool _chosen = false;
    stage::Label* _played = nullptr;
    stage::Label* _coins = nullptr;
    stage::Sprite* _keep = nullptr;
    stage::Sprite* _lobby = nullptr;
};
