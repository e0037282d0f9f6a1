// Particle effects read from property-list files. The simulation lives here and is
// deterministic for the engine's seed; the desktop renderer draws the particles.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng {

// The values of a particle property list (see the engine notes for the keys).
struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1;  // seconds of emission, -1 forever
    float lifespan = 1, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    Vec2 sourcePosition, sourcePositionVariance;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    float startSize = 0, startSizeVariance = 0, finishSize = -1, finishSizeVariance = 0;
    float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0}, finishColor, finishColorVariance{0, 0, 0, 0};
    int emitterType = 0;  // 0 gravity, 1 radius
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    int blendSource = 770, blendDestination = 771;  // GL constants
    std::string textureFileName;
    std::vector<uint8_t> textureImage;  // decoded textureImageData (PNG bytes), if any

    // Parses Apple XML plist text; throws AssetError (naming `name`) when it cannot be read.
    static ParticleConfig parse(const std::string& xml, const std::string& name);
};

struct Particle {
    Vec2 pos;    // relative to the emitter's position at emission, in node space
    Vec2 start;  // emitter position when emitted
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
};

class ParticleEffect : public Node {
public:
    static std::unique_ptr<ParticleEffect> create(const std::string& plist);
    explicit ParticleEffect(const std::string& plist);

    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    // Starts emitting again from the beginning.
    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }

    void update(float dt) override;

    const ParticleConfig& config() const { return config_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // The texture's file name (or the plist's name for an embedded texture).
    const std::string& textureKey() const { return textureKey_; }
    std::string_view imageName() const override { return plist_; }

private:
    void emit();
    std::string plist_;
    ParticleConfig config_;
    std::string textureKey_;
    std::vector<Particle> particles_;
    float duration_ = -1;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    bool active_ = true;
    std::mt19937 rng_;
};

}  // namespace eng
