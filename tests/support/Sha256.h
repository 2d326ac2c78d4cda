#pragma once
// SHA-256 of a byte string, written as `sha256sum` writes it (64 lowercase hex digits), so that a
// digest stored by the tests can be checked by hand against a file.

#include <string>
#include <string_view>

namespace test {

std::string sha256(std::string_view bytes);

}  // namespace test
