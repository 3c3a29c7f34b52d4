/*
 * Decides whether pads are wanted and whether one is there. ParseSwitch reads the player's choice.
 * AnyPad goes through the device folder, taking a name that starts with js as proof and, for one
 * that starts with event, handing the text of its key capabilities to HasPadButtons. What cannot
 * be read counts as no pad.
 */
#include "platform/PadDetection.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/FillIn.h"
#include "platform/Translate.h"

namespace platform::gamepad {

namespace {

// The kernel's BTN_JOYSTICK up to the last of BTN_GAMEPAD: triggers, thumbs, the face
// buttons, Start and Select.
constexpr unsigned kFirstPadButton = 0x120;
constexpr unsigned kLastPadButton = 0x13f;

// The kernel writes the bitmap in words of its `long`.
constexpr unsigned kWordBits = sizeof(unsigned long) * CHAR_BIT;

bool StartsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

} // namespace

Switch ParseSwitch(const char* value, std::string& warning)
{
    warning.clear();
    const std::string_view text = value != nullptr ? value : "";
    if (text == "1") {
        return Switch::On;
    }
    if (text == "0") {
        return Switch::Off;
    }
    if (!text.empty()) {
        // The variable and its value.
        warning = FillIn(
            Tr(ZT_TEXT("zaptile3", "%1=%2 既不是 1（启用手柄）也不是 0（关闭手柄）；照常查找手柄")),
            {kSwitchVariable, text});
    }
    return Switch::Detect;
}

bool HasPadButtons(std::string_view keyCapabilities)
{
    std::vector<std::string> words;
    std::istringstream stream{std::string(keyCapabilities)};
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    // The last word holds the lowest bits.
    for (std::size_t index = 0; index < words.size(); ++index) {
        // Word 0 is the rightmost. With 64-bit words, code 0x130 is 304 = 4 * 64 + 48, so
        // "1000000000000 0 0 0 0" has that button: its fifth word from the end has bit 48 set.
        const std::string& word = words[words.size() - 1 - index];
        std::uint64_t bits = 0;
        try {
            std::size_t used = 0;
            bits = std::stoull(word, &used, 16);
            // stoull stops quietly at the first character that is not hexadecimal; a word used
            // only in part makes the whole bitmap count as unreadable.
            if (used != word.size()) {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
        for (unsigned bit = 0; bit < kWordBits; ++bit) {
            const unsigned code = static_cast<unsigned>(index) * kWordBits + bit;
            if (code >= kFirstPadButton && code <= kLastPadButton && ((bits >> bit) & 1U) != 0) {
                return true;
            }
        }
    }
    return false;
}

bool AnyPad(const std::filesystem::path& devices, const std::filesystem::path& classes)
{
    std::error_code error;
    // The error_code overloads report instead of throwing: a folder that is missing or fails part
    // way ends the loop, and the answer is false.
    for (std::filesystem::directory_iterator entry(devices, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (StartsWith(name, "js")) {
            return true;
        }
        if (!StartsWith(name, "event")) {
            continue;
        }
        std::ifstream file(classes / name / "device" / "capabilities" / "key");
        // A file that cannot be opened gives an empty string, which has no words and so no
        // buttons.
        const std::string capabilities{
            std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (HasPadButtons(capabilities)) {
            return true;
        }
    }
    return false;
}

} // namespace platform::gamepad
