// AI Document List (the open documents) and AI Unicode String (names passed to the host).
#include "host/runtime/core_suites/core_suites.h"
#include "host/runtime/host.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/suite_guard.h"
#include "host/runtime/unicode_string.h"

#include <algorithm>

namespace gw::core {

namespace {

// The count covers the same list that GetNthDocument indexes, so a module can loop from 0 to count
// - 1.
HostErr Count(int32_t* count) {
    if (!count || !Host::running()) return kBadParameterErr;
    *count = static_cast<int32_t>(Host::current().workspace().documents().size());
    return kNoErr;
}

// Indexes start at 0: with three open documents 0 to 2 succeed and 3 is refused. The handle is
// cleared before the other checks, so a failed call leaves null in it. It is the address of a
// document the workspace owns, and the caller gets no ownership.
HostErr GetNthDocument(DocumentHandle* document, int32_t n) {
    if (!document) return kBadParameterErr;
    *document = nullptr;
    if (!Host::running()) return kBadParameterErr;
    const auto& documents = Host::current().workspace().documents();
    if (n < 0 || n >= static_cast<int32_t>(documents.size())) return kBadParameterErr;
    *document = reinterpret_cast<DocumentHandle>(documents[n].get());
    return kNoErr;
}

// The new string belongs to the host's object table until Dispose removes it; the module holds
// only its address as a handle.
HostErr NewFromLatin1(const char* text, UnicodeStringHandle* string) {
    if (!string) return kBadParameterErr;
    *string = nullptr;
    if (!text || !Host::running()) return kBadParameterErr;
    auto made = std::make_unique<UnicodeString>();
    // Latin-1 codes equal the first 256 Unicode code points, so each byte becomes one unit. The
    // cast matters where char is signed: byte 0xE9 would otherwise extend to 0xFFE9 instead of
    // 0x00E9.
    for (const char* c = text; *c; ++c)
        made->text.push_back(static_cast<unsigned char>(*c));
    // Taken before the move, which leaves `made` empty; the address serves as both map key and
    // handle.
    UnicodeString* address = made.get();
    Host::current().objects().unicodeStrings.emplace(address, std::move(made));
    *string = handleOf(address);
    return kNoErr;
}

// Erasing the entry destroys the string it owns. A handle that is not in the table, such as one
// already disposed, erases nothing and gives an error.
HostErr Dispose(UnicodeStringHandle string) {
    if (!Host::running()) return kBadParameterErr;
    auto& strings = Host::current().objects().unicodeStrings;
    return strings.erase(unicodeStringOf(string)) ? kNoErr : kBadParameterErr;
}

// `size` counts UTF-16 units including the closing zero. With size 4 a text of ten units is cut to
// three plus the zero, and the call still returns kNoErr.
HostErr ToUTF16(UnicodeStringHandle string, char16_t* buffer, int32_t size) {
    if (!buffer || size <= 0 || !Host::running()) return kBadParameterErr;
    auto& strings = Host::current().objects().unicodeStrings;
    // The handle is looked up before it is followed, so an unknown one is refused without touching
    // its memory.
    auto it = strings.find(unicodeStringOf(string));
    if (it == strings.end()) return kBadParameterErr;
    const std::u16string& text = it->second->text;
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(text.begin(), length, buffer);
    buffer[length] = u'\0';
    return kNoErr;
}

} // namespace

const AIDocumentListSuite kDocumentListTable = [] {
    AIDocumentListSuite s{};
    s.Count = guarded<Count>;
    s.GetNthDocument = guarded<GetNthDocument>;
    return s;
}();

const AIUnicodeStringSuite kUnicodeStringTable = [] {
    AIUnicodeStringSuite s{};
    s.NewFromLatin1 = guarded<NewFromLatin1>;
    s.Dispose = guarded<Dispose>;
    s.ToUTF16 = guarded<ToUTF16>;
    return s;
}();

} // namespace gw::core
