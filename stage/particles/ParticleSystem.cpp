/*
 * Emits, moves and draws the particles of one emitter. Initialisation copies the configuration,
 * derives the emission rate, looks for a texture and schedules update(); each update then emits,
 * ages and moves, and draw() turns the survivors into quads. Both work on _particles, whose order
 * carries no meaning. Setters may change _config between frames: most values reach only particles
 * born later, while gravity also bends those already alive. A particle's position is kept relative
 * to its own start point, and the position type decides both that point and the space the quads
 * are drawn in.
 */
#include "stage/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "stage/base/Create.h"
#include "stage/base/Log.h"
#include "stage/formats/MissingAsset.h"
#include "stage/platform/FileUtils.h"
#include "stage/render/Image.h"
#include "stage/render/Renderer.h"
#include "stage/render/Texture2D.h"
#include "stage/render/TextureCache.h"

namespace stage {

namespace {
constexpr float kPi = 3.14159265358979f;
float radians(float degrees) {
    return degrees * kPi / 180.0f;
}
float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

// Each emitter gets its own sequence: runs repeat exactly, and particles never consume the game's
// random numbers.
unsigned nextSeed() {
    // The seed depends on how many emitters were initialised before this one, so a run repeats
    // only when they are created in the same order.
    static unsigned seed = 1;
    return seed++;
}

// Keeps the slash so that a file name can be appended directly: "fx/fire.plist" gives "fx/", and
// "fire.plist" gives "".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return makeAutoreleased(new ParticleSystem(),
                            [&](ParticleSystem* p) { return p->initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, const std::string& folder) {
    return makeAutoreleased(new ParticleSystem(),
                            [&](ParticleSystem* p) { return p->initWithConfig(config, folder); });
}

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::string path = FileUtils::getInstance().fullPathForFilename(plistFile);
    if (path.empty()) {
        MissingAsset::report(plistFile);
        return false;
    }
    ParticleConfig config;
    std::string error;
    if (!ParticleConfig::fromFile(path, &config, &error)) {
        logError("particles %s: %s", plistFile.c_str(), error.c_str());
        return false;
    }
    // Set before initWithConfig(), whose log messages and cache key for the embedded image are
    // built from it.
    _plist = path;
    return initWithConfig(config, folderOf(path));
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& folder) {
    if (!Node::init()) return false;
    _config = config;
    _random.seed(nextSeed());
    // Derived once: 100 particles with a mean life of 2 s give 50 per second. Later calls to
    // setLife() or setTotalParticles() leave the rate alone; setEmissionRate() changes it.
    _emissionRate = config.emissionRate();
    if (config.life <= 0 && config.lifeVar <= 0 && config.maxParticles > 0)
        logWarning("particles %s: particleLifespan and its variance are 0, nothing will be seen",
                   _plist.c_str());
    // A negative capacity must become 0 before the cast, which would otherwise turn it into a huge
    // size.
    _particles.reserve(static_cast<size_t>(std::max(0, config.maxParticles)));
    // The classic loader moves the emitter to the file's source position.
    setPosition(Vec2(config.sourcePosition.x, config.sourcePosition.y));
    _blend = BlendFunc{static_cast<uint32_t>(config.blendSrc), static_cast<uint32_t>(config.blendDst)};
    if (_blend.src == BlendFunc::SRC_ALPHA_SATURATE) _blend.src = BlendFunc::SRC_ALPHA;
    Texture2D* texture = loadTexture(folder, _plist);
    if (texture) setTexture(texture);
    scheduleUpdate();
    return true;
}

// Tries the named file first, then the image embedded in the plist, and returns null when neither
// gives a texture. The result is not retained here; setTexture() does that.
Texture2D* ParticleSystem::loadTexture(const std::string& folder, const std::string& plistPath) {
    // Premultiplied copies are cached apart from the straight ones sprites use.
    auto premultiplied = [](Image* image, const std::string& key) -> Texture2D* {
        if (Texture2D* cached = TextureCache::getInstance()->getTextureForKey(key)) return cached;
        image->premultiplyAlpha();
        return TextureCache::getInstance()->addImage(image, key);
    };
    const std::string& name = _config.textureFileName;
    if (!name.empty()) {
        // With folder "fx/" and name "img/dot.png" the candidates are "fx/img/dot.png",
        // "img/dot.png" and "fx/dot.png", in that order.
        std::vector<std::string> candidates{folder + name, name};
        size_t slash = name.find_last_of('/');
        if (slash != std::string::npos) candidates.push_back(folder + name.substr(slash + 1));
        for (const std::string& candidate : candidates) {
            std::string full = FileUtils::getInstance().fullPathForFilename(candidate);
            if (full.empty()) continue;
            std::string key = full + "#premultiplied";
            // Looked up before decoding, so a second emitter with the same file does not read the
            // image again.
            if (Texture2D* cached = TextureCache::getInstance()->getTextureForKey(key)) return cached;
            auto* image = new Image();
            Texture2D* t = image->initWithImageFile(full) ? premultiplied(image, key) : nullptr;
            image->release();
            if (t) return t;
        }
    }
    if (!_config.textureImageData.empty()) {
        auto* image = new Image();
        Texture2D* t = nullptr;
        if (image->initWithImageData(_config.textureImageData.data(), _config.textureImageData.size()))
            t = premultiplied(image, plistPath + "#embedded");
        else
            log("particles %s: the embedded image cannot be decoded", plistPath.c_str());
        image->release();
        if (t) return t;
    }
    // Reported only after the embedded image has failed too: a plist that carries its own image
    // may name a file that does not exist.
    if (!name.empty()) MissingAsset::report(name);
    log("particles %s: no texture; particles are drawn as plain squares", plistPath.c_str());
    return nullptr;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    // Retain comes before release: when the same texture is set again, the release could otherwise
    // free it first.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

void ParticleSystem::setTotalParticles(int count) {
    _config.maxParticles = std::max(0, count);
    // Shrinking removes living particles at once, from the back of the vector.
    if (static_cast<int>(_particles.size()) > _config.maxParticles) _particles.resize(_config.maxParticles);
    _particles.reserve(static_cast<size_t>(_config.maxParticles));
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Only ends emission; update() goes on ageing the living particles and does the automatic removal
// when the last one is gone.
void ParticleSystem::stopSystem() {
    _active = false;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

// Each call advances the emitter's sequence, so adding, removing or reordering calls in spawn()
// changes every particle that follows.
float ParticleSystem::rand11() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(_random);
}

void ParticleSystem::spawn(Particle* p) {
    const ParticleConfig& c = _config;
    p->life = std::max(0.0f, c.life + c.lifeVar * rand11());
    p->pos = Vec2(c.posVar.x * rand11(), c.posVar.y * rand11());
    // FREE records the emitter's world position at birth, so particles stay behind when it moves.
    // RELATIVE records its position within the parent, so they follow the parent only. The
    // remaining type records nothing and they move with the emitter.
    if (_positionType == PositionType::FREE)
        p->start = convertToWorldSpace(Vec2(0, 0));
    else if (_positionType == PositionType::RELATIVE)
        p->start = getPosition();
    else
        p->start = Vec2(0, 0);
    // Avoids dividing by 0. A particle with no life is removed by the same update() that emitted
    // it, before it can be drawn.
    float life = p->life > 0 ? p->life : 1;
    float sr = clamp01(c.startColor.r + c.startColorVar.r * rand11());
    float sg = clamp01(c.startColor.g + c.startColorVar.g * rand11());
    float sb = clamp01(c.startColor.b + c.startColorVar.b * rand11());
    float sa = clamp01(c.startColor.a + c.startColorVar.a * rand11());
    float er = clamp01(c.endColor.r + c.endColorVar.r * rand11());
    float eg = clamp01(c.endColor.g + c.endColorVar.g * rand11());
    float eb = clamp01(c.endColor.b + c.endColorVar.b * rand11());
    float ea = clamp01(c.endColor.a + c.endColorVar.a * rand11());
    p->r = sr, p->g = sg, p->b = sb, p->a = sa;
    p->dr = (er - sr) / life, p->dg = (eg - sg) / life, p->db = (eb - sb) / life, p->da = (ea - sa) / life;
    p->size = std::max(0.0f, c.startSize + c.startSizeVar * rand11());
    // Size 10 shrinking to 4 over 2 s gives -3 per second. The -1 marker is compared exactly,
    // before any variance is applied.
    p->deltaSize =
        c.endSize == -1 ? 0 : (std::max(0.0f, c.endSize + c.endSizeVar * rand11()) - p->size) / life;
    p->rotation = c.startSpin + c.startSpinVar * rand11();
    p->deltaRotation = (c.endSpin + c.endSpinVar * rand11() - p->rotation) / life;
    float a = radians(c.angle + c.angleVar * rand11());
    if (c.mode == ParticleConfig::Mode::Gravity) {
        float speed = c.speed + c.speedVar * rand11();
        p->velocity = Vec2(std::cos(a) * speed, std::sin(a) * speed);
        p->radialAccel = c.radialAccel + c.radialAccelVar * rand11();
        p->tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * rand11();
        // Negated because draw() negates the rotation again: a velocity straight up gives -90 here
        // and turns the square by +90 there. The direction is taken at birth; afterwards only the
        // spin changes it.
        if (c.rotationIsDir) p->rotation = -std::atan2(p->velocity.y, p->velocity.x) * 180.0f / kPi;
    } else {
        p->pos = Vec2(0, 0);  // radius mode ignores the position variance
        p->radius = c.startRadius + c.startRadiusVar * rand11();
        p->deltaRadius = c.endRadius == -1 ? 0 : (c.endRadius + c.endRadiusVar * rand11() - p->radius) / life;
        p->theta = a;
        p->omega = radians(c.rotatePerSecond + c.rotatePerSecondVar * rand11());
    }
}

// Does not check the capacity, so the caller passes no more than the room left; a count of 0 or
// less adds nothing.
void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) {
        _particles.emplace_back();
        spawn(&_particles.back());
    }
}

void ParticleSystem::move(Particle* p, float dt) {
    const ParticleConfig& c = _config;
    // Flipped files negate only the y of each displacement (see the particle format notes).
    float flip = c.yCoordFlipped == -1 ? -1.0f : 1.0f;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        Vec2 radial(0, 0);
        float length = p->pos.length();
        // A particle exactly at its start point has no outward direction, so it gets neither
        // radial nor tangential pull.
        if (length > 0) radial = p->pos / length;
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 acc = radial * p->radialAccel + tangential * p->tangentialAccel + Vec2(c.gravity.x, c.gravity.y);
        p->velocity += acc * dt;
        p->pos += Vec2(p->velocity.x * dt, p->velocity.y * dt * flip);
    } else {
        p->theta += p->omega * dt;
        p->radius += p->deltaRadius * dt;
        // The minus signs put angle 0 on the left: radius 10 gives (-10, 0).
        p->pos = Vec2(-std::cos(p->theta) * p->radius, -std::sin(p->theta) * p->radius * flip);
    }
    p->r += p->dr * dt, p->g += p->dg * dt, p->b += p->db * dt, p->a += p->da * dt;
    p->size = std::max(0.0f, p->size + p->deltaSize * dt);
    p->rotation += p->deltaRotation * dt;
}

