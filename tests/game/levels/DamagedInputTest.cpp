// A damaged level list file must give an error or a valid list: never a crash,
// a hang or an allocation out of proportion to the file.

#include <random>

#include <gtest/gtest.h>

#include "game/levels/LevelListCodec.h"
#include "game/levels/NrbfError.h"
#include "LevelTestSupport.h"

namespace orchard::game {
namespace {

// A real file with progress and null slots, so every record kind is present.
std::string realFile() {
    LevelList records = testing::levelsWithProgress();
    records.resize(70);
    return encodeLevelList(records);
}

TEST(DamagedLevelFile, EveryTruncationIsReportedAsCutShortOrDamaged) {
    const std::string file = realFile();
    for (std::size_t length = 0; length < file.size(); ++length) {
        try {
            decodeLevelList(std::string_view(file).substr(0, length));
            ADD_FAILURE() << "a file cut to " << length << " bytes was read as complete";
        } catch (const nrbf::NrbfError&) {}
    }
}

TEST(DamagedLevelFile, RandomByteChangesGiveAnErrorOrAListNeverAnythingElse) {
    const std::string file = realFile();
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> position(0, file.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> changes(1, 4);
    int readable = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string damaged = file;
        for (int n = changes(random); n > 0; --n) {
            damaged[position(random)] = static_cast<char>(byte(random));
        }
        try {
            const LevelList records = decodeLevelList(damaged);
            for (const auto& record : records) {
                ASSERT_TRUE(record && record->fruitKinds);
            }
            ++readable;
        } catch (const nrbf::NrbfError&) {}
    }
    // Most changes land in values, which read back as other values.
    EXPECT_GT(readable, 0);
}

}  // namespace
}  // namespace orchard::game
