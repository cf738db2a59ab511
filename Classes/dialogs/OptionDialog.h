#pragma once

#include <string>

#include "dialogs/DialogInterface.h"

namespace stage {
class Label;
class MenuItemToggle;
}  // namespace stage

// The options: notifications, music and sound toggles kept in the key-value defaults, the rating
// and e-mail buttons, the play-time reminder's setting, the way into the history, and the device
// identifier. The identifier is asked of the host as the dialog
// opens; a reply after the dialog has gone reaches nothing.
class OptionDialog : public DialogInterface {
  public:
    static OptionDialog* create();

    void layout(stage::Layer* content) override;
    void onExit() override;

    stage::MenuItemToggle* getToggle(const std::string& key) const;
    stage::Label* getUuidLabel() const { return _uuid; }

  protected:
    OptionDialog() = default;

  private:
    void _addButtons(stage::Layer* content);
    void _addToggles(stage::Layer* content);
    stage::MenuItemToggle* _toggle(const std::string& key, float fromTop, bool withSound);
    stage::MenuItemToggle* _reminderToggle();
    void _askUuid();

    stage::MenuItemToggle* _notify = nullptr;  // in the content layer's menu
    stage::MenuItemToggle* _music = nullptr;
    stage::MenuItemToggle* _sound = nullptr;
    stage::MenuItemToggle* _reminder = nullptr;  // off, every 30, every 60 minutes
    stage::Label* _uuid = nullptr;               // in the content layer
};
