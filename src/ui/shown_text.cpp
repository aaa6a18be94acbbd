#include "ui/shown_text.h"

namespace velmora::ui {

QString shownText(std::string_view text, int characters)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A UTF-8 character starts at every byte that does not continue one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count++ == characters) return QString::fromUtf8(text.data(), static_cast<qsizetype>(i)) + QChar(0x2026);
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace velmora::ui
