/*
 * Checks how the PATH in an in-memory environment block follows the configured path, and how the
 * working directory comes from the source directory. BlockEnvironment holds the block, counts the
 * calls made on it and refuses changes until it has been described. The scenarios apply one
 * configured path after another with the same taken flag and saved string, because what the first
 * application found must still be there for the later ones and for RestoreSavedPath. Results are
 * read back from the raw block through Path().
 */
#include "config/apply_config.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/environment.h"
#include "tests/unit/test_support.h"

namespace {

using namespace std::string_literals;

// The last character goes whatever it is, so "SRC" gives "SR" and a lone backslash gives an empty
// text. A drive letter, colon and backslash stay whole, since "C:" alone would mean the current
// directory of that drive.
TEST(WorkDirFor, DropsTheLastCharacterOfSourceDirButKeepsADriveRoot) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\SRC\\", "C:\\SRC"}, {"C:\\", "C:\\"}, {"d:\\", "d:\\"}, {"", ""},
        {"\\", ""}, {"SRC", "SR"},
    };
    for (const auto& [sourceDir, workDir] : cases) {
        FixedString<67> dir = WorkDirFor(Ref(sourceDir));
        EXPECT_EQ(std::string(dir.Text, dir.Length), workDir) << "SourceDir \"" << sourceDir << "\"";
    }
}

// An environment block in host memory, edited by the block rules. Like the
// shell's own, it refuses every change until it has been described.
class BlockEnvironment final : public PathEnvironment {
public:
    // The image must not be longer than size, since it is copied without a check. The bytes behind
    // it stay zero, and the block never grows, so a value that does not fit has to be refused.
    BlockEnvironment(const std::string& image, size_t size, bool describable = true)
        : block_(size, 0), describable_(describable) {
        std::copy(image.begin(), image.end(), block_.begin());
    }

    // Counts the call even when it fails, so that a test can see a repeated attempt.
    void Describe() override {
        ++describes;
        described_ = describable_;
    }
    String255 Lookup(StringRef name) override {
        if (!described_) return String255{};
        return EnvLookup(block_.data(), uint16_t(block_.size()), name);
    }
    bool Assign(StringRef name, StringRef value) override {
        ++assigns;
        if (!described_) return false;
        return EnvAssign(block_.data(), uint16_t(block_.size()), name, value);
    }

    // PATH as a child would see it; nullopt when there is no entry.
    std::optional<std::string> Path() const {
        // Walks the zero-terminated entries until an empty one ends the block. "PATH=" with
        // nothing behind it gives an empty string, which is not the same as no entry.
        std::string all(block_.begin(), block_.end());
        size_t at = 0;
        while (at < all.size() && all[at] != 0) {
            std::string entry = all.substr(at, all.find('\0', at) - at);
            if (entry.rfind("PATH=", 0) == 0) return entry.substr(5);
            at += entry.size() + 1;
        }
        return std::nullopt;
    }

    int describes = 0;
    int assigns = 0;

private:
    std::vector<char> block_;
    bool describable_;
    bool described_ = false;
};

struct Step {
    std::string configPath;
    std::optional<std::string> path;  // PATH after the application
};

struct Scenario {
    const char* what;
    std::string env;
    size_t size;
    std::vector<Step> steps;
};

// Quotes keep an empty PATH apart from a missing one, which shows as (none).
std::string Show(const std::optional<std::string>& path) { return path ? "\"" + *path + "\"" : "(none)"; }

