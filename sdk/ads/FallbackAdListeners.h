// The second ad network's listener roles and the states and errors it reports to them. Every
// listener call arrives on the network's thread.
#pragma once

#include <string>

namespace sdk {

enum class FallbackInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
// FallbackAdNetwork reports InitializeFailed for a load requested before initialisation is done,
// and NoFill when the fill draw fails.
enum class FallbackLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
// FallbackAdNetwork uses NotInitialized before setup is done, NotReady when a fetch made for the
// show gets no fill, and AlreadyShowing when another overlay is open.
enum class FallbackShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
};
// Completed means the countdown reached its end, so it is the state to pay a reward on; closing
// earlier gives Skipped.
enum class FallbackShowCompletionState { Skipped, Completed, Unknown };

// The overloads return string literals, which the caller must not free.
const char* NameOf(FallbackInitializationError error);
const char* NameOf(FallbackLoadError error);
const char* NameOf(FallbackShowError error);
const char* NameOf(FallbackShowCompletionState state);

class FallbackInitializationListener {
public:
    virtual ~FallbackInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(FallbackInitializationError error, std::string message) = 0;
};

class FallbackLoadListener {
public:
    virtual ~FallbackLoadListener() = default;
    virtual void OnAdLoaded(std::string placementId) = 0;
    virtual void OnAdFailedToLoad(std::string placementId, FallbackLoadError error, std::string message) = 0;
};

// A show that opens its overlay reports OnShowStart and later OnShowComplete; one that cannot open
// reports OnShowFailure alone.
class FallbackShowListener {
public:
    virtual ~FallbackShowListener() = default;
    virtual void OnShowFailure(std::string placementId, FallbackShowError error, std::string message) = 0;
    virtual void OnShowStart(std::string placementId) = 0;
    virtual void OnShowClick(std::string placementId) = 0;
    virtual void OnShowComplete(std::string placementId, FallbackShowCompletionState state) = 0;
};

} // namespace sdk
