#include "Excerpt.h"

#include <cstdio>

namespace tarvello::futuresdb {

namespace {

// The length of the well-formed UTF-8 sequence of a character beyond ASCII starting at text[i], or 0
// when it is broken (a continuation byte where a character starts, a sequence cut short, an overlong
// form, a surrogate half, a value beyond U+10FFFF).
std::size_t utf8Length(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    // The second byte's range is narrower after these leads: it rules out the overlong forms (E0, F0),
    // the surrogate halves (ED) and what lies beyond U+10FFFF (F4).
    const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(k) & 0xC0) != 0x80)
            return 0;
    return length;
}

// The same for a printable character: 0 also for a control character of UTF-8 (U+0080..U+009F).
std::size_t printableUtf8Length(std::string_view text, std::size_t i)
{
    if (static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
        static_cast<unsigned char>(text[i + 1]) < 0xA0)
        return 0;
    return utf8Length(text, i);
}

} // namespace

std::string excerpt(std::string_view text)
{
    std::string shown;
    std::size_t i = 0;
    for (std::size_t characters = 0; i < text.size() && characters < kExcerptCharacters; ++characters) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = c >= 0x80 ? printableUtf8Length(text, i) : 0; length > 0) {
            shown.append(text.substr(i, length));
            i += length;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
            ++i;
        }
    }
    if (i < text.size())
        shown += "... (" + std::to_string(text.size()) + " bytes)";
    return shown;
}

bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
        } else if (const std::size_t length = utf8Length(text, i); length > 0) {
            i += length;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace tarvello::futuresdb
