/*
 * A dialog that renames one column of the menu's table. On confirm, ControlloAccenti rewrites the
 * typed name: it decodes it as UTF-8, turns spaces into underscores, maps six code points to plain
 * vowels and drops a fixed set of punctuation. The header of column indiceColonna is then set
 * through the menu's changeTable, and the dialog closes. The caller must fill NomeColonna_TXT and
 * indiceColonna before showing it.
 */
#include "table/rinomina_colonna.h"

#include "table/menu_gen.h"

namespace velmora {

TRinominaColonna::TRinominaColonna(TMenuGEN& menu) : Window("TRinominaColonna", "Rinomina Colonna", 271, 132), menu_(menu)
{
    declare(NomeColonna_TXT);
    declare(Annulla_BTN).onClick = [this] { Annulla_BTNClick(); };
    declare(Rinomina_BTN).onClick = [this] { Rinomina_BTNClick(); };
}

namespace {

// The length of the UTF-8 sequence that starts with `lead` and its code
// point; a byte that starts no valid sequence stands for itself.
std::size_t decodeOne(std::string_view s, std::size_t i, char32_t& cp)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        // A lead byte that starts no sequence gets a code point that no case matches and removed()
        // rejects, so ControlloAccenti copies that single byte unchanged.
        cp = 0xFFFFFFFF;
        return 1;
    }
    // A sequence cut off by the end of the text consumes only its lead byte; the bytes after it
    // are then read one by one.
    if (i + length > s.size()) {
        cp = 0xFFFFFFFF;
        return 1;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            cp = 0xFFFFFFFF;
            return 1;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    return length;
}

// Any code point not listed here, including the marker for an undecodable byte, is kept.
bool removed(char32_t c)
{
    return (c >= 33 && c <= 43) || c == 45 || c == 47 || (c >= 58 && c <= 64) || (c >= 91 && c <= 94) || c == 123 ||
           c == 125 || c == 163 || c == 176;
}

}  // namespace

std::string TRinominaColonna::ControlloAccenti(std::string_view testo)
{
    std::string out;
    out.reserve(testo.size());
    for (std::size_t i = 0; i < testo.size();) {
        char32_t c = 0;
        const std::size_t length = decodeOne(testo, i, c);
        switch (c) {
        case 32: out += '_'; break;
        case 224: out += 'a'; break;
        case 232:
        case 233: out += 'e'; break;
        case 236: out += 'i'; break;
        case 242: out += 'o'; break;
        case 249: out += 'u'; break;
        default:
            // The original bytes are copied, not re-encoded, so the output keeps the input's byte
            // form.
            if (!removed(c)) out.append(testo.substr(i, length));
        }
        i += length;
    }
    return out;
}

void TRinominaColonna::Rinomina_BTNClick()
{
    NomeColonna_TXT.text = ControlloAccenti(NomeColonna_TXT.text);
    // Going through changeTable makes the rename one undoable step in the menu's history.
    menu_.changeTable([this] { menu_.Tabella_TXT.setHeader(indiceColonna, NomeColonna_TXT.text); });
    menu_.platform.close(*this);
}

void TRinominaColonna::Annulla_BTNClick() { menu_.platform.close(*this); }

}  // namespace velmora