TEST(ApplyConfigPath, KeepsThePathFoundAtStartAndPutsOnlyTheCurrentPathBehindIt) {
    const std::string long80 = "C:\\" + std::string(77, 'P');
    // 250 characters leave room for 5 more in a String255, so of ";C:\TOOLS" only ";C:\T" is kept.
    const std::string long250(250, 'q');
    // Each step starts from the PATH found first, not from the previous result: X followed by Y
    // gives Y, not XY, even though the PATH found was empty. In the block of 24 bytes
    // "PATH=C:\DOS;C:\T" takes 16 characters and fits, while the entry with ";C:\TOOLS\BIN" needs
    // 24 before its terminating zeros and does not.
    const Scenario scenarios[] = {
        {"extend, replace, clear", "COMSPEC=C:\\COMMAND.COM\0PATH=C:\\DOS\0\0"s, 256,
         {{"", "C:\\DOS"}, {";C:\\TOOLS", "C:\\DOS;C:\\TOOLS"}, {";D:\\X", "C:\\DOS;D:\\X"},
          {";D:\\X", "C:\\DOS;D:\\X"}, {"", "C:\\DOS"}, {";E:\\", "C:\\DOS;E:\\"}}},
        {"no PATH at start", "COMSPEC=C:\\COMMAND.COM\0\0"s, 256,
         {{";C:\\TOOLS", ";C:\\TOOLS"}, {";C:\\TOOLS", ";C:\\TOOLS"}, {";C:\\TOOLS", ";C:\\TOOLS"}, {"", std::nullopt}}},
        {"an empty PATH found counts as taken", "PATH=\0\0"s, 256,
         {{"X", "X"}, {"Y", "Y"}, {"", std::nullopt}}},
        {"no separator inserted", "PATH=C:\\DOS\0\0"s, 256, {{"D:\\BIN", "C:\\DOSD:\\BIN"}}},
        {"a PATH longer than 67 is kept whole", "PATH="s + long80 + "\0\0"s, 512,
         {{";X", long80 + ";X"}, {"", long80}}},
        {"the joined value is cut to 255", "PATH="s + long250 + "\0\0"s, 600,
         {{";C:\\TOOLS", long250 + ";C:\\T"}, {"", long250}}},
        {"a value that does not fit leaves PATH as restored", "PATH=C:\\DOS\0\0"s, 24,
         {{";C:\\T", "C:\\DOS;C:\\T"}, {";C:\\TOOLS\\BIN", "C:\\DOS"}, {";C:\\T", "C:\\DOS;C:\\T"}}},
    };
    for (const Scenario& s : scenarios) {
        BlockEnvironment env(s.env, s.size);
        bool taken = false;
        String255 saved;
        for (size_t i = 0; i < s.steps.size(); ++i) {
            ApplyConfigPath(env, PathMemory{taken, saved}, Ref(s.steps[i].configPath));
            EXPECT_EQ(Show(env.Path()), Show(s.steps[i].path))
                << s.what << ", application " << i + 1 << " with Path \"" << s.steps[i].configPath << "\"";
        }
        EXPECT_LE(env.describes, 1) << s.what << ": the block is described once";
    }
}

// An empty path before the first real one costs nothing: the environment is neither described nor
// assigned to.
TEST(ApplyConfigPath, TakesNothingUntilAPathIsConfigured) {
    BlockEnvironment env("PATH=C:\\DOS\0\0"s, 64);
    bool taken = false;
    String255 saved;
    ApplyConfigPath(env, PathMemory{taken, saved}, StringRef(""));
    EXPECT_FALSE(taken);
    EXPECT_EQ(env.describes, 0);
    EXPECT_EQ(env.assigns, 0);

    RestoreSavedPath(env, PathMemory{taken, saved});
    EXPECT_EQ(env.assigns, 0) << "PATH never changed: shutdown leaves the environment alone";

    ApplyConfigPath(env, PathMemory{taken, saved}, StringRef(";X"));
    EXPECT_TRUE(taken);
    EXPECT_EQ(std::string(saved.Text, saved.Length), "C:\\DOS");
}

TEST(ApplyConfigPath, NeverChangesAnEnvironmentThatCannotBeDescribed) {
    BlockEnvironment env("PATH=C:\\DOS\0\0"s, 64, false);
    bool taken = false;
    String255 saved;
    for (const char* path : {";A", ";B", ""}) {
        ApplyConfigPath(env, PathMemory{taken, saved}, StringRef::FromZeroTerminated(path));
        EXPECT_EQ(Show(env.Path()), Show("C:\\DOS"s)) << "Path " << path;
    }
    RestoreSavedPath(env, PathMemory{taken, saved});
    EXPECT_EQ(Show(env.Path()), Show("C:\\DOS"s));
    // The failed attempt is not repeated: one Describe for three applications and the restore.
    EXPECT_EQ(env.describes, 1);
}

// Where there was no PATH at start, restoring removes the entry that the application made instead
// of leaving an empty one.
TEST(RestoreSavedPath, PutsBackThePathFoundAtStart) {
    struct Case {
        std::string env;
        std::optional<std::string> restored;
    };
    const Case cases[] = {
        {"PATH=C:\\DOS\0\0"s, "C:\\DOS"},
        {"COMSPEC=C:\\COMMAND.COM\0\0"s, std::nullopt},
    };
    for (const Case& c : cases) {
        BlockEnvironment env(c.env, 128);
        bool taken = false;
        String255 saved;
        ApplyConfigPath(env, PathMemory{taken, saved}, StringRef(";C:\\TOOLS"));
        RestoreSavedPath(env, PathMemory{taken, saved});
        EXPECT_EQ(Show(env.Path()), Show(c.restored)) << "starting with " << Show(c.restored);
    }
}

}  // namespace
