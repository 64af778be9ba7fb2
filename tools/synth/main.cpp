// synth_sounds OUTDIR: writes every sound effect of the game into OUTDIR as NAME.wav.
// The clips in assets/sounds are this program's output and are regenerated with it.

#include "synth/GameSounds.h"
#include "synth/Synth.h"
#include "synth/Wav.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: synth_sounds OUTDIR\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::cerr << "synth_sounds: cannot create " << outDir.string() << ": " << error.message() << '\n';
        return 1;
    }
    const auto clips = orchard::synth::gameSounds();
    for (const auto& clip : clips) {
        const auto path = outDir / (clip.name + ".wav");
        if (!writeFile(path, orchard::synth::encodeWav(clip.samples, orchard::synth::kSampleRate))) {
            std::cerr << "synth_sounds: cannot write " << path.string() << '\n';
            return 1;
        }
    }
    std::cout << "synth_sounds: wrote " << clips.size() << " clips to " << outDir.string() << '\n';
    return 0;
}
