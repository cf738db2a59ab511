#include "games/side/SideDialogs.h"

#include <memory>

#include "dialogs/DialogInterface.h"
#include "dialogs/WinDialog.h"
#include "games/side/SideLayout.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace {

class SideQuitDialog : public DialogInterface {
  public:
    static SideQuitDialog* create(const std::function<void()>& onQuit) {
        auto* dialog = new SideQuitDialog();
        dialog->_onQuit = onQuit;
        if (!dialog->init()) {
            delete dialog;
            return nullptr;
        }
        dialog->autorelease();
        return dialog;
    }
    void layout(stage::Layer* content) override {
        SideLayout::place(content, "img_dialog_bg_small.png", 939, 551);
        SideLayout::place(content, "img_gamequit_title.png", 962.5f, 331);
        SideLayout::place(content, "img_gamequit_content.png", 975, 549.5f);
        stage::MenuItemSprite* cancel = Util::cretaeMenuItem(
            "btn_cancel.png",
            [this](stage::Ref*) {
                Util::playEffect("sfx/button");
                _dimiss();
            },
            false);
        cancel->setPosition(706, kFIXED_HEIGHT - 768.5f);
        stage::MenuItemSprite* quit = Util::cretaeMenuItem(
            "btn_quit.png",
            [this](stage::Ref*) {
                Util::playEffect("sfx/button");
                if (!_onQuit) return;
                const std::function<void()> run = _onQuit;
                _onQuit = nullptr;
                run();
            },
            false);
        quit->setPosition(1209, kFIXED_HEIGHT - 768.5f);
        quit->setName("quit");
        cancel->setName("cancel");
        stage::Menu* menu = stage::Menu::create(cancel, quit, nullptr);
        menu->setPosition(0, 0);
        content->addChild(menu);
    }

  private:
    std::function<void()> _onQuit;
};

}  // namespace

stage::Node* SideDialogs::showWin(stage::Node* parent, int64_t amount, int z) {
    WinDialog* dialog = WinDialog::create();
    if (!dialog) return nullptr;
    // The side games leave by themselves: the player cannot close it.
    dialog->getCloseButton()->setVisible(false);
    dialog->getAmount()->update2Value(amount, true);
    parent->addChild(dialog, z, kWinTag);
    return dialog;
}

stage::Node* SideDialogs::confirmQuit(stage::Node* parent, int z, const std::function<void()>& onQuit) {
    SideQuitDialog* dialog = SideQuitDialog::create(onQuit);
    parent->addChild(dialog, z, kQuitTag);
    return dialog;
}