// Emission comes first, so a new particle is already aged and moved by this frame's dt.
void ParticleSystem::update(float dt) {
    // Handled apart because the interval would be 0. While the emitter is active, each update also
    // refills the room left by deaths.
    if (_active && std::isinf(_emissionRate) && _emissionRate > 0) {
        emit(_config.maxParticles - static_cast<int>(_particles.size()));  // a burst: all at once
    } else if (_active && _emissionRate > 0) {
        float interval = 1.0f / _emissionRate;
        int count = static_cast<int>(_particles.size());
        // Time spent at full capacity is not added, so it builds up no backlog to emit once room
        // appears.
        if (count < _config.maxParticles) _emitCounter += dt;
        const int room = _config.maxParticles - count;
        // A rate so high that the particles due exceed the room (a tiny positive lifespan gives one
        // beyond any int) fills the room as a burst does; only a smaller count is converted.
        const float due = std::floor(_emitCounter / interval);
        int n = due < static_cast<float>(room) ? static_cast<int>(due) : room;
        if (n > 0) {
            emit(n);
            // Keeps the remainder for the next frame: at 50 per second the interval is 0.02, so
            // 0.05 s emits 2 and leaves 0.01.
            _emitCounter -= n * interval;
        }
    }
    if (_active) {
        _elapsed += dt;
        // Checked after emission, so even a duration of 0 gets what its first update emits.
        if (_config.duration >= 0 && _elapsed > _config.duration) stopSystem();
    }
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The index stays put, because this slot now holds the last particle, which has not
            // been aged yet.
            _particles[i] = _particles.back();  // order does not matter for additive-free drawing
            _particles.pop_back();
            continue;
        }
        move(&p, dt);
        ++i;
    }
    if (!_active && _particles.empty() && _autoRemoveOnFinish && getParent()) {
        // Leaving the parent may drop the last reference; the guard keeps this object alive until
        // the call has returned.
        RefGuard keep(this);
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (_particles.empty() || !renderer->isDrawing()) return;
    AffineTransform space = transform;
    // Must match the start point spawn() recorded: world coordinates need no transform, and parent
    // coordinates need the parent's. Changing the type while particles live makes them jump.
    if (_positionType == PositionType::FREE)
        space = AffineTransform::IDENTITY;
    else if (_positionType == PositionType::RELATIVE)
        space = getParent() ? getParent()->getNodeToWorldTransform() : AffineTransform::IDENTITY;
    bool premultiplyVertex = _blend == BlendFunc::ALPHA_PREMULTIPLIED;
    float opacity = getDisplayedOpacity() / 255.0f;
    const Color3B& tint = getDisplayedColor();
    _quads.resize(_particles.size() * 4);
    size_t q = 0;
    for (const Particle& p : _particles) {
        float a = clamp01(p.a) * opacity;
        // With alpha 0.5, full opacity and a white tint, a red of 1 becomes 127 under the
        // premultiplied blend and stays 255 under others.
        float k = premultiplyVertex ? a : 1.0f;
        Color4B color(static_cast<uint8_t>(clamp01(p.r) * k * tint.r),
                      static_cast<uint8_t>(clamp01(p.g) * k * tint.g),
                      static_cast<uint8_t>(clamp01(p.b) * k * tint.b), static_cast<uint8_t>(a * 255));
        Vec2 centre = p.pos + p.start;
        // Positive rotation is clockwise with y up, hence the minus.
        float h = p.size / 2, rad = -radians(p.rotation);
        float cs = std::cos(rad), sn = std::sin(rad);
        // Corners and texture coordinates are paired by index: lower left, lower right, upper
        // left, upper right, with v running from 1 at the bottom to 0 at the top.
        const float corners[4][2] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
        const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            Vertex& v = _quads[q++];
            v.x = centre.x + corners[i][0] * cs - corners[i][1] * sn;
            v.y = centre.y + corners[i][0] * sn + corners[i][1] * cs;
            v.color = color;
            v.u = uv[i][0];
            v.v = uv[i][1];
        }
    }
    renderer->drawQuads(_texture, _quads.data(), _particles.size(), space, _blend);
}

}  // namespace stage
