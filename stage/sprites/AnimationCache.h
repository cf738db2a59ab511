#pragma once

#include <map>
#include <string>

namespace stage {

class Animation;

// Animations shared by name.
class AnimationCache {
  public:
    static AnimationCache* getInstance();

    void addAnimation(Animation* animation, const std::string& name);  // replaces one of the same name
    // nullptr (logged) when unknown.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll();

  private:
    AnimationCache() = default;
    std::map<std::string, Animation*> _animations;  // retained
};

}  // namespace stage
