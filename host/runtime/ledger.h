#pragma once
// Host objects a module makes for one operation (art sets, hit results) must be given back in
// that operation. The suites that hand them out count them here; whatever is still open when
// the outermost message returns is logged as a leak.

#include <map>
#include <string>
#include <string_view>

namespace gw {

class HandleLedger {
  public:
    void opened(std::string_view kind);
    void closed(std::string_view kind);
    int open(std::string_view kind) const;

    // What is open now, by kind; the counts start again from zero.
    std::map<std::string, int> takeOpen();

  private:
    std::map<std::string, int, std::less<>> open_;
};

HandleLedger& ledger();

} // namespace gw
