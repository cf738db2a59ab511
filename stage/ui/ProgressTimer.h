#pragma once

#include <vector>

#include "stage/render/Renderer.h"
#include "stage/scene/Node.h"

namespace stage {

class Sprite;

// Shows part of a sprite by percentage (0..100): a bar growing from its midpoint along the axes its
// change rate selects, or a pie slice from 12 o'clock sweeping clockwise (counter-clockwise when
// reversed) around the midpoint.
class ProgressTimer : public Node {
  public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite; }

    // The shown area as triangles in node space (texture coordinates from the sprite), for tests too.
    std::vector<Vertex> buildTriangles() const;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    ~ProgressTimer() override;

  private:
    ProgressTimer() = default;
    // A point in normalised sprite space (0..1, y up) -> a vertex of the sprite's quad.
    Vertex at(const Vertex quad[4], float nx, float ny) const;
    std::vector<Vec2> barPolygon() const;
    std::vector<Vec2> radialPolygon() const;

    Sprite* _sprite = nullptr;  // retained, not a child
    Type _type = Type::RADIAL;
    float _percentage = 0;
    Vec2 _midpoint = Vec2(0.5f, 0.5f);
    Vec2 _barChangeRate = Vec2(1, 1);
    bool _reverse = false;
};

}  // namespace stage
