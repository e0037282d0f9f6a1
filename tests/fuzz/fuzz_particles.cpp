// libFuzzer target: the property-list reader and the particle effect built on it. Anything may
// be refused with an AssetError; nothing else may come out of it, and what is accepted is sane.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets.h"
#include "engine/particle.h"
#include "engine/plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    try {
        eng::parsePlist(xml, "fuzz.plist");
    } catch (const eng::AssetError&) {
    }
    try {
        const eng::ParticleConfig c = eng::ParticleConfig::parse(xml, "fuzz.plist");
        if (c.maxParticles < 0) std::abort();
    } catch (const eng::AssetError&) {
    }
    return 0;
}
