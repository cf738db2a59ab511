#pragma once

#include <functional>
#include <memory>
#include <string>

namespace stage {
class Label;
class Layer;
class Sprite;
}  // namespace stage
class ConnectionErrorDialog;
class DownloaderEx;

// The download step of a loading scene: the progress label and loading animation it adds, the
// request to the package downloader and the retry through the connection-error dialog, until a
// download succeeds. Reports reach the layer only while it lives.
class LoadingDownload {
  public:
    static constexpr float kLabelX = 951.5f, kLabelFromTop = 1132.5f;
    static constexpr float kAnimationFromTop = 1103.f;
    static constexpr int kAnimationFrames = 13;
    static constexpr float kFrameDelay = 0.06f;
    static constexpr float kPulse = 0.3f;

    // The asset set in use, ending every package key.
    static std::string assetSetSuffix();

    // Builds the label and the (hidden) animation on the layer.
    explicit LoadingDownload(stage::Layer* layer);

    // Asks for the package; done runs once it is available.
    void start(const std::string& key, std::function<void()> done);

    void onProgress(const std::string& text);
    // packageDamaged: the package arrived but was refused, which is no network fault.
    void onFail(bool packageDamaged = false);
    void onSuccess();

    stage::Label* getLabel() const { return _label; }
    stage::Sprite* getAnimation() const { return _animation; }
    ConnectionErrorDialog* getRetryDialog() const { return _dialog; }

  private:
    stage::Layer* _layer;
    stage::Label* _label = nullptr;
    stage::Sprite* _animation = nullptr;
    ConnectionErrorDialog* _dialog = nullptr;
    std::string _key;
    std::function<void()> _done;
    std::shared_ptr<LoadingDownload*> _self = std::make_shared<LoadingDownload*>(this);
};
