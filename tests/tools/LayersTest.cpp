// Every include in src/ goes down the layers that the build declares (layers.txt in the build
// tree): a file may include its own layer and the layers its library links, nothing above or
// beside it. Each offence is named by file and line.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

struct Layers {
    std::map<std::string, std::string> layerOfFolder;
    std::map<std::string, std::set<std::string>> below;
};

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// One layer a line: "name: folder folder: layer layer".
Layers parseLayers(std::istream& in) {
    Layers layers;
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find(':');
        const auto second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string name = line.substr(0, first);
        for (const auto& f : words(line.substr(first + 1, second - first - 1)))
            layers.layerOfFolder[f] = name;
        auto& below = layers.below[name];  // the bottom layer too, with nothing below it
        for (const auto& b : words(line.substr(second + 1))) below.insert(b);
    }
    return layers;
}

/// "file:line: what is wrong" for every include of `src` against the layers, in path order.
std::vector<std::string> offences(const fs::path& src, const Layers& layers) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/[^"]*")");
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(src))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());

    std::vector<std::string> found;
    for (const auto& file : files) {
        const fs::path rel = fs::relative(file, src);
        const std::string folder = rel.begin()->string();
        const auto own = layers.layerOfFolder.find(folder);
        if (own == layers.layerOfFolder.end()) {
            found.push_back(rel.string() + ": no layer holds the folder " + folder);
            continue;
        }
        std::ifstream in(file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const auto target = layers.layerOfFolder.find(m[1]);
            const std::string where = rel.string() + ":" + std::to_string(number) + ": ";
            if (target == layers.layerOfFolder.end()) {
                found.push_back(where + "includes " + m[1].str() + "/, which no layer holds");
            } else if (target->second != own->second &&
                       !layers.below.at(own->second).count(target->second)) {
                found.push_back(where + own->second + " includes " + m[1].str() + "/ of " +
                                target->second + ", which is not below it");
            }
        }
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(Layers, EveryIncludeOfTheGameGoesDown) {
    std::ifstream file(SK_BINARY_DIR "/layers.txt");
    ASSERT_TRUE(file) << "no layers.txt in the build tree";
    const Layers layers = parseLayers(file);
    const auto found = offences(SK_SOURCE_DIR "/src", layers);
    EXPECT_TRUE(found.empty()) << "under src/:\n" << joined(found);
}

// A small tree with three layers, "low" under "mid" under "top", and "side" on "low" only.
TEST(Layers, NamesTheFileAndLineOfEachWrongInclude) {
    std::istringstream table(
        "low: low:\n"
        "mid: mid:  low\n"
        "top: top : mid low\n"
        "side: side: low\n");
    const Layers layers = parseLayers(table);
    struct Case {
        const char* file;
        const char* text;
        const char* offence;  // "" when the include is allowed
    };
    const Case cases[] = {
        {"low/Own.h", "#include \"low/Other.h\"\n", ""},
        {"mid/Down.h", "#include <vector>\n#include \"low/A.h\"\n", ""},
        {"top/TwoDown.cpp", "  #  include \"low/sub/A.h\"\n", ""},
        {"low/Up.h", "// up\n#include \"mid/B.h\"\n", "low/Up.h:2: low includes mid/ of mid"},
        {"mid/Beside.cpp", "#include \"side/C.h\"\n", "mid/Beside.cpp:1: mid includes side/"},
        {"side/Unknown.h", "#include \"gone/D.h\"\n", "side/Unknown.h:1: includes gone/"},
        {"stray/E.h", "", "stray/E.h: no layer holds the folder stray"},
    };
    for (const Case& c : cases) {
        test::ScratchDir dir;
        fs::create_directories((dir / c.file).parent_path());
        std::ofstream(dir / c.file) << c.text;
        const auto found = offences(dir.path(), layers);
        if (std::string(c.offence).empty()) {
            EXPECT_TRUE(found.empty()) << c.file << ":\n" << joined(found);
        } else {
            ASSERT_EQ(found.size(), 1u) << c.file << ":\n" << joined(found);
            EXPECT_EQ(found[0].rfind(c.offence, 0), 0u) << found[0];
        }
    }
}

}  // namespace
