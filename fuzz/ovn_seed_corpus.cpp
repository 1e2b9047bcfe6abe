// Writes a small valid ovrin file of each version into the folder given: the current version
// through the writer, older ones by rewriting its header the way those versions laid it out.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "graph/channels.h"
#include "persistence/ovn_reader.h"
#include "persistence/ovn_writer.h"

namespace {

std::string I16(std::int16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); }

// A version-20 file of a small learned ovrin.
std::string CurrentFile(const std::string& name) {
    ovrin::clsOvrin ovrin(ovrin::Channels::None());
    ovrin.strName(name);
    std::string_view text = "the cat sat on the mat. Very very good! I think so?";
    while (!text.empty()) {
        ovrin.AddOrdLinks(ovrin::GetSentenceTokens(text));
    }
    ovrin.colVocab().Resolve(2)->AddConLink(5, 3);
    std::ostringstream out;
    ovrin::SaveOvrin(ovrin, out, ovrin::Channels::None());
    return out.str();
}

// The file as a version older than 20 holds it: no check bytes, and the header's fields cut
// down to that version's. The version-20 header of a 9-character name with empty log fields
// is 48 bytes: versions (10), name length and name (13), 6 sixteen-bit settings and the float
// (16), log lengths (8), check byte.
std::string OlderFile(const std::string& current, std::int16_t minor, std::int16_t revision) {
    const int version = minor * 10 + revision;
    std::string file = I16(2) + I16(0) + I16(2) + I16(minor) + I16(revision);
    const std::string name = current.substr(14, 9);
    file += version < 14 ? name : current.substr(10, 4) + name;
    file += current.substr(23, 4);  // bContextual, nMinConSize
    if (version >= 17) file += current.substr(29, 10);
    if (version >= 14) file += current.substr(39, 8);
    // The vocabulary without its check bytes: every 0x66 the writer put in is at a known
    // place, so rebuild by walking the records.
    std::size_t at = 48;
    file += current.substr(at, 16);
    at += 17;
    while (at < current.size()) {
        std::int16_t length = 0;
        std::memcpy(&length, &current[at], 2);
        const std::size_t head = 2 + static_cast<std::size_t>(length) + 4;
        std::int32_t counts[3];
        std::memcpy(counts, &current[at + head], 12);
        file += current.substr(at, head + 12);
        at += head + 12 + 1;
        for (const std::int32_t count : counts) {
            file += current.substr(at, static_cast<std::size_t>(count) * 8);
            at += static_cast<std::size_t>(count) * 8 + 1;
        }
    }
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ovn_seed_corpus FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    const std::string current = CurrentFile("Anonymous");
    const struct {
        const char* file;
        std::string bytes;
    } seeds[] = {
        {"v20.ovn", current},
        {"v19.ovn", OlderFile(current, 1, 9)},
        {"v16.ovn", OlderFile(current, 1, 6)},
        {"v13.ovn", OlderFile(current, 1, 3)},
    };
    int failures = 0;
    for (const auto& seed : seeds) {
        // Each seed must load as the version it stands for.
        const auto loaded =
            ovrin::LoadOvrin(std::span<const char>(seed.bytes), ovrin::Channels::None(), nullptr);
        if (loaded.errNo != ovrin::kErrNone || std::string(seed.file) != "v" + std::to_string(loaded.gnLoadVersion) + ".ovn") {
            std::cerr << seed.file << " does not load: " << loaded.errNo << "\n";
            ++failures;
        }
        std::ofstream(folder + "/" + seed.file, std::ios::binary) << seed.bytes;
    }
    return failures == 0 ? 0 : 1;
}
