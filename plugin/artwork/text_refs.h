// The text engine's objects as the module holds them. A holder owns one reference and gives it
// back when it goes out of scope, on every path. A failing call is not thrown: its code stays in
// a TextCalls record, and every later call through the same record is skipped, so a run of
// calls stops at its first failure and the caller carries the code out as a result.
#pragma once

#include "shell/suites.h"

inline void ReleaseTextRef(TextResourcesRef ref) {
    sDocumentTextResources->Release(ref);
}
inline void ReleaseTextRef(CharStyleRef ref) {
    sCharStyle->Release(ref);
}
inline void ReleaseTextRef(CharFeaturesRef ref) {
    sCharFeatures->Release(ref);
}
inline void ReleaseTextRef(TextRangeRef ref) {
    sTextRange->Release(ref);
}

template <class Ref> class TextRef {
  public:
    TextRef() = default;
    ~TextRef() { Reset(); }
    TextRef(const TextRef&) = delete;
    TextRef& operator=(const TextRef&) = delete;

    Ref Get() const { return ref_; }
    // Where a call puts a new reference; the one held so far is given back first.
    Ref* Receive() {
        Reset();
        return &ref_;
    }

  private:
    void Reset() {
        if (ref_) ReleaseTextRef(ref_);
        ref_ = nullptr;
    }
    Ref ref_ = nullptr;
};

// The first failure of one operation's text-engine calls.
class TextCalls {
  public:
    // Runs call unless an earlier one failed; true when everything so far succeeded.
    template <class Call> bool Run(Call call) {
        if (error_ == 0) error_ = call();
        return error_ == 0;
    }
    bool Failed() const { return error_ != 0; }
    TextEngineErr Error() const { return error_; }

  private:
    TextEngineErr error_ = 0;
};
