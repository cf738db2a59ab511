#pragma once

#include <random>
#include <string>
#include <vector>

#include "stage/particles/ParticleConfig.h"
#include "stage/render/BlendFunc.h"
#include "stage/render/Renderer.h"
#include "stage/scene/Node.h"

namespace stage {

class Texture2D;

// An emitter configured from a particle plist: gravity or radius mode, emission rate
// maxParticles / life, duration (-1 forever), colours, sizes and spins with variances. It updates
// once per frame after the actions. Particles are squares of their size centred on their position,
// drawn with the file's blend factors on a premultiplied texture.
class ParticleSystem : public Node {
  public:
    enum class PositionType { FREE, RELATIVE, GROUPED };
    enum class Mode { GRAVITY, RADIUS };
    static constexpr float DURATION_INFINITY = -1;

    // nullptr when the file is missing or unusable (logged).
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config, const std::string& folder = "");
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config, const std::string& folder);

    void stopSystem();   // no new particles; living ones finish
    void resetSystem();  // emits again from the start, without the living particles
    bool isActive() const { return _active; }
    size_t getParticleCount() const { return _particles.size(); }
    // A living particle's offset from where it was born around the emitter (points, y up).
    Vec2 getParticlePosition(size_t index) const {
        return index < _particles.size() ? _particles[index].pos : Vec2();
    }
    bool isFull() const { return static_cast<int>(_particles.size()) >= _config.maxParticles; }
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    void setDuration(float seconds) { _config.duration = seconds; }
    float getDuration() const { return _config.duration; }
    float getElapsed() const { return _elapsed; }
    void setTotalParticles(int count);
    int getTotalParticles() const { return _config.maxParticles; }
    void setEmissionRate(float rate) { _emissionRate = rate; }
    float getEmissionRate() const { return _emissionRate; }
    void setGravity(const Vec2& g) { _config.gravity = {g.x, g.y}; }
    Vec2 getGravity() const { return Vec2(_config.gravity.x, _config.gravity.y); }
    void setPosVar(const Vec2& v) { _config.posVar = {v.x, v.y}; }
    Vec2 getPosVar() const { return Vec2(_config.posVar.x, _config.posVar.y); }
    void setSpeed(float s) { _config.speed = s; }
    void setSpeedVar(float s) { _config.speedVar = s; }
    void setAngle(float degrees) { _config.angle = degrees; }
    void setAngleVar(float degrees) { _config.angleVar = degrees; }
    void setLife(float seconds) { _config.life = seconds; }
    void setLifeVar(float seconds) { _config.lifeVar = seconds; }
    void setStartSize(float size) { _config.startSize = size; }
    void setStartSizeVar(float size) { _config.startSizeVar = size; }
    void setEndSize(float size) { _config.endSize = size; }
    void setEndSizeVar(float size) { _config.endSizeVar = size; }
    void setStartColor(const Color4F& c) { _config.startColor = {c.r, c.g, c.b, c.a}; }
    void setEndColor(const Color4F& c) { _config.endColor = {c.r, c.g, c.b, c.a}; }
    void setStartSpin(float degrees) { _config.startSpin = degrees; }
    void setEndSpin(float degrees) { _config.endSpin = degrees; }
    Mode getEmitterMode() const {
        return _config.mode == ParticleConfig::Mode::Radius ? Mode::RADIUS : Mode::GRAVITY;
    }
    const ParticleConfig& getConfig() const { return _config; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    void onEnter() override;

    ~ParticleSystem() override;
    ParticleSystem() = default;

  private:
    struct Particle {
        Vec2 pos, start;
        float r, g, b, a, dr, dg, db, da;
        float size, deltaSize, rotation, deltaRotation, life;
        Vec2 velocity;
        float radialAccel, tangentialAccel;
        float theta, omega, radius, deltaRadius;
    };
    float rand11();
    void emit(int count);
    void spawn(Particle* p);
    void move(Particle* p, float dt);
    Texture2D* loadTexture(const std::string& folder, const std::string& plistPath);

    ParticleConfig _config;
    std::vector<Particle> _particles;
    float _emissionRate = 0;
    float _emitCounter = 0;
    float _elapsed = 0;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    PositionType _positionType = PositionType::FREE;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    Texture2D* _texture = nullptr;  // retained
    std::string _plist;
    std::minstd_rand _random;
    std::vector<Vertex> _quads;
};

}  // namespace stage
