#pragma once
// What every ad request must say: that its audience is a child.

#include <gtest/gtest.h>

namespace test {

/// Checks one entry of the dump's `ads.requests`: child-directed, under the age of consent, rated
/// "G", personalised only as `personalised` says, and not refused.
template <class Json>
void expectChildDirected(const Json& request, bool personalised) {
    EXPECT_EQ(request["childDirected"], true) << request;
    EXPECT_EQ(request["underAgeOfConsent"], true) << request;
    EXPECT_EQ(request["maxAdContentRating"], "G") << request;
    EXPECT_EQ(request["personalised"], personalised) << request;
    EXPECT_EQ(request["refused"], false) << request;
}

}  // namespace test
