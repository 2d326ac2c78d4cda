#pragma once
// What every ad request must say: that its audience is a child.

#include <gtest/gtest.h>

namespace test {

/// Checks one entry of the dump's `ads.requests`: child-directed, under the age of consent, rated
/// "G", not personalised, and not refused.
template <class Json>
void expectChildDirected(const Json& request) {
    EXPECT_EQ(request["childDirected"], true) << request;
    EXPECT_EQ(request["underAgeOfConsent"], true) << request;
    EXPECT_EQ(request["maxAdContentRating"], "G") << request;
    EXPECT_EQ(request["personalised"], false) << request;
    EXPECT_EQ(request["refused"], false) << request;
}

}  // namespace test
