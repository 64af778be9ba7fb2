// icon_png SVG OUTDIR SIZE...: rasterises the app's SVG icon into
// OUTDIR/NxN/apps/NAME.png for every SIZE (pixels), NAME being the SVG's own
// name: the bitmap sizes of the icon theme's folders, for menus that do not
// draw SVG. Run at build time; the PNGs are installed beside the SVG.

#include "frontend_sdl/SdlError.h"
#include "frontend_sdl/SdlHandles.h"

#include <SDL_image.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace orchard::sdl;

// Theme folders go up to 512; a larger size is a mistake on the command line.
constexpr int kLargestSize = 1024;

std::vector<int> parseSizes(char** first, char** last) {
    std::vector<int> sizes;
    for (char** arg = first; arg != last; ++arg) {
        const std::string_view text(*arg);
        int size = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc() || end != text.data() + text.size() || size < 1 || size > kLargestSize)
            throw std::invalid_argument("not a size in pixels (1 to " + std::to_string(kLargestSize) +
                                        "): " + std::string(text));
        sizes.push_back(size);
    }
    return sizes;
}

void writePng(const std::filesystem::path& svg, int size, const std::filesystem::path& png) {
    RWopsHandle source(checkSdl(SDL_RWFromFile(svg.c_str(), "rb"), "SDL_RWFromFile(" + svg.string() + ")"));
    SurfaceHandle icon(checkSdl(IMG_LoadSizedSVG_RW(source.get(), size, size), "IMG_LoadSizedSVG_RW"));
    if (icon->w != size || icon->h != size)
        throw std::runtime_error(svg.string() + " is not square: rasterised to " + std::to_string(icon->w) + " x " +
                                 std::to_string(icon->h) + " for " + std::to_string(size));
    std::filesystem::create_directories(png.parent_path());
    checkSdl(IMG_SavePNG(icon.get(), png.c_str()), "IMG_SavePNG(" + png.string() + ")");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: icon_png SVG OUTDIR SIZE...\n";
        return 2;
    }
    const std::filesystem::path svg = argv[1];
    const std::filesystem::path outDir = argv[2];
    int status = 0;
    try {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) throwSdlError("IMG_Init(PNG)");
        for (const int size : parseSizes(argv + 3, argv + argc)) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            writePng(svg, size, outDir / folder / "apps" / svg.filename().replace_extension(".png"));
        }
    } catch (const std::exception& error) {
        std::cerr << "icon_png: " << error.what() << '\n';
        status = 1;
    }
    IMG_Quit();
    SDL_Quit();
    return status;
}
