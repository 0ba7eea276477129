// The error dialog: a message looked up by code in the module's string list, and the code.
#include "shell/error_report.h"

#include "shell/length_prefixed.h"
#include "shell/resource_ids.h"
#include "shell/suites.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char kErrorDialogName[] = "Error Dialog";
constexpr int32_t kEntryBytes = 256;   // 255 characters and the terminator
constexpr int32_t kMessageBytes = 257; // a message of 256 characters and the terminator
constexpr int32_t kLastCodeEntry = 255;

constexpr int32_t kOkItem = 1;
constexpr int32_t kMessageItem = 2;
constexpr int32_t kCodeItem = 3;

// What the dialog's init procedure puts into its items.
struct ErrorDialogTexts {
    char message[kMessageBytes];
    char code[kEntryBytes];
};

bool IsNumberEntry(const char* entry) {
    return entry[0] == '-' || (entry[0] >= '0' && entry[0] <= '9');
}

// A numeric entry reads through the host's number parsing, cut toward zero to 16 bits.
bool NumberEntryValue(char* entry, HostErr* value) {
    if (sUser == nullptr) return false;
    const unsigned char* prefixed = ToLengthPrefixed(entry);
    float number = 0;
    if (prefixed == nullptr || sUser->TextToNumber(prefixed, &number) != kNoErr) return false;
    const float whole = std::trunc(number);
    if (!(std::fabs(whole) < 2147483648.0f)) return false;
    *value = static_cast<int16_t>(static_cast<int32_t>(whole));
    return true;
}

// Any other entry stands for its first four characters, the first in the low byte.
HostErr CharacterEntryValue(const char* entry) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | uint8_t(entry[i]);
    return static_cast<HostErr>(value);
}

bool EntryMatches(char* entry, HostErr code) {
    if (!IsNumberEntry(entry)) return CharacterEntryValue(entry) == code;
    HostErr value = 0;
    return NumberEntryValue(entry, &value) && value == code;
}

// Finds the message for code; false when none can be read.
bool FindMessage(PluginRef self, HostErr code, char* message) {
    for (int32_t i = 1; i <= kLastCodeEntry; i += 2) {
        char entry[kEntryBytes] = {};
        sADMBasic->GetIndexString(self, kErrorStringList, i, entry, kEntryBytes);
        int32_t messageIndex = -1;
        if (entry[0] == '\0')
            messageIndex = i - 1; // past the last code: the last message
        else if (EntryMatches(entry, code))
            messageIndex = i + 1;
        if (messageIndex >= 0) {
            message[0] = '\0';
            return sADMBasic->GetIndexString(self, kErrorStringList, messageIndex, message,
                                             kMessageBytes) == kNoErr;
        }
    }
    return false;
}

// Four-character codes read as characters, low byte first; others as a number.
void FormatCode(HostErr code, char* text) {
    const uint32_t high = uint32_t(code) >> 16;
    if (high != 0 && high != 0xFFFF) {
        for (int i = 0; i < 4; ++i)
            text[i] = char((uint32_t(code) >> (8 * i)) & 0xFF);
        text[4] = '\0';
        return;
    }
    unsigned char prefixed[kEntryBytes] = {};
    if (sUser != nullptr && sUser->NumberToText(float(code), 0, prefixed) == kNoErr) {
        std::memcpy(text, FromLengthPrefixed(prefixed), kEntryBytes);
        return;
    }
    std::snprintf(text, kEntryBytes, "%d", int(code));
}

void OnErrorOk(ItemRef item, DialogNotifierRef notifier) {
    sADMItem->DefaultNotify(item, notifier);
}

HostErr InitErrorDialog(DialogRef dialog) {
    const auto* texts = static_cast<const ErrorDialogTexts*>(sADMDialog->GetUserData(dialog));
    if (sADMItem == nullptr || texts == nullptr) return kNoErr;
    sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kOkItem), OnErrorOk);
    sADMItem->SetText(sADMDialog->GetItem(dialog, kMessageItem), texts->message);
    sADMItem->SetText(sADMDialog->GetItem(dialog, kCodeItem), texts->code);
    return kNoErr;
}

} // namespace

void ReportError(const SPMessageData* message, HostErr code) {
    if (code == kNoErr || code == kStopErr) return;
    if (sADMBasic == nullptr || sADMDialog == nullptr) return;
    ErrorDialogTexts texts = {};
    if (!FindMessage(message->self, code, texts.message)) return;
    FormatCode(code, texts.code);
    sADMDialog->Modal(message->self, kErrorDialogName, kErrorDialog, 0, InitErrorDialog, &texts, 0);
}
