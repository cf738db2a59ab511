/*
 * Builds the fixed parts of the lobby (title bar, button panel, one-hour timer, three-reel prize
 * machine) and answers their buttons and the host's replies. init creates the widgets first and
 * sends the host requests after them. A tap on spin pays the decided prize at once and starts the
 * next wait; when the reels stop, onSpinOver only presents what was paid, with _prize and
 * _prizePaid carrying the outcome between the two. Host replies that touch the lobby reach it
 * through a weak handle, because they may arrive after it is gone.
 */
#include "lobby/Lobby.h"

#include "bridge/Dispather.h"
#include "bridge/HostMethods.h"
#include "bridge/HostReply.h"
#include "data/DataCenter.h"
#include "data/FiniteTimer.h"
#include "data/UserDefaultSQL.h"
#include "dialogs/GameQuitDialog.h"
#include "dialogs/OptionDialog.h"
#include "dialogs/RateDialog.h"
#include "dialogs/RecoveredSpinNotice.h"
#include "dialogs/SBPaytableDialog.h"
#include "dialogs/king/KingDialog.h"
#include "korvel/engine.h"
#include "korvel/view/SlotMachineRollDown1Row.h"
#include "lobby/Level.h"
#include "lobby/LobbyEffects.h"
#include "lobby/LobbyRoutes.h"
#include "lobby/MiniPrize.h"
#include "lobby/Title.h"
#include "lobby/VideoRewards.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/FadeIn.h"
#include "stage/actions/FadeOut.h"
#include "stage/actions/FadeTo.h"
#include "stage/actions/Hide.h"
#include "stage/actions/JumpBy.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Show.h"
#include "stage/actions/Spawn.h"
#include "stage/actions/TargetedAction.h"
#include "stage/base/Create.h"
#include "stage/base/Log.h"
#include "stage/events/Event.h"
#include "stage/platform/MessageBox.h"
#include "stage/scene/Director.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItemSprite.h"
#include "stage/ui/ParallaxNode.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace {

// The codes of the single row, reel by reel.
MiniPrize prizeOf(const korvel::result& result) {
    // A missing or empty reel counts as code 0, so there are three digits whatever the window
    // holds: reels showing 7, nothing and 2 give MiniPrize::of(7, 0, 2).
    int digits[3] = {0, 0, 0};
    for (size_t i = 0; i < 3 && i < result.window.reels.size(); ++i)
        if (!result.window.reels[i].symbols.empty()) digits[i] = result.window.reels[i].symbols[0].code;
    return MiniPrize::of(digits[0], digits[1], digits[2]);
}

