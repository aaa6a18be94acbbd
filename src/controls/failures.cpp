/*
 * Builds the messages for text that does not convert to a number and for indexes out of range,
 * then throws them as ConvertError or IndexError. Quoted text is cut at 100 UTF-8 characters, by a
 * byte count that skips continuation bytes.
 */
#include "controls/failures.h"

#include <string_view>

namespace velmora {

// Example: for "aé b" and 2 characters, the bytes are a, é's lead byte, é's continuation byte,
// then space. The count reaches 2 at the space, so the answer is 3. Empty text gives 0.
std::size_t bytesOfCharacters(std::string_view text, std::size_t characters)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A UTF-8 character starts at every byte that does not continue one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count++ == characters) return i;
    }
    return text.size();
}

std::string quotedText(std::string_view text)
{
    const std::size_t shown = bytesOfCharacters(text, 100);
    // A text of exactly 100 characters or fewer is kept whole, with no ellipsis.
    if (shown == text.size()) return std::string(text);
    return std::string(text.substr(0, shown)) + "\u2026";
}

void throwNotAFloat(const std::string& text)
{
    throw ConvertError("'" + quotedText(text) + "' is not a valid floating point value");
}

void throwNotAnInteger(const std::string& text)
{
    throw ConvertError("'" + quotedText(text) + "' is not a valid integer value");
}

void throwColumnIndex(long long index)
{
    throw IndexError("Column index, " + std::to_string(index) + ", out of bounds");
}

void throwRowIndex(long long index)
{
    throw IndexError("Row index, " + std::to_string(index) + ", out of bounds");
}

void throwListIndex(long long index)
{
    throw IndexError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace velmora
