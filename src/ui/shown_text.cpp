/*
 * Cuts a UTF-8 text after a count of characters using bytesOfCharacters, and appends an ellipsis
 * only when something was cut off.
 */
#include "ui/shown_text.h"

#include "controls/failures.h"

namespace velmora::ui {

QString shownText(std::string_view text, int characters)
{
    const std::size_t shown = bytesOfCharacters(text, static_cast<std::size_t>(characters));
    const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(shown));
    return shown == text.size() ? whole : whole + QChar(0x2026);
}

}  // namespace velmora::ui
