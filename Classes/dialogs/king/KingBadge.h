#pragma once

#include <functional>
#include <string>

#include "stage/scene/Node.h"

namespace stage {
class Label;
class Ref;
class Sprite;
}  // namespace stage
class AvatarManager;

// The crown badge: the top player's avatar in a ringed frame, the name on a plate and an animated
// title. Its avatar manager lives as long as the badge is on screen; onShown runs once the avatar is.
class KingBadge : public stage::Node {
  public:
    static constexpr float kWidth = 345.0f;
    static constexpr float kHeight = 420.0f;

    static KingBadge* create();
    ~KingBadge() override;

    void prepare(const std::string& playerId, const std::string& avatarUrl, const std::string& name,
                 const std::function<void()>& onShown);
    void menuKing(stage::Ref* sender);
    void _download();
    void _onAvatarCallback(const std::string& playerId, const std::string& path);

    void onExit() override;

    const std::string& getPlayerId() const { return _playerId; }
    stage::Label* getNameLabel() const { return _name; }
    stage::Sprite* getAvatarFrame() const { return _frame; }
    stage::Sprite* getPlaceholder() const { return _placeholder; }
    stage::Node* getAvatarHolder() const { return _holder; }
    AvatarManager* getManager() const { return _manager; }
    bool isAvatarShown() const { return _shown; }

  protected:
    KingBadge() = default;
    bool init() override;

  private:
    void _addPlate(const std::string& name);
    void _addAvatar();
    void _addTitle();
    void _releaseManager();

    std::string _playerId;
    std::string _avatarUrl;
    stage::Sprite* _placeholder = nullptr;
    stage::Node* _holder = nullptr;
    stage::Sprite* _frame = nullptr;
    stage::Label* _name = nullptr;
    AvatarManager* _manager = nullptr;  // retained
    std::function<void()> _onShown;
    bool _shown = false;
};
