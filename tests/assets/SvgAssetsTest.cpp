// Every sprite that the art README lists is a self-contained SVG that our rasteriser draws as
// intended. The checks are plain text searches: enough to catch a missing file, a missing size,
// a reference our loader cannot follow, or a gradient it would misread.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path spritesDir() {
    const char* root = std::getenv("ORCHARD_SOURCE_DIR");
    return fs::path(root != nullptr ? root : ".") / "assets" / "sprites";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sprite names are the first column of the README's tables: "| `name` | ...".
std::vector<std::string> listedSprites() {
    std::istringstream readme(readFile(spritesDir() / "README.md"));
    const std::regex row(R"(^\| `([^`]+)` \|)");
    std::vector<std::string> names;
    std::smatch match;
    for (std::string line; std::getline(readme, line);) {
        if (std::regex_search(line, match, row)) names.push_back(match[1]);
    }
    return names;
}

// The opening tags `<element ...>` of every element of that kind in the document.
std::vector<std::string> openingTags(const std::string& svg, const std::string& element) {
    std::vector<std::string> tags;
    const std::string opening = "<" + element;
    for (auto at = svg.find(opening); at != std::string::npos; at = svg.find(opening, at + 1)) {
        const char next = svg[at + opening.size()];
        if (next != ' ' && next != '>' && next != '\n') continue;
        tags.push_back(svg.substr(at, svg.find('>', at) - at + 1));
    }
    return tags;
}

std::optional<std::string> attribute(const std::string& tag, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const auto at = tag.find(key);
    if (at == std::string::npos) return std::nullopt;
    const auto begin = at + key.size();
    return tag.substr(begin, tag.find('"', begin) - begin);
}

class EverySprite : public ::testing::Test {
protected:
    void SetUp() override {
        names_ = listedSprites();
        ASSERT_FALSE(names_.empty()) << "no sprite table in " << (spritesDir() / "README.md");
    }
    // Runs `check` on the text of each listed sprite, naming the sprite in any failure.
    template <typename Check>
    void forEachSprite(Check check) const {
        for (const auto& name : names_) {
            SCOPED_TRACE(name + ".svg");
            check(readFile(spritesDir() / (name + ".svg")));
        }
    }
    std::vector<std::string> names_;
};

TEST_F(EverySprite, IsListedOnceAndEverySvgFileIsListed) {
    const std::set<std::string> listed(names_.begin(), names_.end());
    EXPECT_EQ(listed.size(), names_.size()) << "a sprite is listed twice";
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(spritesDir())) {
        if (entry.path().extension() == ".svg") files.insert(entry.path().stem().string());
    }
    for (const auto& name : listed) EXPECT_TRUE(files.contains(name)) << name << ".svg is missing";
    for (const auto& name : files) EXPECT_TRUE(listed.contains(name)) << name << ".svg is not listed";
    const std::regex snakeCase("[a-z][a-z0-9]*(_[a-z0-9]+)*");
    for (const auto& name : names_) EXPECT_TRUE(std::regex_match(name, snakeCase)) << name;
}

TEST_F(EverySprite, CoversEachFruitKindWithItsSelectedLookAndEachDigit) {
    const std::set<std::string> listed(names_.begin(), names_.end());
    for (int kind = 1; kind <= 8; ++kind) {
        EXPECT_TRUE(listed.contains("fruit_" + std::to_string(kind))) << kind;
        EXPECT_TRUE(listed.contains("fruit_" + std::to_string(kind) + "_outline")) << kind;
    }
    for (int digit = 0; digit <= 9; ++digit) {
        EXPECT_TRUE(listed.contains("digit_" + std::to_string(digit))) << digit;
    }
}

TEST_F(EverySprite, GivesItsSizeAndViewBoxOnTheRootElement) {
    forEachSprite([](const std::string& svg) {
        const auto roots = openingTags(svg, "svg");
        ASSERT_EQ(roots.size(), 1u);
        for (const char* name : {"width", "height"}) {
            const auto value = attribute(roots[0], name);
            ASSERT_TRUE(value.has_value()) << name;
            EXPECT_GT(std::atof(value->c_str()), 0.0) << name << "=\"" << *value << '"';
        }
        const auto viewBox = attribute(roots[0], "viewBox");
        ASSERT_TRUE(viewBox.has_value());
        EXPECT_TRUE(std::regex_match(*viewBox, std::regex(R"(0 0 [0-9.]+ [0-9.]+)"))) << *viewBox;
    });
}

TEST_F(EverySprite, NeedsNothingOutsideItselfAndNothingOurLoaderSkips) {
    forEachSprite([](const std::string& svg) {
        // Links, embedded pictures, text and filters are either outside references or
        // features our rasteriser leaves out, so a sprite must not rely on them.
        for (const char* banned :
             {"href", "<image", "<use", "<text", "<filter", "<style", "<script", "<mask", "<clipPath", "@import"}) {
            EXPECT_EQ(svg.find(banned), std::string::npos) << banned;
        }
        const std::regex paintRef(R"(url\(([^)]*)\))");
        for (std::sregex_iterator it(svg.begin(), svg.end(), paintRef), end; it != end; ++it) {
            const std::string target = (*it)[1];
            ASSERT_TRUE(target.starts_with("#")) << "url(" << target << ")";
            EXPECT_NE(svg.find("id=\"" + target.substr(1) + "\""), std::string::npos)
                << "no element with id " << target;
        }
    });
}

TEST_F(EverySprite, GivesBoundingBoxGradientGeometryInPercent) {
    // Our rasteriser reads a bare number in a bounding-box gradient as pixels, not as a
    // fraction of the box, and the shape comes out in the gradient's last colour.
    forEachSprite([](const std::string& svg) {
        for (const char* element : {"linearGradient", "radialGradient"}) {
            for (const auto& tag : openingTags(svg, element)) {
                if (attribute(tag, "gradientUnits") == "userSpaceOnUse") continue;
                for (const char* name : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
                    const auto value = attribute(tag, name);
                    if (value) {
                        EXPECT_TRUE(value->ends_with('%')) << tag;
                    }
                }
            }
        }
    });
}

}  // namespace
