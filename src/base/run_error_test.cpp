#include "base/run_error.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace solvarin {
namespace {

TEST(RunErrorTest, ARaiseReachesTheInnermostTrapWithItsCodeAndSystemNumber) {
  std::string steps;
  const std::optional<RunError> outer = trapped([&] {
    const std::optional<RunError> inner = trapped([&] {
      steps += "a";
      raiseRunError(RunError{76, 2});
      steps += "not reached";
    });
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(inner->code, 76);
    EXPECT_EQ(inner->systemError, 2);
    steps += "b";
    raiseRunError(RunError{62});
  });
  EXPECT_EQ(steps, "ab");
  ASSERT_TRUE(outer.has_value());
  EXPECT_EQ(outer->code, 62);
  EXPECT_EQ(outer->systemError, 0);
}

TEST(RunErrorTest, ABodyThatEndsRaisesNothingAndRunningOutOfMemoryIsCode7) {
  int ran = 0;
  EXPECT_FALSE(trapped([&] { ++ran; }).has_value());
  EXPECT_EQ(ran, 1);
  const std::optional<RunError> memory = trapped([] { throw std::bad_alloc(); });
  ASSERT_TRUE(memory.has_value());
  EXPECT_EQ(memory->code, 7);
}

}  // namespace
}  // namespace solvarin
