// Particle emission and motion, in the effect node's own space.
#include "engine/particle.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// A particle's remaining life is counted down in float steps; this much counts as none, so that
// a life of n frames ends exactly in the n-th frame.
constexpr float kLifeEpsilon = 1e-5f;

float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace

std::unique_ptr<ParticleEffect> ParticleEffect::create(const std::string& plist) {
    return std::make_unique<ParticleEffect>(plist);
}

ParticleEffect::ParticleEffect(const std::string& plist)
    : plist_(plist), config_(ParticleConfig::parse(engine().assets().readText(plist), plist)) {
    Assets& assets = engine().assets();
    // An existing texture file wins over the embedded picture, which is keyed by the plist's own
    // name instead. A list that offers neither ends in an AssetError, so no effect is built
    // without a texture.
    if (!config_.textureFileName.empty() && assets.exists(config_.textureFileName)) {
        textureKey_ = config_.textureFileName;
    } else if (!config_.textureImage.empty()) {
        textureKey_ = plist_;
    } else if (config_.textureFileName.empty()) {
        throw AssetError(plist + ": names no texture");
    } else {
        throw AssetError(plist + ": texture " + config_.textureFileName + " not found");
    }
    duration_ = config_.duration;
    // update emits only below maxParticles, so this one allocation is enough and an emission never
    // moves the particles already in the vector.
    particles_.reserve(size_t(config_.maxParticles));
    // One draw from the engine's generator seeds the effect, so the order in which effects are
    // created decides which particles each one gets.
    rng_.seed(engine().random32());
}

// duration_ and rng_ are left alone: a value given to setDuration still holds, and the new run
// draws further numbers rather than replaying the last one.
void ParticleEffect::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Only emission ends here; update keeps moving and ageing the living particles until they run out.
void ParticleEffect::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleEffect::update(float dt) {
    const ParticleConfig& c = config_;
    // Move the living first, so that a particle emitted now starts its life whole next frame.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= kLifeEpsilon) {
            // The last particle fills the gap and i stays put, so that particle still gets its
            // step this frame. After a death the vector is no longer sorted by age.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (c.emitterType == 0) {
            Vec2 radial;
            const float len = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
            if (len > 0) radial = p.pos * (1.0f / len);
            const Vec2 tangential{-radial.y, radial.x};
            const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            // Velocity changes before position, so each step already moves at the speed after its
            // own pull: 100 up under a gravity of -120 travels 98/60 in a step of 1/60 s.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            const float a = p.angle * kPi / 180.0f;
            p.pos = {std::cos(a) * p.radius, std::sin(a) * p.radius};
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (!active_) return;
    // Only the part of this frame inside the emission duration emits.
    float emitTime = dt;
    // With a duration of 0.26 s, the 16th frame of 1/60 s starts at 0.25 s and adds only 0.01 s. A
    // negative duration skips the cut and emits without end.
    if (duration_ >= 0) emitTime = std::max(0.0f, std::min(dt, duration_ - elapsed_));
    elapsed_ += dt;
    const size_t max = size_t(c.maxParticles);
    if (particles_.size() < max) {
        const float interval = c.lifespan > 0 ? c.lifespan / float(c.maxParticles) : 0.0f;
        emitCounter_ += emitTime;
        // The slack keeps n frames of 1/rate from emitting n - 1 through float rounding.
        const float due = interval * (1.0f - 1e-4f);
        // The test against 0 matters when interval is 0: any emission time then fills the pool at
        // once, while none emits nothing.
        while (particles_.size() < max && emitCounter_ > 0 && emitCounter_ >= due) {
            emit();
            // Taking off the whole interval rather than due leaves a tiny debt after a slack
            // emission, which keeps the average rate true.
            emitCounter_ -= interval;
        }
        if (interval <= 0) emitCounter_ = 0;
    }
    // Checked after emitting, so the last slice of the duration still counts. The tolerance
    // absorbs the rounding of summed float frames.
    if (duration_ >= 0 && elapsed_ >= duration_ - 1e-5f) stopSystem();
}

void ParticleEffect::emit() {
    const ParticleConfig& c = config_;
    // One draw in [-1, 1]; written out rather than a std distribution so that every standard
    // library gives the same particles for a seed.
    auto r = [this] { return float(double(rng_()) / 4294967295.0 * 2.0 - 1.0); };
    Particle p;
    p.start = c.sourcePosition;
    p.pos = {c.sourcePositionVariance.x * r(), c.sourcePositionVariance.y * r()};
    const float life = std::max(0.0f, c.lifespan + c.lifespanVariance * r());
    p.timeToLive = life;
    // A life of zero gets zero rates instead of a division by zero, and the next update drops the
    // particle.
    const float perSecond = life > 0 ? 1.0f / life : 0.0f;

    p.color = {clamp01(c.startColor.r + c.startColorVariance.r * r()),
               clamp01(c.startColor.g + c.startColorVariance.g * r()),
               clamp01(c.startColor.b + c.startColorVariance.b * r()),
               clamp01(c.startColor.a + c.startColorVariance.a * r())};
    const Color4F end{clamp01(c.finishColor.r + c.finishColorVariance.r * r()),
                      clamp01(c.finishColor.g + c.finishColorVariance.g * r()),
                      clamp01(c.finishColor.b + c.finishColorVariance.b * r()),
                      clamp01(c.finishColor.a + c.finishColorVariance.a * r())};
    p.deltaColor = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond,
                    (end.b - p.color.b) * perSecond, (end.a - p.color.a) * perSecond};

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * r());
    // A finishSize of -1 keeps the starting size: deltaSize stays 0 and the variance is not drawn.
    if (c.finishSize != -1) {
        const float endSize = std::max(0.0f, c.finishSize + c.finishSizeVariance * r());
        p.deltaSize = (endSize - p.size) * perSecond;
    }
    p.rotation = c.rotationStart + c.rotationStartVariance * r();
    const float endRotation = c.rotationEnd + c.rotationEndVariance * r();
    p.deltaRotation = (endRotation - p.rotation) * perSecond;

    const float angle = c.angle + c.angleVariance * r();
    if (c.emitterType == 0) {
        const float speed = c.speed + c.speedVariance * r();
        const float a = angle * kPi / 180.0f;
        p.dir = {std::cos(a) * speed, std::sin(a) * speed};
        p.radialAccel = c.radialAccel + c.radialAccelVariance * r();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * r();
    } else {
        const float startRadius = c.maxRadius + c.maxRadiusVariance * r();
        const float endRadius = c.minRadius + c.minRadiusVariance * r();
        p.angle = angle;
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * perSecond;
        p.degreesPerSecond = c.rotatePerSecond + c.rotatePerSecondVariance * r();
        const float a = angle * kPi / 180.0f;
        // Radius mode sets the particle on its circle around start straight away, replacing the
        // random offset drawn above.
        p.pos = {std::cos(a) * p.radius, std::sin(a) * p.radius};
    }
    particles_.push_back(p);
}

}  // namespace eng
