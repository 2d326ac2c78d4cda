#include "engine/DataFile.h"

#include <algorithm>

#include "engine/RegularFile.h"

namespace engine {

namespace {

using nlohmann::json;

std::string whyNotRead(const OpenedFile& opened) {
    return opened.status == OpenedFile::Status::refused ? "it is " + opened.why : opened.why;
}

// Finds the byte where the parser gave up: the error for a number beyond a double's range
// carries no position of its own, so a second pass that builds nothing hears where it stopped.
class ErrorPosition : public nlohmann::json_sax<json> {
public:
    std::size_t byte = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        byte = position;
        return false;
    }
};

// The parser counts a position as the number of bytes read, the one it stopped at included (the
// end of the text counts as one), and starts a line after each newline.
std::string lineAndColumn(std::string_view text, std::size_t byte) {
    const std::string_view read = text.substr(0, std::min(byte, text.size()));
    const std::size_t newline = read.rfind('\n');
    const auto line = 1 + std::count(read.begin(), read.end(), '\n');
    const std::size_t column = newline == std::string_view::npos ? byte : byte - newline - 1;
    return std::to_string(line) + ":" + std::to_string(column);
}

// The library's message without its tag ("[json.exception.parse_error.101] ") and without its
// own statement of the position, which the caller gives as line:column.
std::string_view reason(std::string_view what) {
    if (auto tag = what.find("] "); what.starts_with("[json.exception.") && tag != what.npos)
        what.remove_prefix(tag + 2);
    if (what.starts_with("parse error")) {
        if (auto colon = what.find(": "); colon != what.npos) what.remove_prefix(colon + 2);
    }
    return what;
}

}  // namespace

LoadResult<std::string> readDataFile(const std::filesystem::path& file) {
    auto fail = [&](const std::string& why) {
        return LoadError{file.string() + ": cannot be read (" + why + ")"};
    };
    const OpenedFile opened = openRegularFile(file, FileAccess::read);
    if (opened.status != OpenedFile::Status::ok) return fail(whyNotRead(opened));
    std::string contents;
    if (readToEnd(opened.fd.get(), contents) != 0) return fail("a read error");
    return contents;
}

LoadResult<json> parseJson(std::string_view text, const std::string& source) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        ErrorPosition position;
        json::sax_parse(text, &position);
        return LoadError{source + ":" + lineAndColumn(text, position.byte) + ": not valid JSON (" +
                         std::string(reason(e.what())) + ")"};
    }
}

LoadResult<json> readJsonFile(const std::filesystem::path& file) {
    LoadResult<std::string> text = readDataFile(file);
    if (!text) return LoadError{text.error()};
    return parseJson(*text, file.string());
}

}  // namespace engine
