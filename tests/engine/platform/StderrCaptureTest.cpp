// Output written to standard error by anything in the process is captured, not printed.
#include "engine/platform/StderrCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using engine::StderrCapture;

TEST(StderrCapture, TakesWhatCAndPosixWritesPutOnStandardErrorAndRestoresIt) {
    StderrCapture capture;
    ASSERT_TRUE(capture.active());
    std::fprintf(stderr, "ALSA lib pcm.c: Unknown PCM default\n");
    const char raw[] = "AL lib: (EE) could not open\n";
    ASSERT_EQ(write(STDERR_FILENO, raw, sizeof raw - 1), ssize_t(sizeof raw - 1));
    EXPECT_EQ(capture.Finish(), "ALSA lib pcm.c: Unknown PCM default\nAL lib: (EE) could not open\n");
    EXPECT_FALSE(capture.active());
    EXPECT_EQ(capture.Finish(), "") << "a second Finish has nothing left";

    // Standard error is the original again: a fresh capture starts empty and sees new writes only.
    StderrCapture next;
    std::fputs("after\n", stderr);
    EXPECT_EQ(next.Finish(), "after\n");
}
