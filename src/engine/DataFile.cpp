#include "engine/DataFile.h"

#include <fstream>
#include <iterator>

namespace engine {

std::string whyNotAFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return "no such file";
    if (ec) return ec.message();
    if (status.type() == std::filesystem::file_type::directory) return "it is a directory";
    if (status.type() != std::filesystem::file_type::regular) return "it is not a regular file";
    return {};
}

std::string readDataFile(const std::filesystem::path& file, std::string& contents) {
    auto fail = [&](const std::string& why) {
        return file.string() + ": cannot be read (" + why + ")";
    };
    if (std::string why = whyNotAFile(file); !why.empty()) return fail(why);
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("it cannot be opened");
    try {
        contents.assign(std::istreambuf_iterator<char>(in), {});
    } catch (const std::exception&) {  // the stream buffer throws on a failed read
        return fail("a read error");
    }
    if (in.bad()) return fail("a read error");
    return {};
}

std::string parseJson(std::string_view text, const std::string& source, nlohmann::json& out) {
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // what() starts with the library's own tag, "[json.exception.parse_error.101] ".
        std::string_view why = e.what();
        if (auto tag = why.find("] "); why.starts_with("[json.exception.") && tag != why.npos)
            why.remove_prefix(tag + 2);
        return source + ": not valid JSON (" + std::string(why) + ")";
    }
    return {};
}

std::string readJsonFile(const std::filesystem::path& file, nlohmann::json& out) {
    std::string text;
    if (auto e = readDataFile(file, text); !e.empty()) return e;
    return parseJson(text, file.string(), out);
}

}  // namespace engine
