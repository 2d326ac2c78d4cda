// A list field from scene data is taken whole or not at all: a bad element is named by its index
// and leaves the field as it was.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/FieldTable.h"

namespace {

TEST(FieldTable, AListIsReadWholeOrNotAtAll) {
    struct Case {
        const char* data;
        const char* error;  // "" when the list is taken
        std::vector<int> after;
    };
    const Case cases[] = {
        {"[4, 5, 6]", "", {4, 5, 6}},
        {"[]", "", {}},
        {"7", "expected an array", {9}},
        {R"([4, "five", 6])", "[1]: expected an integer", {9}},
        {"[4, 5, 6.5]", "[2]: expected an integer", {9}},
    };
    for (const Case& c : cases) {
        std::vector<int> field{9};
        const engine::ObjectResolver none = [](const std::string&) { return engine::ObjectRef(); };
        EXPECT_EQ(engine::fieldio::read(nlohmann::json::parse(c.data), field, none), c.error)
            << c.data;
        EXPECT_EQ(field, c.after) << c.data;
    }
}

}  // namespace