// A function of the lobby run later (a host reply, an action) only while the lobby lives.
template <typename F>
auto whileAlive(const std::weak_ptr<Lobby*>& self, F f) {
    // f gets the lobby first, then the caller's arguments. Once the lobby is gone the call
    // silently does nothing. The lock keeps only the shared cell with the pointer alive, not the
    // lobby itself, so f must not touch the lobby after a step that could destroy it.
    return [self, f](auto&&... args) {
        if (std::shared_ptr<Lobby*> lobby = self.lock()) f(*lobby, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace

// _self is the cell that weak handles watch. It goes away with the lobby, after which they no
// longer lock.
Lobby::Lobby() : _prize(std::make_unique<MiniPrize>()), _self(std::make_shared<Lobby*>(this)) {}

// Defined here, where MiniPrize is a complete type, because the unique_ptr needs that to delete
// it.
Lobby::~Lobby() = default;

Lobby* Lobby::create() {
    return stage::makeAutoreleased(new Lobby(), &Lobby::init);
}

const MiniPrize& Lobby::getMiniPrize() const {
    return *_prize;
}

bool Lobby::init() {
    if (!stage::Layer::init()) return false;
    setKeyboardEnabled(true);
    _lobby = 0;
    _addTitle();
    // The sheets are loaded before the widgets are built, so that their frames are already in the
    // cache when images are looked up by frame name.
    stage::SpriteFrameCache* frames = stage::SpriteFrameCache::getInstance();
    for (const char* sheet : {"sel2_mask.plist", "speicalsale.plist", "panel1.plist"})
        frames->addSpriteFramesWithFile(sheet);
    _addPanel();
    // Needs _btnVideo, which _addPanel has just made.
    _addVideoTips();
    _saleTip = LobbyRoutes::addSpecialSaleTip(this);
    KingDialog* king = KingDialog::create();
    addChild(king, kDialogZ);
    _keepWithCards({_saleTip, king});
    // prepareSM creates _mini, which then hangs under _panel and so moves with it.
    prepareSM();
    _panel->addChild(_mini);
    if (Util::canShowRateDialog()) addChild(RateDialog::create(), kDialogZ);
    // Sent after the widgets exist, because a sign-in reply can lead through _readCloud to
    // _title->updateData.
    _sendHostMessages();
    DataCenter::sharedCenter()->submitScore(1);
    DataCenter::sharedCenter()->submitScore(2);
    RecoveredSpinNotice::showIfAny();
    return true;
}

// The scrolling cards are placed from the screen's bottom left corner on every shape; the widgets
// fixed over them keep their places from that corner too, without the margins a wide or a tall
// screen adds, so that they stand where they do on a 3:2 screen, clear of the cards' names.
void Lobby::_keepWithCards(std::initializer_list<stage::Node*> nodes) {
    // The shift is relative to the present position, so a node must be placed before it comes here
    // and must come only once: a second call would subtract the margins again. Null entries are
    // skipped.
    for (stage::Node* node : nodes)
        if (node) node->setPosition(node->getPosition() - stage::Vec2(Util::offsetX(), Util::offsetY()));
}

void Lobby::_addDialog(stage::Node* dialog) {
    if (dialog) addChild(dialog, kDialogZ);
}

void Lobby::_addBackgrounds(stage::ParallaxNode* node, float factor, const std::string& prefix) {
    // Lays four images edge to edge. Each has its anchor at the left, and left grows by the scaled
    // width of the image before. The offset also takes off factor times the visible width: with
    // factor 0.5, a view 1920 wide and images 1000 wide after scaling, the first gets -960 and the
    // second 40.
    const stage::Size visible = stage::Director::getInstance()->getVisibleSize();
    float left = 0;
    for (int i = 1; i <= 4; ++i) {
        stage::Sprite* image = Util::create(prefix + std::to_string(i) + ".jpg", false);
        image->setAnchorPoint(stage::Vec2(0, 0.5f));
        image->setScale(Util::scale());
        node->addChild(image, 0, stage::Vec2(factor, 0),
                       stage::Vec2(left - factor * visible.width, visible.height / 2));
        left += image->getContentSize().width * Util::scale();
    }
}

void Lobby::_addTitle() {
    _title = Title::create(1);
    // Places read from the title's labels are relative to the title, so onSharedSuccess and
    // _flyPiece add this same offsetY to aim at them. Change all three together.
    _title->setPosition(0, Util::offsetY());
    addChild(_title, kTopZ);
    // Hands over a handle from the title itself, not the lobby's own.
    VideoRewards::attachTitle(_title->handle());
    _title->setOptCallback(whileAlive(handle(), [](Lobby* lobby, stage::Ref*) {
        Util::playEffect("sfx/button");
        lobby->_addDialog(OptionDialog::create());
    }));
    _title->setBuyCoinsCallback(whileAlive(handle(), [](Lobby* lobby, stage::Ref*) {
        Util::playEffect("sfx/button");
        LobbyRoutes::openStore(lobby, 1);
    }));
    _title->setBuyGemsCallback(whileAlive(handle(), [](Lobby* lobby, stage::Ref*) {
        Util::playEffect("sfx/button");
        LobbyRoutes::openStore(lobby, 2);
    }));
    _title->setKingCallback(
        whileAlive(handle(), [](Lobby* lobby, stage::Ref* sender) { lobby->menuLeaderboard(sender); }));
}

stage::MenuItemSprite* Lobby::_addButton(stage::Node* menu, const char* image,
                                         void (Lobby::*handler)(stage::Ref*), float x, float d) {
    // The handler is a member function pointer called on this lobby. d is a distance measured from
    // the top, turned into a y coordinate by Util::fromTop.
    stage::MenuItemSprite* item = Util::cretaeMenuItem(
        image, [this, handler](stage::Ref* sender) { (this->*handler)(sender); }, true);
    item->setPosition(x, Util::fromTop(d));
    menu->addChild(item);
    return item;
}

void Lobby::_addPanel() {
    _panel = stage::Layer::create();
    // Lowers the whole panel by the vertical margin. Children keep plain design coordinates, so
    // code that needs a button's place in the lobby must add the panel's position, as
    // onSharedSuccess does.
    _panel->setPosition(0, -Util::offsetY());
    addChild(_panel, kTopZ);

    stage::Sprite* panel = Util::create("lobby_panel.png", false);
    panel->setPosition(1008, Util::fromTop(1104.5f));
    // As the title bar's background: a wide screen shows no gap at either side.
    panel->setScaleX(Util::scaleX());
    _panel->addChild(panel);
    Level* level = Level::create();
    level->setPosition(125, Util::fromTop(1105));
    _panel->addChild(level);

    stage::Menu* menu = stage::Menu::create();
    menu->setPosition(0, 0);
    _panel->addChild(menu);
    _btnLeaderboard = _addButton(menu, "btn_leaderboard.png", &Lobby::menuLeaderboard, 345, 1148);
    _btnMoreApps = _addButton(menu, "btn_install_apps.png", &Lobby::menuMoreApps, 545, 1180);
    _addMoreAppsTip();
    _btnFacebook = _addButton(menu, "btn_facebook.png", &Lobby::menuFacebook, 1581, 1148);
    _btnSpeedup = _addButton(menu, "btn_speedup.png", &Lobby::menuSpeedup, 1150.5f, 1099);
    _btnSpeedup->setDisabledImage(Util::create("btn_speedup_dis.png", true));
    _btnVideo = _addButton(menu, "btn_video.png", &Lobby::menuVideo, 1800, 1080);
    _btnVideo->setCascadeColorEnabled(true);
    _btnPaytable = _addButton(menu, "btn_paytable_lobby.png", &Lobby::menuPaytable, 740, 1209.5f);
    _btnSpin = _addButton(menu, "btn_spin_lobby.png", &Lobby::menuSpin, 1186, 1209.5f);
    _btnSpin->setDisabledImage(Util::create("btn_spin_lobby_dis.png", true));
    // Stays disabled until _onTimerFinished enables it, so no prize spin can be started before the
    // timer reports the hour as over.
    _btnSpin->setEnabled(false);

    // The place is a named node of its own and is added even when chestBox returns null, so it can
    // be found by name either way.
    _chestPlace = stage::Node::create();
    _chestPlace->setName("chest");
    _chestPlace->setPosition(1383.5f, Util::fromTop(1182.5f));
    _panel->addChild(_chestPlace);
    std::weak_ptr<Lobby*> self = handle();
    // The box asks for the lobby number whenever it needs it instead of getting a fixed one, since
    // _lobby may change later; it reads 0 once the lobby is gone.
    stage::Node* chest = LobbyRoutes::chestBox([self] {
        std::shared_ptr<Lobby*> lobby = self.lock();
        return lobby ? (*lobby)->getLobbyNumber() : 0;
    });
    if (chest) _chestPlace->addChild(chest);
    // Comes after the buttons because the timer's finish handler uses _btnSpin and _btnSpeedup;
    // both must exist before it can run.
    _addTimer();
}

void Lobby::_addMoreAppsTip() {
    _btnMoreApps->setScale(1.5f);
    _btnMoreApps->setCascadeColorEnabled(true);
    stage::Sprite* tip = Util::create("install_tips.png", true);
    const stage::Size size = _btnMoreApps->getContentSize();
    // Measured in the button's own unscaled size. The tip is the button's child, so the 1.5 scale
    // moves and enlarges it as well.
    tip->setPosition(size.width * 0.3f, size.height * 0.4f);
    tip->runAction(Util::tipsForEver(0, -10, 0.5f));
    _btnMoreApps->addChild(tip);
}

void Lobby::_addVideoTips() {
    const stage::Size size = _btnVideo->getContentSize();
    stage::Sprite* first = Util::create("video_tips1.png", true);
    first->setPosition(size.width / 2, size.height / 2);
    _btnVideo->addChild(first);
    stage::Sprite* second = Util::create("video_tips2.png", true);
    second->setPosition(size.width / 2 + 5, size.height / 2);
    // The second tip starts hidden and fully transparent, the state that off leaves a tip in, so
    // the first round of the loop looks like the later ones.
    second->setVisible(false);
    second->setOpacity(0);
    _btnVideo->addChild(second);
    auto on = [](stage::Sprite* tip) {
        return stage::TargetedAction::create(
            tip, stage::Sequence::create(stage::Show::create(), stage::FadeIn::create(1), nullptr));
    };
    auto off = [](stage::Sprite* tip) {
        return stage::TargetedAction::create(
            tip, stage::Sequence::create(stage::FadeOut::create(1), stage::Hide::create(), nullptr));
    };
    // One action on the button drives both tips, so they cannot drift apart. A round takes 10
    // seconds: 3 of waiting, 1 fading the first out, 1 fading the second in, then the same back
    // again.
    _btnVideo->runAction(stage::RepeatForever::create(
        stage::Sequence::create(stage::DelayTime::create(3), off(first), on(second),
                                stage::DelayTime::create(3), off(second), on(first), nullptr)));
}

void Lobby::_addTimer() {
    wwFTConf conf;
    conf.font = "fnt-timer.fnt";
    conf.barImage = "timer_bar.png";
    conf.barFromFrame = true;
    // menuSpin stores the start of the hour under this same key, so the two must stay equal.
    conf.key = kSpinTimerKey;
    conf.hours = 1.0f;
    conf.hasBar = true;
    conf.onFinish = whileAlive(handle(), [](Lobby* lobby) { lobby->_onTimerFinished(); });
    _timer = FiniteTimer::create();
    _timer->prepare(conf);
    _timer->setPosition(921, Util::fromTop(1100));
    _panel->addChild(_timer);
}

void Lobby::_onTimerFinished() {
    // The two buttons exclude each other: with the hour over only the spin is enabled, and after a
    // paid spin menuSpin swaps them back.
    _btnSpin->setEnabled(true);
    _btnSpeedup->setEnabled(false);
}

void Lobby::prepareSM() {
    stage::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("0.plist");
    korvel::engine engine;
    // The codes 0 to 9 must agree in three places: the list given to the spinner, the combination
    // rules below and the frame names in conf. A code added to one needs the others too.
    korvel::spinner::prepare(engine.spinner, "0, 1, 2, 3, 4, 5, 6, 7, 8, 9,", "1, 1, 1, 1, 1, 1, 1, 1, 1, 1",
                             "1, 1, 1, 1, 1, 1, 1, 1, 1, 1", "9, 9, 9, 9, 9, 9, 6, 5, 4, 4", 1, 3);
    for (int code = 0; code <= 9; ++code)
        korvel::parser::prepare_combs(engine.parser, code, 1, "3", std::to_string(code + 1));
    korvel::parser::prepare_paylines(engine.parser, "0,0,0");

    korvel::wwMachineConf conf;
    conf.position = {825, Util::fromTop(1260)};
    conf.reel_size = {80, 100};
    conf.spacing = 16.0f;
    // Only the horizontal margin is given: the machine hangs under _panel, which is already
    // lowered by offsetY, so the vertical margin cancels out.
    conf.offset = {Util::offsetX(), 0};
    for (int code = 0; code <= 9; ++code) conf.symbol_frames[code] = std::to_string(code) + ".png";
    conf.on_result =
        whileAlive(handle(), [](Lobby* lobby, const korvel::wwResultConf& r) { lobby->onSpinOver(r); });
    // Taken from the spinner after its preparation, so the view's grid and symbols match those of
    // the engine it is prepared with.
    conf.cols = engine.spinner.cols;
    conf.rows = engine.spinner.rows;
    conf.symbols = engine.spinner.all_symbols;
    _mini = SlotMachineRollDown1Row::create();
    _mini->prepare(engine, conf);
}

void Lobby::_sendHostMessages() {
    HostReply::once(HostMethods::kFbIsSignIn, Json::Value(), [](const Json::Value& reply) {
        const bool signedIn = HostReply::succeeded(reply);
        // Uses only the data centre, so the answer is recorded even if the lobby has been left
        // meanwhile.
        DataCenter::sharedCenter()->setFBConnect(signedIn);
        stage::log(signedIn ? "facebook status changed: signed in"
                            : "facebook status changed: not signed in");
    });
    // Stays registered while the player is not signed in: a later sign-in is reported the same way.
    Dispather::send(
        HostMethods::kIsSignIn, Json::Value(),
        whileAlive(handle(), [](Lobby* lobby, const Json::Value& reply) { lobby->onLoginCallback(reply); }));
    HostReply::once(HostMethods::kGetAppName, Json::Value(), [](const Json::Value& reply) {
        // The object test comes first because looking up a member by name is not valid on other
        // kinds of JSON value. A reply without a text name leaves kAPP_NAME as it was.
        if (reply.isObject() && reply["appname"].isString()) kAPP_NAME = reply["appname"].asString();
    });
    VideoRewards::install();
}

// ---- buttons ----

void Lobby::menuVideo(stage::Ref*) {
    Util::playEffect("sfx/button");
    VideoRewards::request();
}

void Lobby::menuLeaderboard(stage::Ref*) {
    Util::playEffect("sfx/button");
    // No reply callback is given: the outcome of a sign-in comes to onLoginCallback through the
    // registration made in _sendHostMessages. The title's king button uses this method too.
    Dispather::send(
        DataCenter::sharedCenter()->isSignedIn() ? HostMethods::kShowLeaderboards : HostMethods::kSignIn,
        Json::Value(), nullptr);
}

void Lobby::menuMoreApps(stage::Ref*) {
    Util::playEffect("sfx/button");
    // Tries two offers in turn: the second is requested only when the first does not succeed, and
    // the message appears only when both fail. Nothing here uses the lobby, so the chain goes on
    // if it closes.
    HostReply::once(HostMethods::kShowCBMore, Json::Value(), [](const Json::Value& reply) {
        if (HostReply::succeeded(reply)) return;
        HostReply::once(HostMethods::kShowTJWall, Json::Value(), [](const Json::Value& wall) {
            if (!HostReply::succeeded(wall))
                stage::MessageBox::show("No more apps currently.\nPlease wait for a moment.", kAPP_NAME);
        });
    });
}

void Lobby::menuPaytable(stage::Ref*) {
    Util::playEffect("sfx/button");
    _addDialog(SBPaytableDialog::create());
}

void Lobby::menuSpeedup(stage::Ref*) {
    Util::playEffect("sfx/button");
    LobbyRoutes::openSpeedup(this, whileAlive(handle(), [](Lobby* lobby) {
                                 lobby->_title->updateData(true);
                                 lobby->_timer->stop();
                             }));
}

void Lobby::menuFacebook(stage::Ref*) {
    Util::playEffect("button");
    // Read for the log line only. It does not block a repeated invitation; the change's key is
    // what limits the reward.
    const bool invited = UserDefaultSQL::getInstance()->getBoolForKey(kInviteKey, false);
    stage::log("facebook invited:%d", invited ? 1 : 0);
    std::weak_ptr<Lobby*> self = handle();
    HostReply::once(
        HostMethods::kFbInvite,
        [] {
            Json::Value params;
            params["appLinkUrl"] = kInviteLink;
            return params;
        }(),
        [self](const Json::Value& reply) {
            if (!HostReply::succeeded(reply)) return;
            Dispather::event("facebook");
            // The reward is a keyed credit: paid once per installation, however often the host says yes.
            LedgerChange change;
            change.reason = "gift";
            change.key = kInviteKey;
            change.chips = kInviteCoins;
            change.push = true;
            const ChangeStatus status = DataCenter::sharedCenter()->applyChange(change);
            UserDefaultSQL::getInstance()->setBoolForKey(kInviteKey, true);
            // Coins fly only for a credit that was really applied. The lobby is locked this late
            // because the credit must not depend on the player still being here.
            if (status != ChangeStatus::Applied) return;
            if (std::shared_ptr<Lobby*> lobby = self.lock()) (*lobby)->onSharedSuccess();
        });
}

void Lobby::onSharedSuccess() {
    Util::playEffect("fly_coin");
    Util::playEffect("spinwin_m");
    // Both ends are turned into lobby coordinates by adding the parent's position: the panel's for
    // the button, the title's height for the label.
    const stage::Vec2 from = _btnFacebook->getPosition() + _panel->getPosition();
    const stage::Vec2 to = _title->getCoinsLabel()->getPosition() + stage::Vec2(0, Util::offsetY());
    LobbyEffects::coinsFly(this, from, to,
                           whileAlive(handle(), [](Lobby* lobby) { lobby->_title->updateData(true); }));
}

// ---- the mini machine ----

void Lobby::menuSpin(stage::Ref*) {
    Util::playEffect("sfx/button");
    korvel::wwSpinConf request;
    request.bet = 1;
    request.type = 1;
    request.extra = 1;
    request.debug = false;
    // A refused tap, such as one while the reels still roll, ends here, before any prize is worked
    // out or paid.
    if (_mini->spin(request) != korvel::SlotMachineView::kSpinAccepted) return;
    runAction(Util::createDelayFunc(kRollSoundDelay, [] { Util::playEffect("sfx/sp_roll"); }));
    // The result is known now: the prize is paid with the start of the next hour in one change, so
    // leaving or a crash during the roll loses nothing and cannot spin twice.
    *_prize = prizeOf(_mini->result);
    LedgerChange change;
    change.reason = "mini";
    change.chips = _prize->coins;
    change.gems = _prize->gems;
    // The start of the wait is stored as text in the same change as the prize, under the key the
    // timer was prepared with.
    change.defaults = {{kSpinTimerKey, Util::int2Str(Util::getREALTIME())}};
    change.push = true;
    if (DataCenter::sharedCenter()->applyChange(change) != ChangeStatus::Applied) {
        // Nothing was stored: the hour is not used up and nothing is celebrated.
        stage::log("mini prize not paid");
        *_prize = MiniPrize();
        // The reels are already rolling and will still land and report; with this flag false,
        // onSpinOver returns without a celebration.
        _prizePaid = false;
        return;
    }
    // Set before the reels can land, since onSpinOver relies on it to tell a paid spin from one
    // whose payment failed.
    _prizePaid = true;
    _btnSpin->setEnabled(false);
    _btnSpeedup->setEnabled(true);
    _timer->consume();
}

void Lobby::onSpinOver(const korvel::wwResultConf& conf) {
    stage::log(">>Lobby onSpinOver, spin type:%d, spin bet:%lld, spin payouts:%lld", conf.spin.type,
               static_cast<long long>(conf.spin.bet), static_cast<long long>(conf.result.payout));
    if (!_prizePaid) return;
    // Cleared at once, so one payment is celebrated once even if another report follows.
    _prizePaid = false;
    // What the tap paid; the report shows the same reels.
    const MiniPrize prize = *_prize;
    Util::playEffect("sfx/sp_coins");
    // Filled in by _sbFly with the length of the burst, which the collect sound and the title's
    // refresh below wait for.
    float duration = 0;
    _sbFly(prize.coins, prize.gems, duration);
    const std::string collect = MiniPrize::collectSound(prize.coins);
    // The prize has been in the record since the tap; this refresh is held back so that the
    // counters move after the pieces have flown. The action runs on the lobby itself, hence the
    // plain this.
    runAction(Util::createDelayFunc(duration + kCollectDelay, [this, collect] {
        Util::playEffect(collect);
        _title->updateData(true);
    }));
}

void Lobby::_sbFly(int64_t, int64_t gems, float& duration) {
    for (int i = 0; i < kBurstPieces; ++i) {
        // The number of pieces does not depend on the size of the prize. A prize with gems turns
        // pieces 5, 10, 15 and 20 into gems; otherwise all are coins.
        const bool gem = gems != 0 && (i == 5 || i == 10 || i == 15 || i == 20);
        _flyPiece(i, gem, duration);
    }
}

void Lobby::_flyPiece(int i, bool gem, float& duration) {
    stage::Sprite* piece = Util::create(gem ? "gem.png" : "coin.png", true);
    piece->setName(gem ? kBurstGem : kBurstCoin);
    // Invisible, transparent and scaled to nothing until its delay has passed, so waiting pieces
    // do not show at their starting places.
    piece->setVisible(false);
    piece->setOpacity(0);
    piece->setScale(0);
    piece->setPosition(960 + LobbyEffects::signedBelow(600), Util::fromTop(1020));
    addChild(piece, 9);
    // Varies the final size of the pieces: a draw of 5000 gives r = 0.5 and a scale of 1.25.
    const float r = static_cast<float>(LobbyEffects::below(10000)) / 10000.0f;
    stage::Sequence* jump = stage::Sequence::create(
        stage::JumpBy::create(0.3f, stage::Vec2(LobbyEffects::signedBelow(30), LobbyEffects::signedBelow(5)),
                              200.0f + static_cast<float>(LobbyEffects::below(100)), 1),
        stage::CallFunc::create([piece] { piece->setLocalZOrder(11); }), nullptr);
    BMFontEx* counter = gem ? _title->getGemsLabel() : _title->getCoinsLabel();
    // The label's position is relative to the title, which stands offsetY higher in the lobby
    // where the piece lives.
    const stage::Vec2 to = counter->getPosition() + stage::Vec2(0, Util::offsetY());
    stage::Sequence* fly = gem ? Util::flyPathGems(piece->getPosition(), to, [] {})
                               : Util::flyPathCoins(piece->getPosition(), to, [] {});
    // Piece i waits 0.02 seconds times i, so piece 10 starts after 0.2. The fade, the growth and
    // the jump run together and take as long as the longest, the 0.3 second jump; only then does
    // the flight to the counter begin.
    stage::Sequence* sequence = stage::Sequence::create(
        stage::DelayTime::create(0.02f * i), stage::Show::create(),
        stage::Spawn::create(stage::FadeTo::create(0.06f, 255), stage::ScaleTo::create(0.1f, 1 + 0.5f * r),
                             jump, nullptr),
        fly, nullptr);
    // The last piece waits longest, so the length of its sequence, waiting included, stands for
    // the whole burst.
    if (i == kBurstPieces - 1) duration = sequence->getDuration();
    piece->runAction(sequence);
}

// ---- sign-in ----

void Lobby::onLoginCallback(const Json::Value& reply) {
    const bool signedIn = HostReply::succeeded(reply);
    DataCenter* centre = DataCenter::sharedCenter();
    // Read before setSignedIn overwrites it, because the cloud is to be read only on the change
    // from signed out to signed in.
    const bool wasSignedIn = centre->isSignedIn();
    centre->setSignedIn(signedIn);
    if (!signedIn) {
        stage::log("gamecenter status changed: not signed in");
        return;
    }
    // Ends the standing registration, which is kept while replies say the player is not signed in.
    Dispather::reset(HostMethods::kIsSignIn);
    stage::log("gamecenter status changed: signed in");
    if (!wasSignedIn) _readCloud();
}

void Lobby::_readCloud() {
    std::weak_ptr<Lobby*> self = handle();
    HostReply::once(HostMethods::kReadGameData, Json::Value(), [self](const Json::Value& reply) {
        // The record is the data centre's; only the refresh needs the lobby.
        if (!DataCenter::sharedCenter()->reconcileWithNetwork(reply)) return;
        // A record that was not reconciled has already returned above, so neither the refresh nor
        // the message appears for it. The message itself is shown even when the lobby is gone.
        if (std::shared_ptr<Lobby*> lobby = self.lock()) (*lobby)->_title->updateData(true);
        stage::MessageBox::show("Sync success!", kAPP_NAME);
    });
}

// ---- keys ----

void Lobby::onKeyReleased(stage::EventKeyboard::KeyCode keyCode, stage::Event* event) {
    if (keyCode != stage::EventKeyboard::KeyCode::KEY_BACK) return;
    // The tag marks an open quit dialog, so pressing back again does not stack a second one.
    if (getChildByTag(kQuitTag)) return;
    GameQuitDialog* dialog = GameQuitDialog::create();
    dialog->setContentImage("img_gamequit_content2.png");
    dialog->setQuitCallback([] {
        Dispather::send(HostMethods::kSignOut, Json::Value(), nullptr);
        stage::Director::getInstance()->end();
    });
    addChild(dialog, kDialogZ, kQuitTag);
    // The key counts as used only when it opened the dialog; on the early returns the event goes
    // on to other listeners. A null event is accepted.
    if (event) event->stopPropagation();
}
