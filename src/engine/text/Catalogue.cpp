/*
 * Turns the bytes of a compiled message catalogue into a sorted list of pairs and looks texts up
 * in it. load() reads the file and hands its bytes to parse(), which takes its numbers and strings
 * through the bounds checks of Reader, so a file cut short ends in a LoadError instead of a read
 * past the end. The strings are copied out, so the bytes may go once parse() returns. translate()
 * depends on the order that parse() leaves.
 */
#include "engine/text/Catalogue.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/DataFile.h"

namespace engine {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;  // as written on a little-endian machine

struct Reader {
    std::string_view bytes;
    bool swapped = false;

    bool word(std::size_t at, std::uint32_t& out) const {
        // Subtracting after the first test avoids at + 4, which could wrap round. In 20 bytes, 16
        // still fits and 17 does not.
        if (at > bytes.size() || bytes.size() - at < 4) return false;
        std::uint32_t w = 0;
        std::memcpy(&w, bytes.data() + at, 4);
        out = swapped ? __builtin_bswap32(w) : w;
        return true;
    }
    // The n-th string of the table at `table`: its length and offset, then its bytes.
    bool string(std::uint32_t table, std::uint32_t n, std::string_view& out) const {
        std::uint32_t length = 0, offset = 0;
        // The 8ull makes the sum 64 bits wide, so a large table offset cannot wrap. For a table at
        // 28, entry 2 has its length at 44 and its offset at 48.
        if (!word(table + 8ull * n, length) || !word(table + 8ull * n + 4, offset)) return false;
        if (offset > bytes.size() || bytes.size() - offset < length) return false;
        out = bytes.substr(offset, length);
        return true;
    }
};

}  // namespace

LoadResult<Catalogue> Catalogue::load(const std::filesystem::path& file) {
    LoadResult<std::string> bytes = readDataFile(file);
    if (!bytes) return LoadError{bytes.error()};
    return parse(*bytes, file.string());
}

LoadResult<Catalogue> Catalogue::parse(std::string_view bytes, const std::string& name) {
    Reader r{bytes};
    std::uint32_t magic = 0, count = 0, originals = 0, translations = 0;
    if (!r.word(0, magic) || (magic != kMagic && __builtin_bswap32(magic) != kMagic))
        return LoadError{name + ": not a compiled message catalogue"};
    r.swapped = magic != kMagic;
    if (!r.word(8, count) || !r.word(12, originals) || !r.word(16, translations))
        return LoadError{name + ": the catalogue ends inside its header"};
    Catalogue c;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view english, translated;
        if (!r.string(originals, i, english) || !r.string(translations, i, translated))
            return LoadError{name + ": message " + std::to_string(i) + " lies outside the file"};
        if (english.empty()) continue;  // the header: who translated it, and when
        c.messages_.emplace_back(std::string(english), std::string(translated));
    }
    std::sort(c.messages_.begin(), c.messages_.end());
    return c;
}

std::string_view Catalogue::translate(std::string_view english) const {
    auto it = std::lower_bound(messages_.begin(), messages_.end(), english,
                               [](const auto& m, std::string_view e) { return m.first < e; });
    // lower_bound may stop at a different, later text, hence the comparison. The view returned
    // points into the caller's text or into this catalogue and lives no longer than that.
    if (it == messages_.end() || it->first != english || it->second.empty()) return english;
    return it->second;
}

}  // namespace engine
