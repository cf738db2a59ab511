/*
 * Puts a progress label and a pulsing animation on the given layer, then asks the package
 * downloader for one key and turns its reports into method calls. Each report first locks a weak
 * handle to this object, so a late one does nothing. A failure opens a dialog whose button repeats
 * the request with the stored key and callback; success runs that callback.
 */
#include "lobby/LoadingDownload.h"

#include <vector>

#include "dialogs/ConnectionErrorDialog.h"
#include "download/DownloadManagerEx.h"
#include "download/DownloaderEx.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/labels/Label.h"
#include "stage/scene/Layer.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

LoadingDownload::LoadingDownload(stage::Layer* layer) : _layer(layer) {
    _label = stage::Label::createWithBMFont("fnt-coins.fnt", "");
    // An empty label or sprite replaces one that cannot be made, so the later methods use both
    // without a null check.
    if (!_label) _label = stage::Label::create();
    _label->setPosition(kLabelX, kFIXED_HEIGHT - kLabelFromTop);
    layer->addChild(_label);
    std::vector<std::string> frames;
    for (int n = 1; n <= kAnimationFrames; ++n) frames.push_back("loading" + std::to_string(n) + ".png");
    _animation = Util::createSpriteWithAnimation(frames, true, kFrameDelay, true);
    if (!_animation) _animation = stage::Sprite::create();
    _animation->setPosition(kFIXED_WIDTH / 2, kFIXED_HEIGHT - kAnimationFromTop);
    _animation->runAction(stage::RepeatForever::create(stage::Sequence::create(
        stage::ScaleTo::create(kPulse, 0.8f), stage::ScaleTo::create(kPulse, 1.0f), nullptr)));
    _animation->setVisible(false);
    layer->addChild(_animation);
}

std::string LoadingDownload::assetSetSuffix() {
    return Util::isSD() ? "-sd" : "-hd";
}

void LoadingDownload::start(const std::string& key, std::function<void()> done) {
    _key = key;
    _done = std::move(done);
    std::weak_ptr<LoadingDownload*> self = _self;
    wwDownloadConfEx conf;
    conf.key = key;
    conf.localAutoUpdate = false;
    conf.progress = [self](DownloaderEx*, const std::string& text) {
        if (auto alive = self.lock()) (*alive)->onProgress(text);
    };
    conf.failure = [self](DownloaderEx* sender) {
        // A null sender counts as an ordinary failure, not as a damaged package.
        if (auto alive = self.lock()) (*alive)->onFail(sender && sender->packageDamaged());
    };
    conf.success = [self](DownloaderEx*) {
        if (auto alive = self.lock()) (*alive)->onSuccess();
    };
    DownloadManagerEx::getInstance()->setup(conf);
}

void LoadingDownload::onProgress(const std::string& text) {
    _label->setString(text);
    // The first report reveals the animation; if none comes, it stays hidden.
    if (!_animation->isVisible()) _animation->setVisible(true);
}

void LoadingDownload::onFail(bool packageDamaged) {
    if (_dialog) return;  // one notice at a time
    _dialog = ConnectionErrorDialog::create(packageDamaged);
    _layer->addChild(_dialog);
    std::weak_ptr<LoadingDownload*> self = _self;
    _dialog->setCallback([self] {
        auto alive = self.lock();
        if (!alive) return;
        LoadingDownload* step = *alive;
        step->_dialog->removeFromParent();
        // _dialog must be null before start runs, or a new failure would return early in onFail
        // and show no notice.
        step->_dialog = nullptr;
        step->start(step->_key, step->_done);
    });
}

void LoadingDownload::onSuccess() {
    if (_done) _done();
}
