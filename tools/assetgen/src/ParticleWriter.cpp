/*
 * Turns typed key and value entries into one plist dict on disk, keeping their order, and picks a
 * texture's look from its file name.
 */
#include "ParticleWriter.h"

#include <fstream>
#include <stdexcept>

#include "PlistWriter.h"

namespace assetgen {

void ParticleWriter::write(const std::string& folder, const ParticleFile& particle) const {
    PlistWriter plist;
    plist.beginDict();
    for (const ParticleFile::Entry& e : particle.entries) {
        // Integers are parsed, so text that does not start with a number throws. Reals go out as
        // the given text, without rounding, and any other type becomes a string.
        if (e.type == "integer")
            plist.integer(e.key, std::stoll(e.value));
        else if (e.type == "real")
            plist.real(e.key, e.value);
        else
            plist.string(e.key, e.value);
    }
    plist.endDict();
    std::ofstream out(folder + "/" + particle.file, std::ios::binary);
    out << plist.finish();
    // A failed open is caught here too, because a failed stream stays failed through the write.
    if (!out) throw std::runtime_error("cannot write " + particle.file);
}

Look particleTextureLook(const std::string& texture) {
    if (texture == "particle_coin.png") return {Style::Particle, 0xF5C542, 0xC07818, "$", 0};
    if (texture == "particle_star.png") return {Style::Particle, 0xFFF0A0, 0xFFFFFF, "", 1};
    if (texture == "particle_glow.png") return {Style::Particle, 0xFFFFFF, 0xFFFFE0, "", 2};
    if (texture == "particle_bubble.png") return {Style::Particle, 0xBFEFFF, 0xFFFFFF, "", 3};
    if (texture == "particle_drop.png") return {Style::Particle, 0xFFFFFF, 0xFFFFFF, "", 4};
    // Names must match exactly, including case; the rest get this white look.
    return {Style::Particle, 0xFFFFFF, 0xFFFFFF, "", 5};
}

}  // namespace assetgen
