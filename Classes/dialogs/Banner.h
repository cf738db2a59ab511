#pragma once

#include <string>

namespace stage {
class FiniteTimeAction;
class Sprite;
}  // namespace stage

// The moves the celebration banners share: they wait small at the top edge, drop to the centre of
// the layout area growing to full size, bob there, and burst when they leave.
class Banner {
  public:
    static constexpr float kStartScale = 0.6f;
    static constexpr float kBobScale = 0.99f;

    // The image at (half the layout width, its top edge), scaled 0.6.
    static stage::Sprite* create(const std::string& image);
    // Scale to 1 while moving to the centre.
    static stage::FiniteTimeAction* dropToCentre(float duration);
    // times x (half to scale 0.99 moving dy down, half back to 1 moving dy up).
    static stage::FiniteTimeAction* bobs(unsigned times, float half, float dy);
    // Switches the banner to additive blending, then scales it to 3 while it fades out.
    static stage::FiniteTimeAction* burst(stage::Sprite* banner, float duration);

  private:
    Banner() = delete;
};
