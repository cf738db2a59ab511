#pragma once

// The play-time reminder: off by default, or every 30 or 60 minutes of play, the setting kept in the
// key-value defaults under kKey. Due once that much foreground play has passed since the session
// started, the setting changed or the reminder was last shown.
class PlayReminder {
  public:
    static constexpr const char* kKey = "play_reminder";
    static constexpr int kChoices[] = {0, 30, 60};

    static int minutes();
    // Any value but 30 and 60 turns it off; the next reminder counts from now.
    static void setMinutes(int minutes);
    // The choice after this one (off, 30, 60, off ...), for a button that steps through them.
    static int nextChoice(int minutes);
    static bool due();
    // Shown now: the next one counts from here.
    static void shown();

  private:
    PlayReminder() = delete;
};
