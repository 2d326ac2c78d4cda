/*
 * Reads a JSON list of font faces and returns them ordered by role, one for each role in the
 * table. Entries are checked one after another, and the first problem ends the reading with an
 * error naming the file and the field, so a caller gets the complete list or none of it.
 */
#include "platform/text/FaceFiles.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/DataFile.h"

namespace platform {

namespace {

// The length of this table is also the number of faces a file must list, so a role added here
// makes files without it fail.
constexpr std::array<std::pair<const char*, FaceRole>, 7> kRoles{{
    {"game", FaceRole::Game},
    {"plain", FaceRole::Plain},
    {"greek", FaceRole::Greek},
    {"arabic", FaceRole::Arabic},
    {"devanagari", FaceRole::Devanagari},
    {"chinese", FaceRole::Chinese},
    {"japanese", FaceRole::Japanese},
}};

}  // namespace

engine::LoadResult<std::vector<FaceFile>> readFaceFiles(const std::filesystem::path& file) {
    auto json = engine::readJsonFile(file);
    if (!json) return engine::LoadError{json.error()};
    const std::string name = file.string();
    auto fail = [&](const std::string& field, const std::string& problem) {
        return engine::LoadError{name + ": " + field + ": " + problem};
    };
    const auto faces = json->find("faces");
    if (faces == json->end() || !faces->is_array()) return fail("faces", "expected a list");
    std::vector<FaceFile> out;
    for (std::size_t i = 0; i < faces->size(); ++i) {
        // Through a const reference, indexing a missing key is undefined, so contains() has to
        // come before each f[...] below.
        const nlohmann::json& f = (*faces)[i];
        const std::string at = "faces[" + std::to_string(i) + "].";
        // Drops the trailing dot: "faces[2]." is reported as "faces[2]".
        if (!f.is_object()) return fail(at.substr(0, at.size() - 1), "expected an object");
        // Kinds are checked before values are read, since the JSON library throws on a mismatch.
        // Only the role must be present here; the others may be absent.
        for (auto [key, bad] :
             {std::pair{"index", f.contains("index") && !f["index"].is_number_integer()},
              std::pair{"scale", f.contains("scale") && !f["scale"].is_number()},
              std::pair{"withThePage", f.contains("withThePage") && !f["withThePage"].is_boolean()},
              std::pair{"role", !f.contains("role") || !f["role"].is_string()}})
            if (bad) return fail(at + key, "not the right kind of value");
        FaceFile face;
        const std::string role = f["role"].get<std::string>();
        auto r =
            std::find_if(kRoles.begin(), kRoles.end(), [&](auto& k) { return role == k.first; });
        if (r == kRoles.end()) return fail(at + "role", "unknown role \"" + role + "\"");
        face.role = r->second;
        if (std::any_of(out.begin(), out.end(), [&](auto& o) { return o.role == face.role; }))
            return fail(at + "role", "\"" + role + "\" is listed twice");
        for (auto [key, value] : {std::pair{"family", &face.family}, std::pair{"file", &face.file},
                                  std::pair{"package", &face.package}}) {
            if (!f.contains(key) || !f[key].is_string() || f[key].get<std::string>().empty())
                return fail(at + key, "expected a name");
            *value = f[key].get<std::string>();
        }
        // Refuses any two dots in a row, so "a..b.ttf" fails too.
        if (face.file.find('/') != std::string::npos || face.file.find("..") != std::string::npos)
            return fail(at + "file", "a plain file name in fonts/");
        face.scale = f.value("scale", 1.0f);
        // Both bounds are themselves refused: 5.0 fails, 4.9 passes.
        if (!(face.scale > 0.2f && face.scale < 5.0f)) return fail(at + "scale", "out of range");
        face.withThePage = f.value("withThePage", false);
        out.push_back(std::move(face));
    }
    // Each role comes from the table and none repeats, so an equal count means every role is
    // there.
    if (out.size() != kRoles.size()) return fail("faces", "expected one face for each role");
    // Gives the order of the FaceRole enumerators, whatever order the file lists them in.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.role < b.role; });
    return out;
}

}  // namespace platform
