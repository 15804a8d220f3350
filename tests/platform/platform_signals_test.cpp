// An interrupt or a termination ends a headless run (the runner, the tests)
// at once: the platform leaves both signals to the system instead of SDL
// turning them into a quit event that no window is there to read.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <string>

#include "support/headless_fixture.h"

namespace {

class SignalTest : public HeadlessTest {
 protected:
  void SetUp() override {
    // The test binary asks SDL to leave signals alone itself; what is
    // checked here is what the platform does without being asked.
    const char* kept = std::getenv("SDL_NO_SIGNAL_HANDLERS");
    kept_ = kept ? kept : "";
    hadKept_ = kept != nullptr;
    ::unsetenv("SDL_NO_SIGNAL_HANDLERS");
    HeadlessTest::SetUp();
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    if (hadKept_) ::setenv("SDL_NO_SIGNAL_HANDLERS", kept_.c_str(), 1);
  }
  std::string kept_;
  bool hadKept_ = false;
};

using Handler = void (*)(int);

Handler HandlerOf(int signal) {
  struct sigaction action {};
  ::sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

TEST_F(SignalTest, AHeadlessRunLeavesInterruptAndTerminateToTheSystem) {
  // What the signals do with no platform running (by default, the end of
  // the program), then with it up and its sound open, which starts SDL's
  // events and with them SDL's own handlers unless told otherwise.
  PlatformEnd();
  const Handler interrupt = HandlerOf(SIGINT), terminate = HandlerOf(SIGTERM);
  StartHeadless(headless::Config{});
  EXPECT_EQ(HandlerOf(SIGINT), interrupt);
  EXPECT_EQ(HandlerOf(SIGTERM), terminate);
  EXPECT_EQ(terminate, SIG_DFL);
}

}  // namespace
