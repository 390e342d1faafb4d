// Flood control, the waits between reconnects and the SASL answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "irc/Backoff.h"
#include "irc/SaslPlain.h"
#include "irc/TokenBucket.h"

namespace vantro::irc {
namespace {

TEST(TokenBucket, AllowsABurstThenTheRate) {
  // Two tokens a second, at most three held, full at time 0.
  TokenBucket bucket(2.0, 3, 0.0);
  EXPECT_TRUE(bucket.take(0.0));
  EXPECT_TRUE(bucket.take(0.0));
  EXPECT_TRUE(bucket.take(0.0));
  EXPECT_FALSE(bucket.take(0.0));
  EXPECT_DOUBLE_EQ(bucket.wait(0.0), 0.5);
  // By 0.4 only 0.8 of a token has come back. The refusal must not use it up, or the take at 0.5
  // would fail.
  EXPECT_FALSE(bucket.take(0.4));
  EXPECT_TRUE(bucket.take(0.5));
  // A long quiet refills the burst and no more.
  EXPECT_TRUE(bucket.take(100.0));
  // 99.5 quiet seconds would earn 199 tokens, but the bucket holds three.
  EXPECT_TRUE(bucket.take(100.0));
  EXPECT_TRUE(bucket.take(100.0));
  EXPECT_FALSE(bucket.take(100.0));
  // A clock that goes back takes nothing away and gives nothing.
  EXPECT_FALSE(bucket.take(50.0));
}

TEST(Backoff, DoublesUpToTheMostAndStartsOverAfterSuccess) {
  Backoff backoff(2.0, 30.0);
  std::vector<double> waits;
  for (int i = 0; i < 7; ++i) waits.push_back(backoff.next());
  // After 16 comes 32, which is cut to 30.
  EXPECT_EQ(waits, (std::vector<double>{2, 4, 8, 16, 30, 30, 30}));
  backoff.reset();
  EXPECT_EQ(backoff.next(), 2);
  Backoff many(1.0, 300.0);
  // Doubling this often without a bound would overflow a double; the wait must stay at its
  // maximum.
  for (int i = 0; i < 10000; ++i) many.next();
  EXPECT_EQ(many.next(), 300.0);
}

TEST(SaslPlain, EncodesTheAnswerInChunks) {
  EXPECT_EQ(base64(""), "");
  EXPECT_EQ(base64("f"), "Zg==");
  EXPECT_EQ(base64("fo"), "Zm8=");
  EXPECT_EQ(base64("foo"), "Zm9v");
  // The account is sent twice, with zero bytes between the parts: 6+1+6+1+6 = 20 bytes, so 28
  // characters.
  EXPECT_EQ(saslPlainChunks("jilles", "sesame"),
            (std::vector<std::string>{"amlsbGVzAGppbGxlcwBzZXNhbWU="}));
  // 298 bytes encode to exactly 400 characters: an empty chunk ("+") ends the answer.
  const std::vector<std::string> chunks = saslPlainChunks("a", std::string(294, 'x'));
  // Must hold before the chunks are indexed. Here 1+1+1+1+294 gives the 298 bytes.
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_EQ(chunks[0].size(), 400u);
  EXPECT_EQ(chunks[1], "+");
}

}  // namespace
}  // namespace vantro::irc
