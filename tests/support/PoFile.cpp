/*
 * Reads the catalogue line by line, gathering an id and its text until the next msgid or the end
 * of the file stores the pair. Quoted parts go through quoted(), and a pointer to the string last
 * begun sends continuation lines to the right one.
 */
#include "support/PoFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace test {

namespace {

// The text between the quotes of `line`, its escapes undone.
std::string quoted(const std::string& line, const std::filesystem::path& file) {
    const auto open = line.find('"');
    const auto close = line.rfind('"');
    if (open == std::string::npos || close == open) {
        ADD_FAILURE() << file << ": not a quoted string: " << line;
        return {};
    }
    std::string out;
    for (auto i = open + 1; i < close; ++i) {
        // A backslash right before the closing quote has no partner, so it is kept as it stands;
        // reading on would take the quote itself.
        if (line[i] != '\\' || i + 1 == close) {
            out += line[i];
            continue;
        }
        const char e = line[++i];
        out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
    }
    return out;
}

}  // namespace

std::map<std::string, std::string> readPoFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file << " cannot be read";
    std::map<std::string, std::string> messages;
    std::string id, text, line;
    std::string* filling = nullptr;
    auto finish = [&] {
        // The id is still empty before the first msgid and for the header, so neither is stored. A
        // repeated id keeps its last text.
        if (!id.empty()) messages[id] = text;
        id.clear();
        text.clear();
        filling = nullptr;
    };
    while (std::getline(in, line)) {
        if (line.starts_with("msgid ")) {
            finish();
            id = quoted(line, file);
            filling = &id;
        } else if (line.starts_with("msgstr ")) {
            text = quoted(line, file);
            filling = &text;
        } else if (line.starts_with("\"") && filling != nullptr) {
            *filling += quoted(line, file);
        } else if (!line.empty() && !line.starts_with("#")) {
            ADD_FAILURE() << file << ": a line this reader does not know: " << line;
        }
    }
    finish();
    return messages;
}

}  // namespace test
