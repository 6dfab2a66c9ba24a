#include "engine/platform/StderrCapture.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

StderrCapture::StderrCapture() {
    // The browser's drivers print nothing, and its file system cannot put a terminal stream back
    // with dup2 (standard error would stay lost): nothing is captured there.
#ifndef __EMSCRIPTEN__
    std::fflush(stderr);
    FILE* tmp = std::tmpfile();
    if (!tmp) return;
    file_ = dup(fileno(tmp));
    std::fclose(tmp); // the dup keeps the (already unlinked) file alive
    if (file_ < 0) return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ < 0 || dup2(file_, STDERR_FILENO) < 0) {
        if (saved_ >= 0) close(saved_);
        close(file_);
        saved_ = file_ = -1;
    }
#endif
}

StderrCapture::~StderrCapture() {
    Finish();
}

std::string StderrCapture::Finish() {
    if (saved_ < 0) return {};
    // Text still buffered must reach the file before fd 2 is switched back.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    std::string text;
    // Descriptors made by dup share one offset, which the captured writes left at their end.
    if (lseek(file_, 0, SEEK_SET) == 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(file_, buffer, sizeof buffer)) > 0)
            text.append(buffer, size_t(n));
    }
    close(file_);
    file_ = -1;
    return text;
}

} // namespace engine
